#!/usr/bin/env python3
"""The characters the game's own texts use, beyond ASCII, kept in assets/fonts/characters.txt
so that the bundle's CJK faces are subset to them. Writes the file, or with --check fails
naming the characters the sources use and the file lacks."""
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
LIST = ROOT / "assets" / "fonts" / "characters.txt"


def used_characters():
    chars = set()
    for folder, patterns in (("src", ("*.cpp", "*.h")), ("config", ("*.json",)),
                             ("assets", ("*.txt", "*.json"))):
        for pattern in patterns:
            for path in (ROOT / folder).rglob(pattern):
                if path == LIST:
                    continue
                text = path.read_text(encoding="utf-8", errors="ignore")
                chars.update(c for c in text if ord(c) > 0x7E and c.isprintable())
    return chars


def main():
    used = used_characters()
    if "--check" in sys.argv[1:]:
        listed = set(LIST.read_text(encoding="utf-8")) if LIST.exists() else set()
        missing = sorted(used - listed)
        if missing:
            print("assets/fonts/characters.txt lacks: " + "".join(missing) +
                  "\nrun scripts/font-characters.py to update it", file=sys.stderr)
            return 1
        return 0
    # Sixty characters a line, in code point order.
    ordered = "".join(sorted(used))
    LIST.write_text("\n".join(ordered[i:i + 60] for i in range(0, len(ordered), 60)) + "\n",
                    encoding="utf-8")
    print(f"{len(used)} characters in {LIST.relative_to(ROOT)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())

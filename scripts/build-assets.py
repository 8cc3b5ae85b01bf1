#!/usr/bin/env python3
"""Makes the game's read-only asset bundle (installed as share/lustre-blocks/): the files of
assets/, the configuration of config/ (the *.example.json templates left out) under config/,
and the faces listed in assets/fonts/fonts.json, copied from Debian's font packages, the CJK
ones subset with fontTools to the characters the game needs. Only what changed is redone.

usage: build-assets.py SOURCE_DIR OUT_DIR"""
import json
import os
import pathlib
import shutil
import subprocess
import sys

# Characters every subset face keeps beside assets/fonts/characters.txt: Latin, punctuation,
# CJK symbols, kana and full-width forms.
COMMON_RANGES = [(0x20, 0x7E), (0xA0, 0xFF), (0x2000, 0x206F), (0x3000, 0x30FF),
                 (0x31F0, 0x31FF), (0xFF00, 0xFFEF)]


def hangul():
    """The 2,350 Hangul syllables of KS X 1001 (the common ones) and the compatibility jamo."""
    chars = set(range(0x3130, 0x3190))
    for lead in range(0xB0, 0xC9):
        for trail in range(0xA1, 0xFF):
            try:
                chars.add(ord(bytes([lead, trail]).decode("euc_kr")))
            except UnicodeDecodeError:
                pass
    return chars


def subset_font(source, number, out, unicodes):
    try:
        from fontTools import subset
    except ImportError:
        sys.exit("build-assets.py: fontTools is missing (Debian: apt-get install python3-fonttools)")
    options = subset.Options()
    options.font_number = number
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.hinting = True
    font = subset.load_font(source, options, dontLoadGlyphNames=True)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(unicodes))
    subsetter.subset(font)
    tmp = out.with_suffix(out.suffix + ".tmp")
    subset.save_font(font, str(tmp), options)
    os.replace(tmp, out)


def newer(out, inputs):
    """True when `out` exists and is newer than every input."""
    if not out.exists():
        return False
    mtime = out.stat().st_mtime
    return all(pathlib.Path(i).stat().st_mtime <= mtime for i in inputs)


def copy_if_changed(src, dst):
    if dst.exists() and dst.read_bytes() == src.read_bytes():
        return
    dst.parent.mkdir(parents=True, exist_ok=True)
    shutil.copyfile(src, dst)


def font_package(path):
    """The Debian package that ships `path`, for its copyright file; None when unknown."""
    try:
        out = subprocess.run(["dpkg-query", "-S", os.path.realpath(path)], capture_output=True,
                             text=True, check=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return None
    return out.split(":", 1)[0].strip() or None


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    root = pathlib.Path(sys.argv[1]).resolve()
    out = pathlib.Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    made = set()

    def keep(rel, src):
        copy_if_changed(src, out / rel)
        made.add(out / rel)

    assets = root / "assets"
    for src in sorted(assets.rglob("*")):
        if src.is_file() and src.name != "characters.txt":
            keep(src.relative_to(assets), src)
    for src in sorted((root / "config").glob("*.json")):
        if not src.name.endswith(".example.json"):
            keep(pathlib.Path("config") / src.name, src)

    listing = assets / "fonts" / "characters.txt"
    game_chars = {ord(c) for c in listing.read_text(encoding="utf-8") if not c.isspace()}
    common = game_chars | {c for lo, hi in COMMON_RANGES for c in range(lo, hi + 1)}
    manifest = assets / "fonts" / "fonts.json"
    packages = set()
    for face in json.loads(manifest.read_text(encoding="utf-8"))["faces"]:
        source = face["source"]
        if not os.path.exists(source):
            sys.exit(f"build-assets.py: {source} is missing (install the Debian font packages: "
                     "bash scripts/install-deps.sh)")
        target = out / "fonts" / face["file"]
        made.add(target)
        package = font_package(source)
        if package:
            packages.add(package)
        kind = face.get("subset")
        if not kind:
            copy_if_changed(pathlib.Path(source), target)
            continue
        if newer(target, [source, manifest, listing, __file__]):
            continue
        unicodes = common | (hangul() if "hangul" in kind.split("+") else set())
        print(f"build-assets.py: subsetting {face['file']}", flush=True)
        subset_font(source, int(face.get("number", 0)), target, unicodes)
    # The fonts' licences travel with them.
    for package in sorted(packages):
        copyright = pathlib.Path("/usr/share/doc") / package / "copyright"
        if copyright.exists():
            keep(pathlib.Path("fonts") / f"COPYRIGHT.{package}", copyright)

    for path in sorted(out.rglob("*"), reverse=True):
        if path.is_file() and path not in made and not path.name.endswith(".tmp"):
            path.unlink()
        elif path.is_dir() and not any(path.iterdir()):
            path.rmdir()
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""The store listing's screenshots, drawn by the game: the title and a game a few moves in at a
phone's shape (540 x 960), and the game at a tablet's (1536 x 2048), written as PNGs to OUT.
Also used by scripts/package-check on the installed game.

usage: package-screenshots.py GAME_EXECUTABLE OUT_DIR [--moves N]"""
import os
import random
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import drivebot as bot  # noqa: E402


def play(exe, out, size, name, moves, title=None):
    """Starts the game at `size`, optionally shoots the title, plays `moves` moves and shoots
    the board; returns the last state."""
    with tempfile.TemporaryDirectory() as data:
        os.makedirs(os.path.join(data, "config"))
        with open(os.path.join(data, "config", "sdk.json"), "w") as f:
            f.write('{"gameServices":{"decline":true},"ads":{"fill":0},"adNetwork":{"fill":0}}')
        game = bot.Game(exe, data, 3, os.path.join(out, name + ".log"),
                        extra=["--size", size, "--clock", "1767225600"])
        try:
            game.wait_game_scene()
            if title:
                game.ok("step 1")
                game.ok("shot " + os.path.join(out, title + ".png"))
            state = game.play_from_title()
            rng = random.Random(11)
            for _ in range(moves):
                move = bot.choose(state, rng, greedy=1.0)
                if move is None:
                    break
                game.ok("drop %d %d %d" % move)
                game.ok("step 0.6")
                game.close_ads()
                state = game.ask("state")
            game.ok("step 1")
            game.ok("shot " + os.path.join(out, name + ".png"))
            game.quit()
        except bot.GameLost:
            game.kill()
            raise
        os.remove(os.path.join(out, name + ".log"))
    return state


def main():
    args = sys.argv[1:]
    moves = 6
    if "--moves" in args:
        at = args.index("--moves")
        moves = int(args[at + 1])
        del args[at:at + 2]
    if len(args) != 2:
        sys.exit(__doc__)
    exe, out = args
    os.makedirs(out, exist_ok=True)
    play(exe, out, "540x960", "play-phone", moves, title="title-phone")
    play(exe, out, "1536x2048", "play-tablet", moves)
    return 0


if __name__ == "__main__":
    sys.exit(main())

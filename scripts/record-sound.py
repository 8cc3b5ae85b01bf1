#!/usr/bin/env python3
"""Records the game's own sound while a small bot plays, for listening and level checks.

Runs the release build headless under the drive protocol with SDL's disk audio driver,
starts a game and drops pieces (the placement that clears the most lines) for SECONDS of
wall time, restarting after a game over. Advertisements are switched off so that nothing
covers the board. Writes OUT.raw (32-bit float, 44.1 kHz stereo, as the game's log says) and,
when sox is installed, OUT.wav, a spectrogram OUT.png and the levels.

Usage: scripts/record-sound.py OUT [SECONDS]   (default 60)
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GAME = os.path.join(ROOT, "build", "release", "src", "apps", "lustre-blocks")
SIZE = 8


def fits(board, cells, col, row):
    for x, y in cells:
        c, r = col + x, row + y
        if not (0 <= c < SIZE and 0 <= r < SIZE) or board[r][c] != -1:
            return False
    return True


def lines_completed(board, cells, col, row):
    b = [list(r) for r in board]
    for x, y in cells:
        b[row + y][col + x] = 0
    full_rows = sum(all(v != -1 for v in r) for r in b)
    full_cols = sum(all(b[r][c] != -1 for r in range(SIZE)) for c in range(SIZE))
    return full_rows + full_cols


def best_move(state):
    best = None
    for k, slot in enumerate(state["slots"]):
        if not slot or not slot["enabled"]:
            continue
        for row in range(SIZE):
            for col in range(SIZE):
                if fits(state["board"], slot["cells"], col, row):
                    n = lines_completed(state["board"], slot["cells"], col, row)
                    if best is None or n > best[0]:
                        best = (n, k, col, row)
    return best


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    out = os.path.abspath(sys.argv[1])
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 60.0
    data = tempfile.mkdtemp(prefix="lustre-sound-")
    os.makedirs(os.path.join(data, "config"))
    with open(os.path.join(data, "config", "sdk.json"), "w") as f:
        f.write('{"ads":{"fill":0},"adNetwork":{"fill":0}}')
    env = dict(os.environ, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=out + ".raw",
               SDL_VIDEODRIVER="offscreen")
    game = subprocess.Popen([GAME, "--headless", "--drive", "--data-dir", data, "--seed", "7"],
                            stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            stderr=open(os.path.join(data, "game.log"), "w"), env=env, text=True)

    def ask(line):
        game.stdin.write(line + "\n")
        game.stdin.flush()
        return json.loads(game.stdout.readline())

    def buttons():
        return ask("buttons")["buttons"]

    start = time.time()
    while ask("state")["scene"] != "GameScene":
        ask("step 0.5")
    ask("step 0.5")
    if "GameServicesCancel" in buttons():
        ask("click GameServicesCancel")
    ask("step 1.5")
    ask("click ButtonPlay")
    ask("step 1.5")
    for _ in range(10):
        if "ButtonGotIt" in buttons():
            ask("click ButtonGotIt")
            break
        ask("step 0.3")
    drops = overs = 0
    while time.time() - start < seconds:
        state = ask("state")
        if state["gameOver"]:
            overs += 1
            ask("step 3")
            if "ButtonLater" in buttons():
                ask("click ButtonLater")
                ask("step 1")
            if "ButtonReplay" in buttons():
                ask("click ButtonReplay")
            ask("step 1")
            continue
        move = best_move(state)
        if move is None:
            ask("step 0.5")
            continue
        ask("drop %d %d %d" % move[1:])
        drops += 1
        ask("step 0.6")
    ask("quit")
    game.wait()
    print("%d drops, %d game overs, %.1f s; log in %s" % (drops, overs, time.time() - start, data))

    if not shutil.which("sox"):
        print("sox is not installed: only %s.raw was written" % out)
        return
    raw = ["-t", "raw", "-r", "44100", "-e", "floating-point", "-b", "32", "-c", "2", "-L"]
    subprocess.run(["sox"] + raw + [out + ".raw", out + ".wav"], check=True)
    subprocess.run(["sox", out + ".wav", "-n", "spectrogram", "-o", out + ".png", "-x", "1600",
                    "-z", "90", "-t", "Lustre Blocks, %d s of play" % seconds], check=True)
    subprocess.run(["sox", out + ".wav", "-n", "stats"], check=True)


if __name__ == "__main__":
    main()

"""A bot that plays the game executable through the drive protocol, the game's rules for
checking what it sees, and a reader of the stored settings database. Used by kill-soak and
long-play; standard library only."""

import base64
import json
import os
import random
import select
import shutil
import signal
import sqlite3
import subprocess
import tempfile
import time

BOARD = 8
SLOTS = 3


class GameLost(Exception):
    """The process died, closed its output or did not answer in time."""


class Game:
    """`lustre-blocks --headless --drive` on a data folder, one command a line."""

    def __init__(self, exe, data_dir, seed, log_path, extra=(), env=None):
        self.log = open(log_path, "ab")
        args = [exe, "--headless", "--drive", "--data-dir", data_dir, "--seed", str(seed),
                "--size", "360x640", *extra]
        env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="offscreen",
                   **(env or {}))
        self.proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=self.log, env=env)
        self.buffer = b""

    def send(self, line):
        try:
            self.proc.stdin.write(line.encode() + b"\n")
            self.proc.stdin.flush()
        except (BrokenPipeError, OSError) as e:
            raise GameLost(f"writing {line!r}: {e}") from e

    def read(self, timeout=60.0):
        deadline = time.monotonic() + timeout
        fd = self.proc.stdout.fileno()
        while b"\n" not in self.buffer:
            left = deadline - time.monotonic()
            if left <= 0:
                raise GameLost("no answer within %.0f s" % timeout)
            ready, _, _ = select.select([fd], [], [], left)
            if ready:
                chunk = os.read(fd, 65536)
                if not chunk:
                    raise GameLost("the game closed its output (exit %s)" % self.proc.poll())
                self.buffer += chunk
        line, self.buffer = self.buffer.split(b"\n", 1)
        try:
            return json.loads(line)
        except ValueError as e:
            raise GameLost(f"not JSON: {line[:200]!r}") from e

    def ask(self, line, timeout=60.0):
        self.send(line)
        return self.read(timeout)

    def ok(self, line):
        answer = self.ask(line)
        if answer.get("ok") is not True:
            raise GameLost(f"{line!r} answered {answer}")
        return answer

    def kill(self):
        """SIGKILL, then reap."""
        if self.proc.poll() is None:
            os.kill(self.proc.pid, signal.SIGKILL)
        self.proc.wait()
        self.close()

    def quit(self):
        """The drive `quit`; returns the exit code."""
        try:
            self.ok("quit")
        finally:
            code = self.proc.wait(timeout=30)
            self.close()
        return code

    def close(self):
        for f in (self.proc.stdin, self.proc.stdout, self.log):
            try:
                f.close()
            except OSError:
                pass

    def rss_kib(self):
        with open(f"/proc/{self.proc.pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
        return 0

    # ------------------------------------------------------------------ screens

    def buttons(self):
        return self.ask("buttons").get("buttons", [])

    def click_if(self, *names):
        shown = self.buttons()
        for name in names:
            if name in shown:
                self.ok("click " + name)
                return name
        return None

    def close_ads(self):
        """Waits out an interstitial advertisement over the game, closing it once it can be
        closed, as a player would."""
        for _ in range(40):
            shown = self.buttons()
            if "AdClose" in shown:
                self.ok("click AdClose")
                self.ok("step 0.25")
            elif "AdCard" in shown:
                self.ok("step 0.25")
            else:
                return

    def wait_game_scene(self):
        """Steps through the splash into the game scene and declines the sign-in prompt."""
        for _ in range(60):
            state = self.ask("state")
            if state.get("scene") == "GameScene" and state.get("board"):
                break
            self.ok("step 0.5")
        else:
            raise GameLost("no game scene after 30 s: %s" % state)
        self.click_if("GameServicesCancel")
        self.ok("frames 2")
        return self.ask("state")

    def play_from_title(self):
        """Taps play on the title (which resumes a saved game), closes the tutorial; returns
        the state once a game plays or is over."""
        for _ in range(20):
            if self.click_if("ButtonPlay"):
                break
            self.ok("step 0.5")
        state = self.ask("state")
        for _ in range(20):
            if state["gameOver"] is False and "PopupTutorial" not in state["popups"]:
                break
            if state["gameOver"] is True and "PopupTutorial" not in state["popups"]:
                self.ok("step 0.25")
            self.click_if("ButtonGotIt")
            self.ok("step 0.25")
            state = self.ask("state")
        self.close_ads()
        return self.ask("state")

    def replay(self):
        """After a game over: answers the review request with later and the game-over popup
        with play again, until a new game plays; returns its state."""
        for _ in range(60):
            self.ok("step 0.25")
            state = self.ask("state")
            if state["gameOver"] is False:
                self.ok("step 0.5")  # the popup's closing animation
                self.close_ads()
                return self.ask("state")
            self.click_if("ButtonLater", "ButtonReplay", "ButtonGotIt")
        raise GameLost("no new game after a game over: %s" % state)


# ---------------------------------------------------------------------- rules

def fits(board, cells, col, row):
    for dx, dy in cells:
        x, y = col + dx, row + dy
        if not (0 <= x < BOARD and 0 <= y < BOARD) or board[y][x] != -1:
            return False
    return True


def placements(state):
    """Every (slot, col, row) where an enabled piece fits."""
    out = []
    for k, slot in enumerate(state["slots"]):
        if slot is None or not slot["enabled"]:
            continue
        for row in range(BOARD):
            for col in range(BOARD):
                if fits(state["board"], slot["cells"], col, row):
                    out.append((k, col, row))
    return out


def place(board, cells, index, col, row):
    """The board after fixing the piece and clearing the completed lines, and their count."""
    board = [list(r) for r in board]
    for dx, dy in cells:
        board[row + dy][col + dx] = index
    rows = [r for r in range(BOARD) if all(v != -1 for v in board[r])]
    cols = [c for c in range(BOARD) if all(board[r][c] != -1 for r in range(BOARD))]
    for r in rows:
        board[r] = [-1] * BOARD
    for c in cols:
        for r in range(BOARD):
            board[r][c] = -1
    return board, len(rows) + len(cols)


def points(blocks, lines, combo):
    """The whole gain of a move: 10 per block, plus the clear score with its combo bonus."""
    gain = 10 * blocks
    if lines:
        line_value = 1 if lines == 1 else 10 * 4 ** (lines - 2)
        # 10 x 3^(c-1) below 811, else 1,000: no power of three lands in between.
        bonus = 0 if combo == 0 else min(10 * 3 ** (combo - 1), 1000)
        gain += (line_value + bonus) * 100
    return gain


def choose(state, rng, greedy=0.7):
    """A fitting placement: mostly the one completing the most lines, sometimes any."""
    options = placements(state)
    if not options:
        return None
    if rng.random() >= greedy:
        return rng.choice(options)
    best, best_lines = None, -1
    for k, col, row in options:
        slot = state["slots"][k]
        _, lines = place(state["board"], slot["cells"], slot["index"], col, row)
        if lines > best_lines:
            best, best_lines = (k, col, row), lines
    return best


def predict(state, move):
    """What a move does to a state: board, score, combo and which slots stay."""
    k, col, row = move
    slot = state["slots"][k]
    board, lines = place(state["board"], slot["cells"], slot["index"], col, row)
    slots = list(state["slots"])
    slots[k] = None
    return {
        "board": board,
        "score": state["score"] + points(len(slot["cells"]), lines, state["combo"]),
        "combo": state["combo"] + 1 if lines else 0,
        "slots": slots,
        "lines": lines,
    }


def game_of(state):
    """The part of a drive state that the saved game holds."""
    return {
        "board": state["board"],
        "score": state["score"],
        "slots": [None if s is None else (s["index"], s["variant"]) for s in state["slots"]],
    }


def matches_prediction(game, prediction):
    """A saved game is what a predicted move produced: the same board and score, the slots
    that stayed unchanged, or three new pieces when the move used the last one."""
    if game["board"] != prediction["board"] or game["score"] != prediction["score"]:
        return False
    kept = [None if s is None else (s["index"], s["variant"]) for s in prediction["slots"]]
    if all(s is None for s in kept):
        return all(s is not None for s in game["slots"])
    return game["slots"] == kept


# ---------------------------------------------------------------------- stored data

class StoreError(Exception):
    """The stored settings are damaged or hold a record that does not decode."""


def decode_record(text):
    try:
        raw = base64.b64decode(text, validate=True)
        return json.loads(raw.decode("utf-8"))
    except (ValueError, UnicodeDecodeError) as e:
        raise StoreError(f"a record does not decode: {e}") from e


def check_user_data(record):
    if not isinstance(record, dict):
        raise StoreError("UserData is not an object")
    for key in ("CointCount", "BestScore", "PlayCount", "NewRecordCount", "CompleteQuestCount"):
        if not isinstance(record.get(key), int):
            raise StoreError(f"UserData.{key} is not a number: {record.get(key)!r}")
    for key in ("RewardTime", "DailyCoinTime", "DailyBonusTime"):
        value = record.get(key)
        if not isinstance(value, str) or not value.lstrip("-").isdigit():
            raise StoreError(f"UserData.{key} is not a decimal text: {value!r}")
    for key in ("IsMusicOn", "IsFxOn", "IsFirstTime"):
        if not isinstance(record.get(key), bool):
            raise StoreError(f"UserData.{key} is not true or false")


def game_of_map_info(record):
    """The saved game as board, score and slots, checking its shape on the way."""
    try:
        rows = record["MapData"]
        assert isinstance(rows, list) and len(rows) == BOARD
        board = []
        for r in rows:
            assert isinstance(r, list) and len(r) == BOARD
            line = []
            for cell in r:
                assert isinstance(cell, list) and len(cell) == 5
                on, temp, rtype, rcount, index = cell
                assert isinstance(on, bool) and isinstance(temp, bool)
                assert all(isinstance(v, int) and not isinstance(v, bool)
                           for v in (rtype, rcount, index))
                line.append(index if on else -1)
            board.append(line)
        slots = []
        panel = record["PanelData"]
        assert isinstance(panel, list) and len(panel) == SLOTS
        for entry in panel:
            assert isinstance(entry, list) and entry and isinstance(entry[0], bool)
            if entry[0]:
                assert len(entry) == 4 and isinstance(entry[3], bool)
                slots.append((entry[1], entry[2]))
            else:
                assert entry == [False]
                slots.append(None)
        score = record["Score"]
        assert isinstance(score, int) and not isinstance(score, bool) and score >= 0
        assert isinstance(record["IsAskUseItem"], bool)
    except (AssertionError, KeyError, TypeError, ValueError) as e:
        raise StoreError(f"MapInfo has the wrong shape: {json.dumps(record)[:300]}") from e
    return {"board": board, "score": score, "slots": slots}


def read_store(data_dir):
    """Reads prefs.sqlite as the game left it: the integrity check must say ok and every
    record must decode. A copy is read (with its write-ahead log, which opening it applies),
    so the game finds its files exactly as it left them. Returns
    {"best": N, "game": game or None, "keys": N}."""
    path = os.path.join(data_dir, "prefs.sqlite")
    if not os.path.exists(path):
        return {"best": 0, "game": None, "keys": 0}
    with tempfile.TemporaryDirectory(prefix="lb-store-") as tmp:
        copy = os.path.join(tmp, "prefs.sqlite")
        shutil.copyfile(path, copy)
        if os.path.exists(path + "-wal"):
            shutil.copyfile(path + "-wal", copy + "-wal")
        try:
            db = sqlite3.connect(copy, timeout=5)
            try:
                check = [r[0] for r in db.execute("PRAGMA integrity_check")]
                if check != ["ok"]:
                    raise StoreError(f"integrity_check: {check}")
                values = dict(db.execute("SELECT key, value FROM prefs"))
            finally:
                db.close()
        except sqlite3.DatabaseError as e:
            raise StoreError(f"the settings database does not read: {e}") from e
    for key, value in values.items():
        if not isinstance(value, (int, float, str)):
            raise StoreError(f"{key} holds a {type(value).__name__}")
    best, game = 0, None
    if "UserData" in values:
        user = decode_record(values["UserData"])
        check_user_data(user)
        best = user["BestScore"]
    if "MapInfo" in values:
        game = game_of_map_info(decode_record(values["MapInfo"]))
    return {"best": best, "game": game, "keys": len(values)}


def rng_for(seed):
    return random.Random(seed)

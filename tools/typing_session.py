#!/usr/bin/python3
"""Types into the running program as a player on the Spanish keyboard would,
and says what each cell then holds, as a screen reader reads it.

It starts a virtual screen of its own (kept up with -noreset, the Spanish
layout loaded and checked), an accessibility bus, and, with --ibus, ibus
with the Spanish keyboard engine. Each script is a line of steps:

  key NAME...     xdotool key names, at the pace chosen (--delay, ms)
  stop / cont     stops the program (SIGSTOP) or lets it run again
  down NAME / up NAME   presses or releases one key alone
  click WHAT      a click on "cell:N" or "clue:N"
  wait            lets the program settle
  box             waits until the "VASTRELO" box shows

Usage:
  dbus-run-session -- /usr/bin/python3 tools/typing_session.py [--ibus]
      [--delay MS] PROGRAM 'click cell:1; stop; key a Return b; cont'
  ... --random N --seed S PROGRAM   random sequences, slowly and in bursts

Prints, for each script, the cells that hold text ("1=a 2=b"), the
focused control, whether the "VASTRELO" box is open and whether the
program is still running.
"""

import argparse
import os
import random
import signal
import subprocess
import sys
import tempfile
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

warnings.filterwarnings("ignore", category=DeprecationWarning)

MAIN_TITLE = "VASTRELO # 1 KESTIA, LUVEN Y GRISOL"
BOX_TITLE = "VASTRELO"


def run(*command, env=None, check=True):
    return subprocess.run(command, env=env, check=check, capture_output=True, text=True).stdout.strip()


class Session:
    def __init__(self, program, ibus):
        self.scratch = tempfile.mkdtemp(prefix="typing-session-")
        read, write = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"],
            pass_fds=[write], stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read, 16)
            if not chunk:
                sys.exit("Xvfb did not start")
            number += chunk
        os.close(read)
        self.env = dict(os.environ, DISPLAY=":" + number.decode().strip(), QT_QPA_PLATFORM="xcb",
                        QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", XDG_CONFIG_HOME=self.scratch + "/config",
                        XDG_CACHE_HOME=self.scratch + "/cache")
        self.env.pop("QT_IM_MODULE", None)
        self.env.pop("WAYLAND_DISPLAY", None)
        if not os.access(os.environ.get("XDG_RUNTIME_DIR", "/nonexistent"), os.W_OK):
            self.env["XDG_RUNTIME_DIR"] = self.scratch + "/run"
            os.mkdir(self.env["XDG_RUNTIME_DIR"], 0o700)
        os.environ.update(DISPLAY=self.env["DISPLAY"], XDG_RUNTIME_DIR=self.env["XDG_RUNTIME_DIR"])
        run("setxkbmap", "-display", self.env["DISPLAY"], "es", "-option", "compose:rwin", env=self.env)
        if "layout:     es" not in run("setxkbmap", "-query", env=self.env):
            sys.exit("the Spanish layout did not take")
        self.helpers = [subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                                         env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)]
        Atspi.init()
        Atspi.set_timeout(5000, 20000)
        deadline = time.monotonic() + 60
        while Atspi.get_desktop(0) is None or Atspi.get_desktop(0).get_name() is None:
            if time.monotonic() > deadline:
                sys.exit("no accessibility bus")
            time.sleep(0.2)
        if ibus:
            self.helpers.append(subprocess.Popen(["ibus-daemon", "--panel=disable", "--replace"], env=self.env,
                                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
            deadline = time.monotonic() + 60
            while run("ibus", "engine", env=self.env, check=False) != "xkb:es::spa":
                if time.monotonic() > deadline:
                    sys.exit("ibus has no Spanish keyboard engine")
                run("ibus", "engine", "xkb:es::spa", env=self.env, check=False)
                time.sleep(0.2)
            self.env["QT_IM_MODULE"] = "ibus"
        self.program_path = program
        self.program = None

    def start(self):
        self.program = subprocess.Popen([self.program_path], env=self.env, stdout=subprocess.DEVNULL, stderr=open(self.scratch + "/stderr", "a"))
        self.app = None
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            self.app = self.find_app()
            if self.app and len(self.cells()) == 58 and self.window(MAIN_TITLE):
                # Asked now: a stopped program answers nothing.
                self.places = {}
                for kind, controls in (("cell", self.cells()), ("clue", self.clues())):
                    for number, control in enumerate(controls, 1):
                        box = control.get_extents(Atspi.CoordType.SCREEN)
                        self.places["%s:%d" % (kind, number)] = (box.x + box.width // 2, box.y + box.height // 2)
                return
            time.sleep(0.2)
        sys.exit("the program did not show its cells")

    def end(self):
        if self.program and self.program.poll() is None:
            self.program.send_signal(signal.SIGCONT)
            self.program.terminate()
            self.program.wait(10)

    def close(self):
        self.end()
        for helper in reversed(self.helpers):
            helper.terminate()
            helper.wait(10)
        self.server.terminate()
        self.server.wait(10)

    def find_app(self):
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app and app.get_process_id() == self.program.pid:
                return app
        return None

    def walk(self, node, found, depth=0):
        for i in range(node.get_child_count()):
            child = node.get_child_at_index(i)
            if child is None:
                continue
            found.append(child)
            if depth < 6:
                self.walk(child, found, depth + 1)
        return found

    def cells(self):
        """The cells in number order, as the window builds them."""
        return [n for n in self.walk(self.app, []) if n.get_role() == Atspi.Role.TABLE_CELL]

    def clues(self):
        buttons = [n for n in self.walk(self.app, []) if n.get_role() in (Atspi.Role.PUSH_BUTTON, Atspi.Role.CHECK_BOX)]
        return buttons

    def window(self, title):
        return run("xdotool", "search", "--onlyvisible", "--name", "^%s$" % title, env=self.env, check=False)

    def reading(self):
        if self.program.poll() is not None:
            return {"ended": self.program.returncode}
        cells = {}
        focused = ""
        for number, cell in enumerate(self.cells(), 1):
            text = Atspi.Text.get_text(cell, 0, -1)
            if text:
                cells[number] = text
            if cell.get_state_set().contains(Atspi.StateType.FOCUSED):
                focused = "cell %d" % number
        for clue in self.clues():
            if clue.get_state_set().contains(Atspi.StateType.FOCUSED):
                focused = clue.get_name()[:24]
        return {"cells": " ".join("%d=%s" % item for item in sorted(cells.items())),
                "focused": focused or "none", "box": bool(self.window(BOX_TITLE))}

    def click(self, what):
        x, y = self.places[what]
        run("xdotool", "mousemove", str(x), str(y), "click", "1", env=self.env)

    def play(self, script, delay):
        for step in filter(None, (s.strip() for s in script.split(";"))):
            word, *rest = step.split()
            if word == "key":
                run("xdotool", "key", "--delay", str(delay), *rest, env=self.env)
            elif word in ("down", "up"):
                run("xdotool", "key" + word, rest[0], env=self.env)
                time.sleep(delay / 1000)
            elif word == "stop":
                self.program.send_signal(signal.SIGSTOP)
            elif word == "cont":
                self.program.send_signal(signal.SIGCONT)
            elif word == "click":
                run("xdotool", "click", "1", env=self.env) if not rest else self.click(rest[0])
                time.sleep(delay / 1000)
            elif word == "wait":
                self.settle()
            elif word == "box":
                deadline = time.monotonic() + 60
                while not self.window(BOX_TITLE) and time.monotonic() < deadline:
                    time.sleep(0.1)
            else:
                sys.exit("unknown step: " + step)
        return self.settle()

    def settle(self):
        """What the program shows once it has stopped changing."""
        last, same = None, 0
        deadline = time.monotonic() + 60
        while same < 5 and time.monotonic() < deadline:
            time.sleep(0.2)
            now = self.reading()
            same = same + 1 if now == last else 0
            last = now
        return last


LETTERS = list("abcdeñnosz") + ["dead_acute a", "dead_acute e", "dead_diaeresis u", "dead_grave a",
                                "Multi_key asciitilde n", "A", "E"]
MOVES = ["Return", "Down", "Up"]


def random_keys(rng, length):
    keys = []
    for _ in range(length):
        keys += (rng.choice(MOVES) if rng.random() < 0.35 else rng.choice(LETTERS)).split()
    return " ".join(keys)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--ibus", action="store_true")
    parser.add_argument("--delay", type=int, default=150)
    parser.add_argument("--random", type=int, default=0)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--length", type=int, default=12)
    parser.add_argument("program")
    parser.add_argument("scripts", nargs="*")
    args = parser.parse_args()
    session = Session(args.program, args.ibus)
    try:
        if args.random:
            rng = random.Random(args.seed)
            differ = 0
            for n in range(args.random):
                keys = random_keys(rng, args.length)
                readings = []
                for script, delay in (("key " + keys, args.delay), ("stop; key " + keys + "; cont", 5),
                                      ("key " + keys, 0)):
                    session.start()
                    session.click("cell:1")
                    readings.append(session.play(script, delay))
                    session.end()
                same = readings[0] == readings[1] == readings[2]
                differ += not same
                print("%s %s\n   slow %s\n   stopped %s\n   burst %s" % ("same" if same else "DIFFER", keys,
                      *readings), flush=True)
            print("%d of %d sequences differed between slow, stopped and burst typing" % (differ, args.random))
        for script in args.scripts:
            session.start()
            print(script, "->", session.play(script, args.delay), flush=True)
            session.end()
    finally:
        session.close()


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""The running program, as a screen reader reaches it over AT-SPI.

Every text query the bridge passes on to a cell answers, whatever the cell
holds, and the program still takes keys afterwards. The frames are groups
that hold their captions' words as labels, each cell is named by what it
shows and described by its place and what its text does not say, and
every character lies inside its cell, at 100 % and at 200 %. Run inside a
session bus
of its own (dbus-run-session); it starts its own virtual screen and
accessibility bus, so it needs no desktop, no XDG_RUNTIME_DIR and no
session of the user's.

Usage: dbus-run-session -- /usr/bin/python3 atspi_test.py PROGRAM
"""

import os
import subprocess
import sys
import tempfile
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# Screen readers still ask by these calls, so the test does too.
warnings.filterwarnings("ignore", category=DeprecationWarning)

# A query that loops fails when this runs out instead of stalling; long
# enough that a loaded machine never reaches it with a query that answers.
ANSWER_WITHIN_MS = 60000
STARTING_WITHIN_MS = 60000  # the same while the program starts
PROGRAM_NAME = "vastrelo"
FIRST_CELL = "fila 2, columna 9"
SECOND_CELL = "fila 2, columna 10"
ABOVE_FIRST_CELL = "fila 1, columna 9"  # never has the keyboard here
ABOVE_FIRST_CELL_PLACE = "fila 1, columna 9. vertical, 1 de 6"

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what, flush=True)


def wait_for(what, find, seconds=60):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = find()
        if found:
            return found
        time.sleep(0.2)
    sys.exit("atspi test: no %s within %d seconds" % (what, seconds))


def start_display(scratch):
    read, write = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"],
        pass_fds=[write], stdout=subprocess.DEVNULL, stderr=open(os.path.join(scratch, "xvfb.log"), "w"))
    os.close(write)
    number = b""
    with os.fdopen(read, "rb") as pipe:
        while not number.endswith(b"\n"):
            chunk = pipe.read(1)
            if not chunk:
                sys.exit("atspi test: the virtual screen did not start")
            number += chunk
    return server, ":" + number.decode().strip()


def find_app():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == PROGRAM_NAME:
            return app
    return None


def find_cell(root, place):
    """The cell at a place, which the description of a cell without the
    keyboard, or reached from outside the grid, starts with."""
    if root.get_role() == Atspi.Role.TABLE_CELL and description_of(root).startswith(place + ". "):
        return root
    for i in range(root.get_child_count()):
        child = root.get_child_at_index(i)
        if child is not None:
            found = find_cell(child, place)
            if found:
                return found
    return None


def text_of(cell):
    return Atspi.Text.get_text(cell, 0, -1)


def ask_everything(cell, content):
    """Every text query, each unit of text, offsets in and out of range."""
    n = len(content.encode("utf-16-le")) // 2
    offsets = sorted({-1, 0, 1, n // 2, n - 1, n, n + 1, 1000})
    asked = 0
    for offset in offsets:
        for boundary in range(7):  # character, word and sentence start and end, line start and end
            for ask in (Atspi.Text.get_text_before_offset, Atspi.Text.get_text_at_offset,
                        Atspi.Text.get_text_after_offset):
                where = "%s(%r, offset %d, boundary %d)" % (ask.__name__, content[:12], offset, boundary)
                try:
                    piece = ask(cell, offset, boundary)
                except GLib.Error as error:
                    check(False, "%s: %s" % (where, error.message))
                    continue
                asked += 1
                inside = 0 <= piece.start_offset <= piece.end_offset <= n
                check(inside or (piece.start_offset, piece.end_offset) == (-1, -1),
                      "%s answered [%d, %d)" % (where, piece.start_offset, piece.end_offset))
        for granularity in range(5):  # character, word, sentence, line, paragraph
            try:
                Atspi.Text.get_string_at_offset(cell, offset, granularity)
                asked += 1
            except GLib.Error as error:
                # A bridge without the call says so at once; only silence is a fault.
                check("NoReply" not in error.message and "Timeout" not in error.message,
                      "string at %d by %d: %s" % (offset, granularity, error.message))
        for call in (lambda: Atspi.Text.get_character_at_offset(cell, offset),
                     lambda: Atspi.Text.get_character_extents(cell, offset, Atspi.CoordType.SCREEN)):
            try:
                call()
                asked += 1
            except GLib.Error as error:
                check(False, "character %d: %s" % (offset, error.message))
    Atspi.Text.get_range_extents(cell, 0, n, Atspi.CoordType.SCREEN)
    Atspi.Text.get_caret_offset(cell)
    return asked


def find_role(root, role, found=None):
    found = [] if found is None else found
    if root.get_role() == role:
        found.append(root)
    for i in range(root.get_child_count()):
        child = root.get_child_at_index(i)
        if child is not None:
            find_role(child, role, found)
    return found


def start_program(program, scratch, scale):
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_SCALE_FACTOR=str(scale))
    program_log = open(os.path.join(scratch, "program.log"), "a")
    process = subprocess.Popen([program], env=env, stdout=program_log, stderr=subprocess.STDOUT)
    app = wait_for("program on the accessibility bus", find_app)
    cell = wait_for("first cell", lambda: find_cell(app, FIRST_CELL))
    window = wait_for("window", lambda: subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--name", "^VASTRELO"],
        capture_output=True, text=True).stdout.split())[0]
    return process, app, cell, window


def end(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            process.kill()


def stop(process):
    end(process)
    wait_for("program gone from the accessibility bus", lambda: find_app() is None)


def description_of(cell):
    Atspi.Accessible.clear_cache(cell)  # what a screen reader asks afresh on arrival
    return Atspi.Accessible.get_description(cell)


def check_frames(app):
    """Each frame is a group without a name, which a screen reader passes
    over from clue to clue, holding its clues, its caption's words as a
    label on its top edge, and each clue's latest outcome as a label at the
    clue's mark: reviewing by place reads them there."""
    extents = lambda o: Atspi.Component.get_extents(o, Atspi.CoordType.SCREEN)
    groups = {}
    for group in find_role(app, Atspi.Role.PANEL):
        labels = [child for child in (group.get_child_at_index(i) for i in range(group.get_child_count()))
                  if child is not None and child.get_role() == Atspi.Role.LABEL]
        if labels:
            groups[labels[0].get_name()] = (group, labels)
    for caption in ("VERTICALES", "HORIZONTALES"):
        found = groups.get(caption)
        check(found is not None, "a group with the caption %r among %r" % (caption, sorted(groups)))
        if found is None:
            continue
        group, labels = found
        check(group.get_name() == "", "the %s group is named %r" % (caption, group.get_name()))
        clues = find_role(group, Atspi.Role.PUSH_BUTTON)
        check(len(clues) == 6, "%s holds %d clues" % (caption, len(clues)))
        frame, at = extents(group), extents(labels[0])
        above_clues = min(extents(c).y for c in clues)
        check(at.width > 0 and frame.x <= at.x and at.x + at.width <= frame.x + frame.width
              and frame.y <= at.y and at.y + at.height <= above_clues,
              "%s drawn at (%d, %d) %dx%d, frame (%d, %d) %dx%d" % (
                  caption, at.x, at.y, at.width, at.height, frame.x, frame.y, frame.width, frame.height))
        outcomes = labels[1:]
        check(len(outcomes) == len(clues), "%s has %d outcomes for %d clues" % (caption, len(outcomes), len(clues)))
        for clue, outcome in zip(clues, outcomes):
            box, mark = extents(clue), extents(outcome)
            check(outcome.get_name() == "sin comprobar" and box.x < mark.x and mark.x + mark.width <= box.x + box.width
                  and box.y <= mark.y and mark.y + mark.height <= box.y + box.height,
                  "%r: %r at (%d, %d), clue at (%d, %d) %dx%d" % (clue.get_name(), outcome.get_name(), mark.x,
                                                                 mark.y, box.x, box.y, box.width, box.height))
    # A check of the first clue, with its cells empty, reads "mal" at it.
    group, labels = groups["VERTICALES"]
    first = find_role(group, Atspi.Role.PUSH_BUTTON)[0]
    Atspi.Action.do_action(first, 0)
    wait_for("the first clue's outcome", lambda: labels[1].get_name() == "mal")


def check_holdings(app):
    """A cell is named by what it shows, "vacía" when nothing, and its
    description says its case where reading its text does not."""
    cell = find_cell(app, ABOVE_FIRST_CELL)
    cases = [("", "vacía", ""), ("N", "N", ""), ("n", "n", "minúsculas. "), ("ñ", "ñ", "minúsculas. "),
             ("Ñu", "Ñu", "mayúsculas y minúsculas. "), ("1", "1", "")]
    for content, name, said in cases:
        Atspi.EditableText.set_text_contents(cell, content)
        named = cell.get_name()
        check(named == name, "%r named %r" % (content, named))
        described = description_of(cell)
        check(described == said + ABOVE_FIRST_CELL_PLACE, "%r described as %r" % (content, described))
    Atspi.EditableText.set_text_contents(cell, "")


def check_extents_inside(app, scale):
    """Every character of a text drawn smaller, or scrolled, lies inside its
    cell, left to right: reviewing the window by place reads each cell's
    characters between its neighbours'."""
    cell = find_cell(app, ABOVE_FIRST_CELL)
    for content in ("AB CD. EF", "WWWW", "RUGEMAS"):
        Atspi.EditableText.set_text_contents(cell, content)
        box = Atspi.Component.get_extents(cell, Atspi.CoordType.SCREEN)
        n = len(content)
        lefts = []
        for offset in range(n):
            r = Atspi.Text.get_character_extents(cell, offset, Atspi.CoordType.SCREEN)
            inside = (box.x <= r.x and r.x + r.width <= box.x + box.width
                      and box.y <= r.y and r.y + r.height <= box.y + box.height)
            check(inside, "at %d %%, %r character %d at (%d, %d) %dx%d, box (%d, %d) %dx%d" % (
                scale * 100, content, offset, r.x, r.y, r.width, r.height, box.x, box.y, box.width, box.height))
            lefts.append(r.x)
        check(lefts == sorted(lefts), "at %d %%, %r read left to right: %r" % (scale * 100, content, lefts))
    Atspi.EditableText.set_text_contents(cell, "")


def main():
    program = os.path.abspath(sys.argv[1])
    scratch = tempfile.mkdtemp(prefix="atspi-test-")
    runtime = os.environ.get("XDG_RUNTIME_DIR")
    if not runtime or not os.access(runtime, os.W_OK):
        os.environ["XDG_RUNTIME_DIR"] = os.path.join(scratch, "run")
        os.mkdir(os.environ["XDG_RUNTIME_DIR"], 0o700)

    processes = []
    try:
        server, display = start_display(scratch)
        processes.append(server)
        os.environ["DISPLAY"] = display
        processes.append(subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        Atspi.init()
        Atspi.set_timeout(ANSWER_WITHIN_MS, STARTING_WITHIN_MS)
        # The bus must answer before the program looks for it.
        wait_for("accessibility bus", lambda: Atspi.get_desktop(0) is not None and Atspi.get_desktop(0).get_name() is not None)

        app_process, app, cell, window = start_program(program, scratch, 1)
        processes.append(app_process)
        check(Atspi.Accessible.get_role(cell) == Atspi.Role.TABLE_CELL, "a cell is a table cell")
        check("EditableText" in Atspi.Accessible.get_interfaces(cell), "a cell is editable")
        subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
        # The fault as a player met it: one letter typed, then a word asked
        # for at the caret, just after the letter.
        subprocess.run(["xdotool", "type", "--delay", "50", "N"], check=True)
        wait_for("typed letter", lambda: text_of(cell) == "N")
        word = Atspi.Text.get_text_at_offset(cell, 1, Atspi.TextBoundaryType.WORD_START)
        check((word.content, word.start_offset, word.end_offset) == ("N", 0, 1),
              "word at the caret: %r [%d, %d)" % (word.content, word.start_offset, word.end_offset))
        asked = ask_everything(cell, "N")

        contents = ["", "ESGRIMA", "UNA PALABRA. OTRA", "\u00d1", "E\u0301", "\U0001F600", "   ",
                    ("Una frase pegada, larga. " * 400)[:10000]]
        for content in contents:
            Atspi.EditableText.set_text_contents(cell, content)
            check(text_of(cell) == content, "set %r" % content[:12])
            asked += ask_everything(cell, content)

        # Still answering, and still taking keys: Tab moves to the next cell,
        # where a letter lands.
        Atspi.EditableText.set_text_contents(cell, "N")
        second = find_cell(app, SECOND_CELL)
        subprocess.run(["xdotool", "key", "Tab", "type", "--delay", "50", "E"], check=True)
        wait_for("letter in the next cell", lambda: text_of(second) == "E")
        check(app_process.poll() is None, "the program is still running")
        print("atspi test: %d queries answered, keys still taken" % asked, flush=True)

        check_frames(app)
        check_holdings(app)
        check_extents_inside(app, 1)
        stop(app_process)
        app_process, app, cell, window = start_program(program, scratch, 2)
        processes.append(app_process)
        check_extents_inside(app, 2)
        print("atspi test: frames, descriptions and extents at 100 and 200 %", flush=True)
    except GLib.Error as error:
        check(False, "the program stopped answering: " + error.message)
    finally:
        for process in reversed(processes):
            end(process)
        if failures:
            with open(os.path.join(scratch, "program.log")) as log:
                sys.stderr.write(log.read())
        subprocess.run(["rm", "-rf", scratch])
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

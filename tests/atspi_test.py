"""The program over AT-SPI, as a screen reader meets it: the main grid's table
and its cells, reached as its children and through Table.getAccessibleAt, a
focus event for each key move and a state change for a flip by Space; the
same for the glyph table's first glyphs; and a name for every control of
both windows.

Run by atspi_test.sh inside a D-Bus session of its own on an X server of its
own: atspi_test.py PROGRAM SCRATCH_FOLDER. Every wait is for an event or an
answer, with a time limit."""

import os
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

WAIT = 30  # seconds, for any one event or answer
CONTEXT = GLib.MainContext.default()

# The main grid's shape, as the window shows it.
ROWS, COLUMNS = 31, 41
HEADERS = {0: "Offset", 1: "+0", 2: "+1", 3: "+2", 4: "+3", 10: "+3", 19: "+2", 28: "+1", 37: "+0"}
IMAGE_SIZE = 0x2000


def fail(message):
    print("FAIL:", message, flush=True)
    sys.exit(1)


def check(condition, message):
    if not condition:
        fail(message)


def wait_for(what, answer):
    """Runs the main loop until `answer` gives something, for at most WAIT seconds."""
    deadline = time.monotonic() + WAIT
    while True:
        value = answer()
        if value:
            return value
        if time.monotonic() > deadline:
            fail("no " + what + " within %d s" % WAIT)
        CONTEXT.iteration(True)


def image_bytes():
    return bytearray((index * 37 + 11) & 0xFF for index in range(IMAGE_SIZE))


def column_content(col):
    """What a column of a data row shows: ("address",), ("hex", byte),
    ("pixel", byte, bit) or ("nothing",)."""
    if col == 0:
        return ("address",)
    if 1 <= col <= 4:
        return ("hex", col - 1)
    for group in range(4):
        for bit in range(8):
            if col == 9 * group + 13 - bit:
                return ("pixel", 3 - group, bit)
    return ("nothing",)


def expected_cell(image, row, col):
    """The name, role and checked state of cell (row, col) with the view at 0."""
    if row == 0:
        return HEADERS.get(col, ""), Atspi.Role.TABLE_COLUMN_HEADER, False
    address = 4 * (row - 1)
    content = column_content(col)
    if content[0] == "address":
        return "%08X" % address, Atspi.Role.TABLE_ROW_HEADER, False
    if content[0] == "hex":
        return "%02X" % image[address + content[1]], Atspi.Role.TABLE_CELL, False
    if content[0] == "pixel":
        byte, bit = content[1], content[2]
        is_set = (image[address + byte] >> bit) & 1 == 1
        name = "%08X, byte %d, bit %d, %s" % (address, byte, bit, "set" if is_set else "clear")
        return name, Atspi.Role.CHECK_BOX, is_set
    return "", Atspi.Role.TABLE_CELL, False


def is_checked(accessible):
    return accessible.get_state_set().contains(Atspi.StateType.CHECKED)


def find(root, role, name):
    """The first descendant of `root` of that role and name, not looking inside tables."""
    for index in range(root.get_child_count()):
        child = root.get_child_at_index(index)
        if child is None:
            continue
        if child.get_role() == role and child.get_name() == name:
            return child
        if child.get_role() != Atspi.Role.TABLE:
            found = find(child, role, name)
            if found is not None:
                return found
    return None


class Events:
    """The focus and checked-state events, as they come."""

    def __init__(self):
        self.focused = []
        self.checked = []
        self.listener = Atspi.EventListener.new(self.take)
        self.listener.register("focus:")
        self.listener.register("object:state-changed:checked")

    def take(self, event):
        if event.type.startswith("focus"):
            self.focused.append(event.source)
        else:
            self.checked.append((event.source, event.detail1))


def press(keysym):
    Atspi.generate_keyboard_event(keysym, None, Atspi.KeySynthType.SYM)


def with_control(keysym):
    control = 1 << 2  # X's ControlMask
    Atspi.generate_keyboard_event(control, None, Atspi.KeySynthType.LOCKMODIFIERS)
    press(keysym)
    Atspi.generate_keyboard_event(control, None, Atspi.KeySynthType.UNLOCKMODIFIERS)


LEFT, UP, RIGHT, DOWN, SPACE, TAB, G = 0xFF51, 0xFF52, 0xFF53, 0xFF54, 0x20, 0xFF09, 0x67


def move_and_hear(events, keys, place_of, what):
    """Presses each key and waits for the focus event it causes, which must be
    on the place `place_of` says the key leads to."""
    for number, (key, expected) in enumerate(keys, 1):
        heard = len(events.focused)
        press(key)
        source = wait_for("focus event for %s move %d" % (what, number), lambda: events.focused[heard:])[0]
        check(place_of(source) == expected,
              "%s move %d: the focus went to %s, not %s" % (what, number, place_of(source), expected))


def flip_and_hear(events, source_place, expected_place, what):
    # The other view's cells of the same bit, where made, tell theirs too.
    heard = len(events.checked)
    press(SPACE)
    source, checked = wait_for("checked state change after Space in " + what,
                               lambda: [(source, checked) for source, checked in events.checked[heard:]
                                        if source.get_role() == Atspi.Role.CHECK_BOX
                                        and source_place(source) == expected_place])[0]
    check(bool(checked) == is_checked(source), "%s: the event and the state disagree" % what)
    return bool(checked)


def check_grid(app, pid, events, image):
    grid = wait_for("grid table", lambda: find(app, Atspi.Role.TABLE, "Words"))
    wait_for("the image in the grid", lambda: Atspi.Table.get_accessible_at(grid, 1, 0).get_name() == "00000000")
    check(Atspi.Table.get_n_rows(grid) == ROWS, "rows")
    check(Atspi.Table.get_n_columns(grid) == COLUMNS, "columns")
    check(grid.get_child_count() == ROWS * COLUMNS, "children")

    # Every cell of the first screen, both ways.
    for row in range(ROWS):
        for col in range(COLUMNS):
            name, role, is_set = expected_cell(image, row, col)
            for how, cell in (("child", grid.get_child_at_index(row * COLUMNS + col)),
                              ("getAccessibleAt", Atspi.Table.get_accessible_at(grid, row, col))):
                where = "grid cell %d,%d as %s" % (row, col, how)
                check(cell is not None, where + " is missing")
                check(cell.get_name() == name, "%s is named %r, not %r" % (where, cell.get_name(), name))
                check(cell.get_role() == role, "%s has role %s, not %s" % (where, cell.get_role(), role))
                check(is_checked(cell) == is_set, where + " is checked wrongly")
                check(cell.get_index_in_parent() == row * COLUMNS + col, where + " has the wrong index")

    def place_of(cell):
        index = cell.get_index_in_parent()
        return divmod(index, COLUMNS)

    # No window manager gives the window the focus: xdotool does, as a click
    # would, and the grid takes it as Orca's focus command gives it.
    subprocess.run(["xdotool", "search", "--sync", "--pid", str(pid), "--name", "Kavrel font editor", "windowfocus",
                    "--sync"], timeout=WAIT, check=True, stdout=subprocess.DEVNULL)
    heard = len(events.focused)
    check(Atspi.Component.grab_focus(grid), "the grid takes no focus")
    wait_for("focus on the grid's current cell",
             lambda: [source for source in events.focused[heard:] if source.get_role() != Atspi.Role.TABLE])

    # The current cell starts at row 1, column 1; 39 right, 29 down, 32 left.
    keys = []
    row, col = 1, 1
    for key, steps, d_row, d_col in ((RIGHT, 39, 0, 1), (DOWN, 29, 1, 0), (LEFT, 32, 0, -1)):
        for _ in range(steps):
            row, col = row + d_row, col + d_col
            keys.append((key, (row, col)))
    check(len(keys) == 100, "100 moves")
    move_and_hear(events, keys, place_of, "grid")
    print("grid: 100 moves heard", flush=True)

    # Read only mode off by its check box's action, then Space on the grid.
    read_only = find(app, Atspi.Role.CHECK_BOX, "read only mode")
    check(read_only is not None, "no read only box")
    check(Atspi.Action.do_action(read_only, 0), "the read only box's action")
    wait_for("read only mode off", lambda: not is_checked(read_only))
    before = is_checked(grid.get_child_at_index(row * COLUMNS + col))
    now = flip_and_hear(events, place_of, (row, col), "the grid")
    check(now != before, "the grid's flip left the pixel as it was")
    _, byte, bit = column_content(col)
    image[4 * (row - 1) + byte] ^= 1 << bit
    print("grid: the flip heard", flush=True)


def check_glyphs(app, events, image):
    with_control(G)
    window = wait_for("glyph window", lambda: find(app, Atspi.Role.FRAME, "Glyphs")
                      or find(app, Atspi.Role.FILLER, "Glyphs") or find(app, Atspi.Role.WINDOW, "Glyphs"))
    glyphs = wait_for("glyph table", lambda: find(window, Atspi.Role.TABLE, "Glyphs"))
    columns = Atspi.Table.get_n_columns(glyphs)
    check(columns >= 1 and Atspi.Table.get_n_rows(glyphs) >= 1, "the glyph table is empty")
    # The main grid's layout: 32 × 30 pixels, 120 bytes a glyph, a 32-bit word a row.
    width, height, step = 32, 30, 120
    for glyph in range(min(columns, 3)):
        for how, cell in (("child", glyphs.get_child_at_index(glyph)),
                          ("getAccessibleAt", Atspi.Table.get_accessible_at(glyphs, 0, glyph))):
            where = "glyph %d as %s" % (glyph, how)
            check(cell is not None, where + " is missing")
            check(cell.get_name() == "%08X" % (glyph * step), "%s is named %r" % (where, cell.get_name()))
            check(cell.get_role() == Atspi.Role.TABLE_CELL, where + "'s role")
            check(cell.get_child_count() == width * height, where + "'s pixels")
        cell = glyphs.get_child_at_index(glyph)
        for y in range(height):
            word = int.from_bytes(image[glyph * step + 4 * y: glyph * step + 4 * y + 4], "little")
            for x in range(width):
                pixel = cell.get_child_at_index(y * width + x)
                is_set = (word >> (31 - x)) & 1 == 1
                name = "x %d, y %d, %s" % (x, y, "set" if is_set else "clear")
                check(pixel.get_name() == name, "glyph %d pixel %d,%d is named %r" % (glyph, x, y, pixel.get_name()))
                check(pixel.get_role() == Atspi.Role.CHECK_BOX, "glyph %d pixel %d,%d's role" % (glyph, x, y))
                check(is_checked(pixel) == is_set, "glyph %d pixel %d,%d's state" % (glyph, x, y))

    # Tab from the layout field, where the window opens, through the zoom box,
    # Find fonts, Font start, First code, Go to and Preview text to the table.
    heard = len(events.focused)
    for _ in range(7):
        press(TAB)
    wait_for("focus on the glyph table",
             lambda: any(source.get_role() == Atspi.Role.CHECK_BOX for source in events.focused[heard:]))

    def place_of(pixel):
        return pixel.get_parent().get_index_in_parent(), pixel.get_index_in_parent()

    # From the first glyph's first pixel 40 right, into the second glyph, 29
    # down and 31 left.
    check(columns >= 2, "the glyph table shows one column")
    keys = []
    across, down = 0, 0
    for key, steps, d_down, d_across in ((RIGHT, 40, 0, 1), (DOWN, 29, 1, 0), (LEFT, 31, 0, -1)):
        for _ in range(steps):
            down, across = down + d_down, across + d_across
            keys.append((key, (across // width, down * width + across % width)))
    move_and_hear(events, keys, place_of, "glyph table")
    print("glyph table: 100 moves heard", flush=True)
    flip_and_hear(events, place_of, keys[-1][1], "the glyph table")
    print("glyph table: the flip heard", flush=True)
    return window


# Roles that need no name of their own: a label says its text, which may be
# empty, and a window's own panes are named by the window.
UNNAMED_ROLES = {Atspi.Role.LABEL}


def check_names(root, where):
    for index in range(root.get_child_count()):
        child = root.get_child_at_index(index)
        if child is None:
            continue
        if child.get_role() not in UNNAMED_ROLES:
            check(child.get_name() != "", "a %s in %s has no name" % (child.get_role_name(), where))
        if child.get_role() != Atspi.Role.TABLE:
            check_names(child, where)


def main():
    program, scratch = sys.argv[1], sys.argv[2]
    image = image_bytes()
    path = os.path.join(scratch, "image.bin")
    with open(path, "wb") as file:
        file.write(image)

    Atspi.init()
    events = Events()
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    run = subprocess.Popen([program, path], env=environment)
    try:
        def started():
            desktop = Atspi.get_desktop(0)
            for index in range(desktop.get_child_count()):
                app = desktop.get_child_at_index(index)
                if app is not None and app.get_process_id() == run.pid:
                    return app
            return None
        app = wait_for("program on the bus", started)
        app.set_cache_mask(Atspi.Cache.NONE)
        main_window = wait_for("main window", lambda: app.get_child_at_index(0) if app.get_child_count() else None)
        check_grid(app, run.pid, events, image)
        glyph_window = check_glyphs(app, events, image)
        check_names(main_window, "the main window")
        check_names(glyph_window, "the glyph window")
        print("every control named", flush=True)
    finally:
        run.terminate()
        run.wait(WAIT)


if __name__ == "__main__":
    GLib.timeout_add(20, lambda: True)  # the loop wakes to look again
    main()

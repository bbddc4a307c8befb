#!/usr/bin/env python3
"""The line editor, word-wise motion, the list picker and the question in a
real terminal. Drives tests/widget_probe.

Usage: test_widgets.py BUILD_DIR
"""
import os
import re
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
from tmuxrun import Tmux, check  # noqa: E402

build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
probe = os.path.join(build, "tests", "widget_probe")

HIGHLIGHT_BG = "\x1b[48;2;170;170;170m"  # attribute 0x70 in truecolor


def line(screen, row):
    return screen.split("\n")[row - 1]


def test_editor_picker_and_question():
    # The widgets make no sound: keep the audio device out of this test.
    with Tmux(f"env COLORTERM=truecolor QL3_SOUND=off {probe}") as t:
        t.wait_for(r"(?m)^ready")
        t.wait_for(r"(?m)^ {10}hello world")

        # The line editor: End, type, Ctrl+Left, a click in the field, Ctrl+Right.
        t.keys("End")
        t.literal("!")
        t.wait_for(r"hello world!")
        t.keys("C-Left")
        t.literal("W")
        t.wait_for(r"hello World!")
        t.click(5, 11)
        t.literal("J")
        t.wait_for(r"Jello World!")
        t.keys("C-Right")
        t.literal("w")
        t.wait_for(r"Jello world!")
        t.keys("Enter")
        s = t.wait_for(r"edit exit=13")
        check("edit exit=13 text=[Jello world!        ] len=12 cursor=18" in s, "editor result:\n" + s)

        # The picker: keys move the highlight, only the rows of the window change.
        t.wait_for(r"pick current=1 top=1 last=0")
        t.keys("Down", "Down")
        t.wait_for(r"pick current=3 top=1 last=0")
        t.keys("PgDn")
        s = t.wait_for(r"pick current=8 top=6 last=0")
        check([line(s, r)[10:17] for r in range(10, 15)] ==
              ["Item 06", "Item 07", "Item 08", "Item 09", "Item 10"], "window:\n" + s)
        check(line(s, 15).strip() == "" and line(s, 17).startswith("pick"), "rows below:\n" + s)
        e = t.screen(colours=True)
        check(HIGHLIGHT_BG in line(e, 12) and HIGHLIGHT_BG not in line(e, 11),
              "highlight on Item 08 only:\n" + e)
        t.literal("x")
        t.wait_for(r"pick current=8 top=6 last=120")

        # A single click moves the highlight; a second one soon after is a
        # double click. Let the double-click delay (8 ticks) pass first.
        time.sleep(0.6)
        t.click(11, 12)
        t.wait_for(r"pick current=7 top=6 last=120")
        t.click(11, 12)
        t.wait_for(r"pick current=7 top=6 last=1003")

        # The question: a click on its Y answers it.
        s = t.wait_for(r"Leave the probe Y/\[N\]\?")
        check(line(s, 8)[30:52] == "Leave the probe Y/[N]?", "question at column 31:\n" + s)
        t.click(8, 47)
        t.wait_for(r"Press any key\.\.\.")
        s = t.screen()
        check(re.search(r"(?m)^answer=Y", s) is not None, "answer:\n" + s)
        check(line(s, 7).startswith("edit exit=13"), "rows around the box kept:\n" + s)
        t.literal("a")
        check(t.wait_dead() == 0, "exit status")
        check(t.fmt("#{alternate_on}") == "0", "terminal given back")


def main():
    test_editor_picker_and_question()
    print("ok")


if __name__ == "__main__":
    main()

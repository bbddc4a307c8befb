#!/usr/bin/env python3
"""The real terminal console in tmux: glyphs, colours, keys, clicks, resizing
and giving the terminal back. Drives tests/console_probe.

Usage: test_console.py BUILD_DIR
"""
import os
import re
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
from tmuxrun import Tmux  # noqa: E402

BUILD = sys.argv[1] if len(sys.argv) > 1 else "build"
PROBE = os.path.join(os.path.abspath(BUILD), "tests", "console_probe")


class Pane(Tmux):
    """The probe behind a shell that reports how the probe ended and what the
    tty modes are afterwards."""

    def __init__(self, env="COLORTERM=truecolor", rows=25, job_control=False):
        env = f"-u NO_COLOR {env} QL3_SOUND=off"  # the probe makes no sound
        cmd = (f"ulimit -c 0; env {env} {PROBE}; echo probe-exit=$?; "
               "stty -a; echo modes-shown")
        # Typed into an interactive shell, it can be suspended.
        super().__init__(cmd if job_control else cmd + "; exec sleep 600", rows=rows,
                         shell=job_control)
        self.events = 0
        self.wait_for(r"ready pid=\d+")

    def pid(self):
        return int(re.search(r"ready pid=(\d+)", self.screen()).group(1))

    def expect_event(self, text):
        """The probe's echo of the next key or click."""
        self.events += 1
        self.wait_for("(?m)^" + re.escape(f"#{self.events} {text}") + " *$")

    def wait_given_back(self):
        s = self.wait_for(r"probe-exit=\d+(.|\n)*modes-shown")
        status = int(re.search(r"probe-exit=(\d+)", s).group(1))
        return status, s


class ConsoleInTmux(unittest.TestCase):
    def setUp(self):
        self.panes = []

    def tearDown(self):
        for p in self.panes:
            p.close()

    def start(self, **kw):
        p = Pane(**kw)
        self.panes.append(p)
        return p

    def assert_given_back(self, p, screen):
        # Main screen back, mouse reporting off, cursor shown, cooked tty.
        self.assertEqual(p.fmt("#{alternate_on} #{mouse_any_flag} #{mouse_sgr_flag} "
                                   "#{cursor_flag}"), "0 0 0 1")
        self.assertNotIn("Console probe", screen)
        for mode in ("icanon", "echo", "isig", "icrnl", "opost"):
            self.assertRegex(screen, rf"(?<![-\w]){mode}\b", mode)

    def test_glyphs_colours_and_screen(self):
        p = self.start()
        s = p.screen()
        lines = s.split("\n")
        self.assertEqual(lines[0].rstrip(), "Console probe")
        self.assertEqual(lines[1], "☺♥♫►↕▬⌂░▒▓█╬éß\u00a0|")
        self.assertEqual(lines[24], "bottom row" + " " * 69 + "*")  # the last cell did not scroll
        self.assertEqual(p.fmt("#{alternate_on} #{mouse_any_flag} #{mouse_sgr_flag}"), "1 1 1")
        e = p.screen(colours=True)
        self.assertIn("\x1b[38;2;255;255;85m", e)   # yellow on blue title
        self.assertIn("\x1b[48;2;0;0;170m", e)
        self.assertIn("\x1b[48;2;170;0;0m", e)      # glyphs on red
        self.assertIn("\x1b[48;2;170;85;0m", e)     # brown is not dark yellow

    def test_colours_for_lesser_terminals(self):
        cases = [("TERM=xterm-256color", ["\x1b[38;5;227m", "\x1b[48;5;19m", "\x1b[48;5;124m"]),
                 ("TERM=xterm", ["\x1b[93m", "\x1b[44m", "\x1b[41m"])]
        for env, sgrs in cases:
            p = self.start(env="-u COLORTERM " + env)
            e = p.screen(colours=True)
            for sgr in sgrs:
                self.assertIn(sgr, e, env)

    def test_keys_and_clicks_decode(self):
        p = self.start()
        steps = [
            (["F1"], False, "key=-59 mods=---"),
            (["C-Left"], False, "key=-115 mods=-C-"),
            (["M-x"], False, "key=-45 mods=--A"),
            (["BTab"], False, "key=-15 mods=S--"),
            (["C-Space"], False, "key=32 mods=-C-"),
            (["C-Enter"], False, "key=13 mods=-C-"),    # extended keys are on
            (["C-S-k"], False, "key=11 mods=SC-"),
            (["C-j"], False, "key=13 mods=-C-"),        # the stand-in for Ctrl+Enter
            (["KPEnter"], False, "key=13 mods=---"),    # ... which the keypad Enter is not
            (["KP5"], False, "key=53 mods=---"),
            (["F12"], False, None),                     # Scroll Lock: not a key
            (["A"], False, "key=65 mods=S--"),
            (["é"], True, "key=130 mods=---"),
            (["Escape"], False, "key=27 mods=---"),     # a lone ESC, after the timeout
            (["Up"], False, "key=-72 mods=---"),
            (["\x1b[<0;10;5M"], True, "click=1000 at 5,10"),
            (["\x1b[<0;10;5m\x1b[<2;33;12M\x1b[<2;33;12m"], True, "click=1001 at 12,33"),
        ]
        for keys, literal, echo in steps:
            if literal:
                p.literal(*keys)
            else:
                p.keys(*keys)
            if echo:
                p.expect_event(echo)

    def test_escape_typed_during_a_pause_stays_escape(self):
        # Esc comes during the pause, s a while later: both are read as they
        # come, so they are two keys and not Alt+S.
        p = self.start()
        p.keys("p")
        p.expect_event("key=112 mods=---")
        p.keys("Escape")
        time.sleep(0.3)
        p.keys("s")
        p.wait_for("(?m)^after pause: 27 115 *$")

    def test_resize_notice_and_redraw(self):
        p = self.start()
        p.resize(20)
        p.wait_for(r"^Please enlarge the terminal to 80x25 \(now 80x20\)\n\s*$")
        p.resize(25)
        s = p.wait_for(r"bottom row +\*\n?$")
        self.assertTrue(s.startswith("Console probe"))
        p.keys("r")  # the program asks for 28 rows
        p.wait_for(r"Please enlarge the terminal to 80x28 \(now 80x25\)")
        p.resize(28)
        s = p.wait_for(r"bottom row +\*\n?$")
        self.assertEqual(len(s.rstrip("\n").split("\n")), 28)

    def test_terminal_given_back_on_exit(self):
        p = self.start()
        p.keys("q")
        status, s = p.wait_given_back()
        self.assertEqual(status, 0)
        self.assert_given_back(p, s)

    def test_suspend_gives_back_and_continue_takes_over(self):
        p = self.start(job_control=True)
        os.kill(p.pid(), 20)  # SIGTSTP
        s = p.wait_for(r"Stopped")
        self.assertEqual(p.fmt("#{alternate_on} #{mouse_any_flag}"), "0 0")
        self.assertNotIn("Console probe", s)
        p.keys("fg", "Enter")
        p.wait_for(r"^Console probe")
        self.assertEqual(p.fmt("#{alternate_on} #{mouse_any_flag}"), "1 1")
        p.keys("F2")
        p.expect_event("key=-60 mods=---")

    def test_terminal_given_back_on_signals_and_crash(self):
        for how in ("term", "hup", "crash"):
            p = self.start()
            if how == "crash":
                p.keys("k")
            else:
                os.kill(p.pid(), {"term": 15, "hup": 1}[how])
            status, s = p.wait_given_back()
            if how == "term":
                self.assertEqual(status, 128 + 15)
            self.assertNotEqual(status, 0, how)
            self.assert_given_back(p, s)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + sys.argv[2:], verbosity=2)

"""ql3cfg in a real terminal: the logo and menu, a switch flipped and saved,
the left-handed switch taking effect at once, a palette step in true colour
and a gallery loaded, a missing picture file."""
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
from tmuxrun import Tmux, check, demo_home  # noqa: E402

build = os.path.abspath(sys.argv[1])
ql3cfg = os.path.join(build, "config", "ql3cfg")


def start(home, args=""):
    return Tmux(f"QL3={home} {ql3cfg} {args}", cwd=home)


def test_flip_a_switch_and_save():
    with demo_home(build) as home, start(home) as t:
        cfg = os.path.join(home, "QL30.CFG")
        before = open(cfg, "rb").read()
        s = t.wait_for(r"Quorlind 3\.0")
        check(s.splitlines()[0].startswith(" PreFlight CheckList  The Crayola(tm) Box"), s)
        check(t.fmt("#{alternate_on}") == "1", "alternate screen in use")
        t.keys("p")
        t.wait_for(r"Program Parameters")
        t.keys("Right", "Space", "Enter")
        t.wait_for(r"Quorlind 3\.0")
        t.keys("Escape")
        check(t.wait_dead() == 0, "exit status")
        check(t.fmt("#{alternate_on}") == "0", "terminal given back")
        after = open(cfg, "rb").read()
        diff = [i + 1 for i in range(len(before)) if before[i] != after[i]]
        check(diff == [2], f"only byte 2 changed: {diff}")
        check(open(os.path.join(home, "QL30.BAK"), "rb").read() == before, "backup")


def test_left_handed_swaps_the_buttons_at_once():
    with demo_home(build) as home, start(home) as t:
        t.wait_for(r"Quorlind 3\.0")
        t.keys("d")
        t.wait_for(r"Mouse Options")
        t.click(6, 33)
        t.wait_for(r"Warning! mouse mode changed\.  New mode: Left Hand")
        t.keys("x")
        # The bottom line back: the notice has taken its key (a click sent
        # sooner could end it in place of the key).
        t.wait_for(r"Esc: Cancel/Return")
        t.click(15, 40)  # the left button is the secondary one now: Esc
        t.wait_for(r"Mouse parameters have changed\.  Save them \(Y/N\)\?")
        t.keys("y")
        t.wait_for(r"Quorlind 3\.0")
        t.keys("Escape")
        check(t.wait_dead() == 0, "exit status")
        check(open(os.path.join(home, "QL30.CFG"), "rb").read()[1330] == 1, "LeftHanded saved")


def test_palette_step_shows_in_true_colour_and_esc_puts_it_back():
    with demo_home(build) as home, Tmux(f"QL3={home} {ql3cfg}", cwd=home,
                                        env={"COLORTERM": "truecolor"}) as t:
        t.wait_for(r"Quorlind 3\.0")
        t.keys("t")
        t.wait_for(r"Colour Sets")
        blue = "48;2;0;0;170m"  # screen colour 1, the preview window's background
        check(blue in t.screen(colours=True), "colour 1 as the factory blue")
        t.keys("p")
        t.wait_for(r"Palette Editor")
        t.keys("Right", "+")
        t.wait_for(r"48;2;4;0;170m", colours=True)  # red of colour 1 stepped 0 -> 1
        t.keys("Escape")
        s = t.wait_for(r"Colour Sets")
        check(blue in t.screen(colours=True) and "48;2;4;0;170m" not in t.screen(colours=True), s)
        t.keys("g")
        t.wait_for(r"QL3 Gallery")
        t.keys("Enter")  # the first set loads and recolours the preview
        t.keys("Escape")
        t.wait_for(r"Colour Sets")
        t.keys("Escape")  # kept without a question
        t.wait_for(r"Quorlind 3\.0")
        t.keys("Escape")
        check(t.wait_dead() == 0, "exit status")


def test_monochrome_menu_shows_its_hot_letters():
    with demo_home(build) as home, Tmux(f"QL3={home} {ql3cfg}", cwd=home,
                                        env={"NO_COLOR": "1"}) as t:
        s = t.wait_for(r"Quorlind 3\.0")
        menu = " PreFlight CheckList  The Crayola(tm) Box  DisneyLand(tm)  Logo  Farewell"
        check(s.splitlines()[0].startswith(menu), s)
        row = t.screen(colours=True).splitlines()[0]
        # Each hot letter stands out of its item: bold, underlined on the bar.
        for letter in "PTDLF":
            sgr = re.search(r"\x1b\[([0-9;]*)m" + letter, row)
            check(sgr and "1" in sgr.group(1).split(";"), f"{letter} in {row!r}")
        t.keys("Escape")
        check(t.wait_dead() == 0, "exit status")


def test_missing_picture_file():
    with demo_home(build) as home:
        os.remove(os.path.join(home, "QL3CFG.SCR"))
        with Tmux(f"QL3={home} {ql3cfg}", cwd=home) as t:
            check(t.wait_dead() == 1, "exit status")
            s = t.screen()
            check("ql3cfg: QL3CFG - " + home + "/QL3CFG.SCR file not found\n" in s, s)
            check(t.fmt("#{alternate_on}") == "0", "never took the terminal")


def test_help_says_how_the_display_option_is_taken():
    out = subprocess.run([ql3cfg, "--help"], capture_output=True, text=True, check=True).stdout
    check("Display options (one of them, as the whole line, in any case):" in out, out)


if __name__ == "__main__":
    for name, fn in list(globals().items()):
        if name.startswith("test_"):
            fn()
            print("ok", name)

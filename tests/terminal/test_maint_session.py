"""ql3maint in a real terminal, a whole session as a user would have it: pick
two files, mark, copy, sort, de-duplicate, delete, edit, insert, find,
retitle, save, create a file, delete a file and quit; then every file on
disk is checked byte for byte."""
import os
import re
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
from tmuxrun import Tmux, check  # noqa: E402

build = os.path.abspath(sys.argv[1])
maint = os.path.join(build, "maint", "ql3maint")

A = b"%Apples\r\npear\r\nbanana\r\napple\r\ncherry\r\n"
B = b"%Berries\r\napple\r\nfig\r\n"


def test_whole_session():
    home = tempfile.mkdtemp(prefix="ql3-maint-")
    try:
        shutil.copy(os.path.join(build, "data", "home", "QL30.CFG"), home)
        for name, data in (("A.TAG", A), ("B.TAG", B)):
            with open(os.path.join(home, name), "wb") as f:
                f.write(data)
        with Tmux(f"QL3={home} QL3_SOUND=off {maint}", cwd=home) as t:
            session(t)
            check(t.wait_dead() == 0, "exit status")
            check(t.fmt("#{alternate_on}") == "0", "terminal given back")
        files = {n: open(os.path.join(home, n), "rb").read()
                 for n in os.listdir(home) if n != "QL30.CFG"}
        created = files.pop("MYTAGS.TAG", b"")
        check(re.fullmatch(rb"MYTAGS\.TAG created on \d\d-\d\d-\d{4} at \d\d:\d\d:\d\d\r\n"
                           rb"QL3, your way to one-liner stardom!\r\n", created),
              f"new file: {created!r}")
        expected = {
            "A.TAG": b"%Apples fresh\r\nbanana split\r\ndate\r\ncherry!\r\n",
            "A.BAG": A,
            "B.BAG": B,  # B.TAG deleted: only its backup is left
        }
        check(files == expected, f"files on disk: {files!r}")
    finally:
        shutil.rmtree(home, ignore_errors=True)


def session(t):
    t.wait_for(r"Select new Tag File \(TagFile #1\)")
    t.keys("a")
    t.wait_for(r"1-Apples")
    t.keys("2")
    t.wait_for(r"Select new Tag File \(TagFile #2\)")
    t.keys("b")
    t.wait_for(r"2-Berries")
    t.keys("Tab")
    t.wait_for(r"1-Apples")
    t.keys("Space", "c")                 # "pear" to window 2
    t.wait_for(r"Tags:   3")
    t.keys("o")                          # apple banana cherry pear
    t.wait_for(r"(?s)apple.*banana.*cherry.*pear")
    t.keys("M-=")                        # marks "pear" and "apple": ask first
    t.wait_for(r"Remove existing marks Y/\[N\]\?")
    t.keys("y")
    t.wait_for(r"2 duplicate taglines found")
    t.keys("d")
    t.wait_for(r"Confirm deletion of 2 taglines Y/\[N\]\?")
    t.keys("y")
    t.wait_for(r"Tags:   2")
    t.keys("Home", "e", "End")
    t.literal(" split")
    t.keys("Enter")
    t.wait_for(r"banana split")
    t.keys("Down", "i")                  # a blank line in front of "cherry"
    t.literal("date")
    t.keys("Enter")
    t.wait_for(r"date +║")
    t.keys("Home", "f")
    t.wait_for(r"Search string:")
    t.literal("^cherry")
    t.keys("Enter", "e", "End")          # the find put the highlight on it
    t.literal("!")
    t.keys("Enter")
    t.wait_for(r"cherry!")
    t.keys("t", "End")
    t.literal(" fresh")
    t.keys("Enter")
    t.wait_for(r"1-Apples fresh")
    t.keys("v")
    t.wait_for(r"Saving A\.TAG")
    t.keys("n")
    t.wait_for(r"New File Name \(omit \.TAG extension\):")
    t.literal("mytags")
    t.keys("Enter")
    t.wait_for(r"MYTAGS\.TAG file created")
    t.keys("Tab")
    t.wait_for(r"2-Berries")
    t.keys("l")
    t.wait_for(r"B\.TAG has changed - confirm deletion request \(Y/\[N\]\)")
    t.keys("y")
    t.wait_for(r"Confirm  deletion of B\.TAG  Y/\[N\]")
    t.keys("y")
    t.wait_for(r"1-Apples fresh")
    t.keys("q")


if __name__ == "__main__":
    for name, fn in list(globals().items()):
        if name.startswith("test_"):
            fn()
            print("ok", name)

"""ql3 killed with SIGTERM while a tag file has unsaved edits: the terminal
comes back, the tag file is left as it was, the edits are in its recovery
copy, and the next run says so; a second kill keeps a second copy."""
import os
import signal
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
from tmuxrun import Tmux, check, demo_home  # noqa: E402

build = os.path.abspath(sys.argv[1])
ql3 = os.path.join(build, "selector", "ql3")


def read(path):
    with open(path, "rb") as f:
        return f.read()


def test_sigterm_keeps_unsaved_edits():
    with demo_home(build) as home:
        env = {"QL3": home, "QL3_SOUND": "off"}
        tags = os.path.join(home, "QL.TAG")
        copy = tags + ".unsaved"
        before = read(tags)
        with Tmux(ql3, cwd=home, env=env) as t:
            t.wait_for(r"QL Greatest Hits")
            t.keys("e")
            t.wait_cursor()
            t.literal("QQQ")
            t.keys("Enter")
            t.wait_for(r"QQQ")
            os.kill(t.pid(), signal.SIGTERM)
            t.wait_dead()
            check(t.fmt("#{alternate_on}") == "0", "terminal not given back")
        check(read(tags) == before, "the tag file changed")
        check(os.path.exists(copy), "no recovery copy")
        saved = read(copy)
        check(b"QQQ" in saved, f"the edit is not in the recovery copy: {saved!r}")
        check(saved.endswith(b"\r\n") and saved.count(b"\r\n") == before.count(b"\r\n"),
              "the recovery copy lost lines or line ends")
        with Tmux(ql3, cwd=home, env=env) as t:
            t.wait_for(r"Unsaved edits were kept in QL\.TAG\.unsaved")
            # A second forced end keeps its own copy beside the first.
            t.keys("Insert")
            t.wait_cursor()
            t.literal("SECOND")
            t.keys("Enter")
            t.wait_for(r"SECOND")
            os.kill(t.pid(), signal.SIGTERM)
            t.wait_dead()
        check(read(tags) == before, "the tag file changed")
        check(b"QQQ" in read(copy) and b"SECOND" not in read(copy),
              "the first copy was written over")
        check(b"SECOND" in read(copy + ".2"), "no second copy")
        with Tmux(ql3, cwd=home, env=env) as t:
            t.wait_for(r"Unsaved edits were kept in 2 copies: QL\.TAG\.unsaved\*")


if __name__ == "__main__":
    for name, fn in list(globals().items()):
        if name.startswith("test_"):
            fn()

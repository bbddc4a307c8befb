"""ql3 --stdout in a real terminal: the shell recipe of docs/handover.md run
as written, the exit statuses, UTF-8 and code page 437 output, a UTF-8 tag
file, --init and the message that names it."""
import os
import re
import stat
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
from tmuxrun import Tmux, check, demo_home  # noqa: E402

build = os.path.abspath(sys.argv[1])
here = os.path.dirname(os.path.abspath(__file__))
bindir = os.path.join(build, "selector")
ql3 = os.path.join(bindir, "ql3")


def make_quiet(home):
    """The demo home with sound, tunes and the send-off effect off, and a
    tag file of three taglines, the second with a CP437 e acute."""
    cfg = bytearray(open(os.path.join(home, "QL30.CFG"), "rb").read())
    cfg[0] = cfg[8] = cfg[10] = 0
    open(os.path.join(home, "QL30.CFG"), "wb").write(cfg)
    tagfile = cfg[1434:1446].decode("cp437").strip()
    with open(os.path.join(home, tagfile), "wb") as f:
        f.write(b"%Stdout test\r\nFirst tagline\r\nSecond at the caf\x82\r\nThird\r\n")


def shell_recipe():
    """The first sh block after the heading of the shell recipe."""
    doc = open(os.path.join(here, "..", "..", "docs", "handover.md"), encoding="utf-8").read()
    part = doc[doc.index("### In a shell script"):]
    return re.search(r"```sh\n(.*?)```", part, re.S).group(1)


def run(home, command):
    env = {"PATH": bindir + os.pathsep + os.environ["PATH"], "QL3": home,
           "QL3_SOUND": "off", "LANG": "C.UTF-8"}
    return Tmux(f"sh -c '{command}; echo status=$?; exec sleep 600'", cwd=home, env=env)


def status(t):
    s = t.wait_for(r"status=\d+", timeout=30)
    return int(re.search(r"status=(\d+)", s).group(1)), s


def test_shell_recipe_appends_the_pick():
    with demo_home(build) as home:
        make_quiet(home)
        script = os.path.join(home, "addtag")
        open(script, "w").write(shell_recipe())
        os.chmod(script, os.stat(script).st_mode | stat.S_IXUSR)
        out = os.path.join(home, "message.txt")
        open(out, "w").write("Hello.\n")
        for keys in (["Down", "Enter"], ["q"]):
            with run(home, "./addtag message.txt") as t:
                t.wait_for(r"Stdout test")
                t.keys(*keys)
                code, _ = status(t)
                check(code == 0, f"recipe status {code}")
                check(t.fmt("#{alternate_on}") == "0", "terminal given back")
                got = open(out, encoding="utf-8").read()
                check(got == "Hello.\nSecond at the café\n", f"message file {got!r}")
        check(not any(n.upper().endswith(".REP") for n in os.listdir(home)), "no reply file")


def test_statuses_and_output_forms():
    cases = [
        ('printf "[%s]\\n" "$(ql3 --stdout)"', ["Down", "Enter"], "[Second at the café]", 0),
        ("ql3 --stdout", ["q"], None, 1),
        ("ql3 --stdout --cp437 > raw.txt", ["Down", "Enter"], None, 0),
    ]
    with demo_home(build) as home:
        make_quiet(home)
        for command, keys, shown, code in cases:
            with run(home, command) as t:
                t.wait_for(r"Stdout test")
                t.keys(*keys)
                got, screen = status(t)
                check(got == code, f"{command}: status {got}")
                if shown is not None:
                    check(shown in screen, f"{command}:\n{screen}")
                if code == 1:
                    check(screen.strip().startswith("status=1"), f"printed nothing:\n{screen}")
        raw = open(os.path.join(home, "raw.txt"), "rb").read()
        check(raw == b"Second at the caf\x82\n", raw)
        cfg = open(os.path.join(home, "QL30.CFG"), "rb").read()
        check(cfg[1448:1498].rstrip() == b"Second at the caf\x82", "LastTagline written back")


def test_a_read_only_configuration_costs_not_the_pick():
    """The pick is printed and the status is 0 when QL30.CFG cannot take the
    settings back; one line on standard error says they were not kept."""
    with demo_home(build) as home:
        make_quiet(home)
        cfg = os.path.join(home, "QL30.CFG")
        os.chmod(cfg, 0o444)
        before = open(cfg, "rb").read()
        with run(home, 'printf "[%s]\\n" "$(ql3 --stdout 2>err.txt)"') as t:
            t.wait_for(r"Stdout test")
            t.keys("Down", "Down", "Enter")
            code, screen = status(t)
            check(code == 0, f"status {code}")
            check("[Third]" in screen, screen)
        err = open(os.path.join(home, "err.txt")).read()
        check(err.startswith("ql3: settings not kept: ") and "read-only file" in err, err)
        check(err.count("\n") == 1, f"one line: {err!r}")
        check(open(cfg, "rb").read() == before, "QL30.CFG unchanged")


def test_a_utf8_tag_file_shows_and_prints_as_it_is():
    with demo_home(build) as home:
        make_quiet(home)
        cfg = open(os.path.join(home, "QL30.CFG"), "rb").read()
        tagfile = cfg[1434:1446].decode("cp437").strip()
        with open(os.path.join(home, tagfile), "wb") as f:
            f.write("%Caf\u00e9 sayings\nCaf\u00e9 cr\u00e8me for two\nPrice: 5 \u20ac\n".encode())
        for keys, printed in ((["Enter"], "Café crème for two"), (["Down", "Enter"], "Price: 5 €")):
            with run(home, 'printf "[%s]\\n" "$(ql3 --stdout)"') as t:
                screen = t.wait_for(r"Café sayings")
                check("Café crème for two" in screen, screen)
                check("Price: 5 ▒" in screen, screen)  # the euro has no cell on the screen
                t.keys(*keys)
                code, screen = status(t)
                check(code == 0, f"status {code}:\n{screen}")
                check(f"[{printed}]" in screen, screen)


def test_init_makes_a_home_and_the_missing_home_names_it():
    with demo_home(build) as home:
        os.remove(os.path.join(home, "QL30.CFG"))
        with run(home, "ql3 --stdout 2>err.txt") as t:
            t.wait_for(r"Unable to locate QL30\.CFG")
            t.keys("x")
            code, _ = status(t)
            check(code == 2, f"status {code}")
            err = open(os.path.join(home, "err.txt")).read()
            check("ql3 --init DIR" in err, err)
        fresh = os.path.join(home, "fresh")
        with run(home, f"ql3 --init {fresh} && QL3={fresh} ql3 --stdout") as t:
            t.wait_for(r"QL Greatest Hits")
            t.keys("Enter")
            code, screen = status(t)
            check(code == 0, f"status {code}:\n{screen}")
            cfg = open(os.path.join(fresh, "QL30.CFG"), "rb").read()
            check(cfg[12:65].rstrip() == os.path.realpath(fresh).encode(), cfg[12:65])
            # Under a UTF-8 locale the sample tag files come in UTF-8.
            sample = open(os.path.join(fresh, "COMPUTER.TAG"), "rb").read()
            check(any(b >= 0x80 for b in sample) and sample.decode("utf-8"), "COMPUTER.TAG in UTF-8")
        with run(home, f"ql3 --init {fresh}") as t:
            code, screen = status(t)
            check(code == 2 and "is there already" in screen, screen)


if __name__ == "__main__":
    for name, fn in list(globals().items()):
        if name.startswith("test_"):
            fn()
            print("ok", name)

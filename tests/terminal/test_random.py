"""ql3 --random as a signature pipe or a cron job runs it: in a session of
its own with no controlling terminal, standard input, output and error
redirected; the draws, the exit statuses and the files left alone."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
from tmuxrun import check, demo_home  # noqa: E402

build = os.path.abspath(sys.argv[1])
ql3 = os.path.join(build, "selector", "ql3")


def draw(home, *args, cwd=None):
    """Runs ql3 --random with no terminal at all; (status, out bytes, err)."""
    env = dict(os.environ, QL3=home, LANG="C.UTF-8",
               XDG_CONFIG_HOME=os.path.join(home, "no-such-config"))
    out_path, err_path = os.path.join(home, "out"), os.path.join(home, "err")
    with open(os.devnull) as stdin, open(out_path, "wb") as out, open(err_path, "wb") as err:
        code = subprocess.run([ql3, "--random", *args], stdin=stdin, stdout=out, stderr=err,
                              env=env, cwd=cwd or home, start_new_session=True).returncode
    return code, open(out_path, "rb").read(), open(err_path, encoding="utf-8").read()


def last_tag_file(home):
    cfg = open(os.path.join(home, "QL30.CFG"), "rb").read()
    return os.path.join(home, cfg[1434:1446].decode("cp437").strip())


def test_a_tagline_without_a_terminal_differs_between_runs():
    with demo_home(build) as home:
        lines = [f"Tagline number {i:02}" for i in range(1, 51)]
        with open(last_tag_file(home), "wb") as f:
            f.write(b"%Fifty\r\n" + b"".join(l.encode() + b"\r\n" for l in lines))
        cfg_before = open(os.path.join(home, "QL30.CFG"), "rb").read()
        seen = set()
        for _ in range(10):
            code, out, err = draw(home)
            check(code == 0 and err == "", f"status {code}, error {err!r}")
            check(out.count(b"\n") == 1 and out.decode().rstrip("\n") in lines, out)
            seen.add(out)
        check(len(seen) >= 5, f"ten draws gave {len(seen)} different lines")
        check(open(os.path.join(home, "QL30.CFG"), "rb").read() == cfg_before,
              "QL30.CFG untouched")


def test_output_forms_and_statuses():
    with demo_home(build) as home:
        with open(os.path.join(home, "CAFE.TAG"), "wb") as f:
            f.write(b"%Caf\x82\r\nAt the caf\x82\r\n")
        open(os.path.join(home, "NONE.TAG"), "wb").write(b"%Only a title\r\n")
        cases = [  # arguments, status, output, error text
            (["CAFE.TAG"], 0, "At the café\n".encode(), ""),
            (["cafe.tag", "--cp437"], 0, b"At the caf\x82\n", ""),
            (["NONE.TAG"], 1, b"", ""),
            (["GONE.TAG"], 2, b"", "ql3: Cannot read GONE.TAG: No such file or directory\n"),
            (["CAFE.TAG", "NONE.TAG"], 2, b"",
             "ql3: unexpected argument 'NONE.TAG'\nTry 'ql3 --help'.\n"),
        ]
        for args, code, out, err in cases:
            got = draw(home, *args)
            check(got == (code, out, err), f"{args}: {got}")
        os.remove(os.path.join(home, "QL30.CFG"))
        code, out, err = draw(home)
        check(code == 2 and out == b"" and "Unable to locate QL30.CFG" in err
              and "ql3 --init" in err, f"no home: {code} {out!r} {err!r}")


if __name__ == "__main__":
    for name, fn in list(globals().items()):
        if name.startswith("test_"):
            fn()
            print("ok", name)

"""The bash completion of the three programs: the options each --help
lists, directories after --init, tag files (or options) after --random."""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
from tmuxrun import check  # noqa: E402

build = os.path.abspath(sys.argv[1])
completion = os.path.join(os.path.dirname(__file__), "..", "..", "data", "completion", "ql3.bash")


def complete(cwd, *words):
    """What bash offers for the last word (empty: a new word) of the line."""
    script = ('. "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); '
              'complete -p "$1" >/dev/null && _ql3 "$1" "${@: -1}" "${COMP_WORDS[COMP_CWORD-1]}"; '
              'printf "%s\\n" "${COMPREPLY[@]}"')
    path = os.pathsep.join(os.path.join(build, d) for d in ("selector", "maint", "config"))
    out = subprocess.run(["bash", "-c", script, "-", completion, *words], cwd=cwd, check=True,
                         capture_output=True, text=True,
                         env=dict(os.environ, PATH=path + os.pathsep + os.environ["PATH"])).stdout
    return sorted(out.split("\n")[:-1])


def test_options_directories_and_tag_files():
    with tempfile.TemporaryDirectory() as d:
        for name in ("FUN.TAG", "work.tag", "notes.txt"):
            open(os.path.join(d, name), "w").close()
        os.mkdir(os.path.join(d, "homes"))
        cases = [
            (("ql3", "--r"), ["--random"]),
            (("ql3", "--stdout", "--e"), ["--effects"]),
            (("ql3", "/"), ["/EGA", "/HIB", "/VGA"]),
            (("ql3", "--init", ""), ["homes"]),
            (("ql3", "--random", "w"), ["work.tag"]),
            (("ql3", "--random", "--a"), ["--all"]),
            (("ql3maint", "/N"), ["/NOSNOW"]),
            (("ql3cfg", "/"), ["/BW", "/CGA", "/EGA", "/HIB"]),
        ]
        for words, want in cases:
            got = complete(d, *words)
            check(got == want, f"{words}: {got}")
        got = complete(d, "ql3", "--random", "")
        check({"FUN.TAG", "work.tag", "homes", "--all"} <= set(got) and "notes.txt" not in got, got)


if __name__ == "__main__":
    for name, fn in list(globals().items()):
        if name.startswith("test_"):
            fn()
            print("ok", name)

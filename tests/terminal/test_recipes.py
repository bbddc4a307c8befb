"""The recipes of docs/handover.md, each run as written with the real program
it is for (bash, vim, neovim, git, mutt) in tmux, in a user's home made by
`ql3 --init` and found without QL3."""
import contextlib
import email
import email.policy
import os
import re
import shutil
import stat
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
from tmuxrun import Tmux, check  # noqa: E402

build = os.path.abspath(sys.argv[1])
here = os.path.dirname(os.path.abspath(__file__))
bindir = os.path.join(build, "selector")
TAGLINES = ["First tagline", "Second at the café", "Third"]
PICK = TAGLINES[1]  # Down, Enter


def recipe(heading, lang):
    """The first `lang` block after the heading of the recipe."""
    doc = open(os.path.join(here, "..", "..", "docs", "handover.md"), encoding="utf-8").read()
    part = doc[doc.index("### " + heading):]
    return re.search(rf"```{lang}\n(.*?)```", part, re.S).group(1)


def write(path, text, executable=False):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    if executable:
        os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)


@contextlib.contextmanager
def user_home():
    """A user's home directory whose ~/.config/ql3 was made by `ql3 --init`
    (no QL3 anywhere), its last tag file holding TAGLINES; yields the home
    and the environment the recipes run in."""
    home = tempfile.mkdtemp(prefix="ql3-user-")
    try:
        env = {"HOME": home, "XDG_CONFIG_HOME": os.path.join(home, ".config"), "QL3": "",
               "PATH": bindir + os.pathsep + os.environ["PATH"], "QL3_SOUND": "off",
               "LANG": "C.UTF-8", "VISUAL": "", "EDITOR": "", "PS1": "$ "}
        done = subprocess.run([os.path.join(bindir, "ql3"), "--init"], env=dict(os.environ, **env),
                              capture_output=True, text=True)
        check(done.returncode == 0, done.stderr)
        ql3home = os.path.join(home, ".config", "ql3")
        cfg = open(os.path.join(ql3home, "QL30.CFG"), "rb").read()
        with open(os.path.join(ql3home, cfg[1434:1446].decode("cp437").strip()), "wb") as f:
            f.write(("%Recipe taglines\r\n" + "\r\n".join(TAGLINES) + "\r\n").encode("cp437"))
        yield home, env
    finally:
        shutil.rmtree(home, ignore_errors=True)


def shell(home, env):
    """An interactive bash in the home, ready for commands."""
    return Tmux("clear", cwd=home, env=env, shell=True)


def run_line(t, command):
    """Types a command whose last word prints its status as `rc=N`."""
    t.keys(f"{command}; echo rc=$?", "Enter")


def status(t, timeout=30):
    s = t.wait_for(r"rc=\d+", timeout=timeout)
    return int(re.search(r"rc=(\d+)", s).group(1)), s


def pick(t, keys=("Down", "Enter")):
    t.wait_for(r"Recipe taglines")
    t.keys(*keys)


def need(*programs):
    missing = [p for p in programs if shutil.which(p) is None]
    check(not missing, f"{missing} not installed: scripts/deps.sh installs them")


def test_shell_function():
    need("bash")
    cases = [  # command, keys, status, what the screen shows after
        ("tagline notes.txt other.txt", ("Down", "Enter"), 0, None),
        ('x=$(tagline); printf "[%s]\\n" "$x"', ("Down", "Enter"), 0, f"[{PICK}]"),
        ("tagline notes.txt", ("q",), 1, None),
    ]
    with user_home() as (home, env):
        write(os.path.join(home, "tagline.sh"), recipe("A shell function", "sh"))
        for command, keys, code, shown in cases:
            with shell(home, env) as t:
                run_line(t, f". ~/tagline.sh; {command}")
                pick(t, keys)
                got, screen = status(t)
                check(got == code, f"{command}: status {got}\n{screen}")
                check(shown is None or shown in screen, f"{command}:\n{screen}")
        for name in ("notes.txt", "other.txt"):
            got = open(os.path.join(home, name), encoding="utf-8").read()
            check(got == PICK + "\n", f"{name}: {got!r}")


def test_editor_mappings_keep_both_screens():
    """The pick lands below the cursor line, the editor's screen comes back
    whole, and after quitting the shell's screen is what it was before."""
    need("vim", "nvim")
    editors = [
        ("vim", ".vimrc", recipe("In vim", "vim")),
        ("nvim", ".config/nvim/init.lua", recipe("In neovim", "lua")),
    ]
    for editor, rc, text in editors:
        with user_home() as (home, env):
            write(os.path.join(home, rc), text)
            write(os.path.join(home, "note.txt"), "Hello.\n")
            with shell(home, env) as t:
                t.keys("echo BEFORE-THE-EDITOR", "Enter")
                t.wait_for(r"(?m)^BEFORE-THE-EDITOR")
                t.keys(f"{editor} note.txt", "Enter")
                t.wait_for(r"(?m)^Hello\.")
                t.keys("\\", "t")
                pick(t)
                screen = t.wait_for(rf"(?m)^Hello\.\n{PICK}\n~")
                check("Tagline Selector" not in screen, f"{editor}: ql3 left on screen:\n{screen}")
                t.keys(":wq", "Enter")
                # The shell's next prompt, right below the command.
                screen = t.wait_for(rf"(?m)^.*{editor} note\.txt\n.*[$#]$")
                check("BEFORE-THE-EDITOR" in screen and "Hello." not in screen and "~" not in screen,
                      f"{editor}: the shell's screen after quitting:\n{screen}")
            got = open(os.path.join(home, "note.txt"), encoding="utf-8").read()
            check(got == f"Hello.\n{PICK}\n", f"{editor}: {got!r}")


def test_git_commit_msg_hook():
    need("git")
    fix_it = "GIT_EDITOR=\"sed -i '1s/^/Fix it/'\""
    cases = [  # command, keys for ql3 (None: it must not start), status, message
        ("GIT_EDITOR=true git commit", None, 1, None),
        ("GIT_EDITOR=true git commit -v", None, 1, None),
        (f"{fix_it} git commit", ("Down", "Enter"), 0, f"Fix it\n\n{PICK}\n"),
        (f"{fix_it} git commit -v", ("q",), 0, "Fix it\n"),
        ("git commit -m 'From the command line'", ("Down", "Enter"), 0,
         f"From the command line\n\n{PICK}\n"),
    ]
    with user_home() as (home, env):
        repo = os.path.join(home, "repo")
        subprocess.run(["git", "init", "-q", repo], check=True)
        for k, v in (("user.name", "Recipe Test"), ("user.email", "recipe@example.org")):
            subprocess.run(["git", "-C", repo, "config", k, v], check=True)
        write(os.path.join(repo, ".git", "hooks", "commit-msg"), recipe("In a git", "sh"), True)
        for n, (command, keys, code, message) in enumerate(cases):
            write(os.path.join(repo, "file.txt"), f"change {n}\n")
            subprocess.run(["git", "-C", repo, "add", "file.txt"], check=True)
            with shell(repo, env) as t:
                run_line(t, command)
                if keys:
                    pick(t, keys)
                got, screen = status(t)
                check(got == code, f"{command}: status {got}\n{screen}")
                if message is None:
                    check("Aborting commit due to empty commit message" in screen, screen)
                    check("Recipe taglines" not in screen, screen)
                    continue
            log = subprocess.run(["git", "-C", repo, "log", "-1", "--format=%B"],
                                 capture_output=True, text=True, check=True).stdout
            check(log == message + "\n", f"{command}: {log!r}")


def test_mutt_signature_and_editor_wrapper():
    need("mutt")
    with user_home() as (home, env):
        sent = os.path.join(home, "sent.eml")
        write(os.path.join(home, "bin", "sendmail"), f"#!/bin/sh\ncat > {sent}\n", True)
        # Whoever sits at the editor writes the body above the rest.
        write(os.path.join(home, "bin", "write-body"), "#!/bin/sh\nsed -i '1i Hello there.' \"$1\"\n",
              True)
        write(os.path.join(home, "bin", "edit-with-tagline"),
              recipe("In mutt: the tagline picked in the editor step", "sh"), True)
        write(os.path.join(home, ".muttrc"),
              f'set from="me@example.org" sendmail="{home}/bin/sendmail" record=""\n'
              f'set folder="{home}" spoolfile="{home}/inbox" send_charset="utf-8"\n'
              'set editor="~/bin/edit-with-tagline"\n' + recipe("In mutt: the signature", "muttrc"))
        write(os.path.join(home, "inbox"), "")
        env = dict(env, VISUAL=os.path.join(home, "bin", "write-body"))
        with shell(home, env) as t:
            run_line(t, "mutt -n -s Hello you@example.org")
            for prompt in ("To: you@example.org", "Subject: Hello"):
                t.wait_for(re.escape(prompt))
                t.keys("Enter")
            pick(t)
            t.wait_for(r"y:Send")
            t.keys("y")
            code, screen = status(t)
            check(code == 0, f"mutt: status {code}\n{screen}")
        body = email.message_from_bytes(open(sent, "rb").read(),
                                        policy=email.policy.default).get_content()
        m = re.fullmatch(r"Hello there\.\n\n-- \n(.*)\n(.*)\n", body)
        check(m is not None, f"the message:\n{body!r}")
        check(m.group(1) in TAGLINES, f"signature {m.group(1)!r}")
        check(m.group(2) == PICK, f"picked {m.group(2)!r}")


if __name__ == "__main__":
    for name, fn in list(globals().items()):
        if name.startswith("test_"):
            fn()
            print("ok", name)

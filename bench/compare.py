#!/usr/bin/env python3
"""ql3, ql3maint and ql3cfg side by side with fzf and fortune, in one run.

Every program runs in the same pseudo-terminal (80x25, TERM=xterm-256color)
on the same 1200 lines; the rounds are interleaved, so a busy moment of the
machine falls on every program alike. For each figure: min, median and max
over the rounds, the ratio of the medians to the peer's, and the target.

- first frame drawn: from the start to the first complete screen (a text of
  its last rows has arrived);
- first frame settled: from the start to the last byte before the screen
  goes quiet (nothing for --quiet ms);
- pick: from the keys Down Down Enter to the program's exit, sound effects
  and the send-off animation off in QL30.CFG; `ql3 --stdout` prints the pick
  as fzf does, plain `ql3` writes the reader's reply file (a new file made
  atomically: a create and a rename on the disk);
- peak memory: the maximum resident set of the whole run (`ql3 --stdout`
  picking with Enter, factory QL30.CFG, with the audio device allowed and
  with QL3_SOUND=off; fortune printing one fortune; fzf picking);
- idle: system calls and bytes written in --idle seconds on the program's
  first screen (ql3maint with a file loaded), counted by strace;
- ql3maint ready: from a command's key (copy of 1200 marked taglines,
  duplicate marking of 1200 against 1210, save of 1210) to the screen of
  the key typed right after it (PgDn, which scrolls the list).

Not a timed test: nothing fails. Usage:
  bench/compare.py BUILD_DIR [--rounds N] [--idle S] [--quiet MS] [--out FILE]
Needs fzf, fortune, strace and a C compiler (scripts/deps.sh bench).
"""
import argparse
import fcntl
import os
import pty
import re
import select
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import time

HERE = os.path.dirname(os.path.abspath(__file__))
LINES = [f"Tagline number {i} of the benchmark file, padded" for i in range(1, 1201)]
TERM_ENV = {"TERM": "xterm-256color", "COLORTERM": "", "LANG": "C.UTF-8"}


def find_tool(*names):
    for n in names:
        path = shutil.which(n) or (n if os.path.isfile(n) and os.access(n, os.X_OK) else None)
        if path:
            return path
    return None


def build_peakrss(work):
    """The static helper that reports a run's own peak memory (see peakrss.c)."""
    out = os.path.join(work, "peakrss")
    src = os.path.join(HERE, "peakrss.c")
    for extra in (["-static"], []):
        if subprocess.run(["cc", "-O2", *extra, "-o", out, src]).returncode == 0:
            return out
    sys.exit("cannot build bench/peakrss.c (scripts/deps.sh bench installs a compiler)")


# ---- homes ----------------------------------------------------------------

def tag_file(title, lines):
    return (title + "\r\n").encode() + b"".join(l.encode() + b"\r\n" for l in lines)


def make_homes(build, work):
    data = os.path.join(build, "data", "home")
    factory = open(os.path.join(data, "QL30.CFG"), "rb").read()
    quiet = bytearray(factory)
    quiet[0] = 0  # sound effects off
    quiet[8] = 0  # send-off animation off
    homes = {}
    for name, cfg in (("factory", factory), ("quiet", bytes(quiet))):
        home = os.path.join(work, name)
        os.makedirs(home)
        open(os.path.join(home, "QL30.CFG"), "wb").write(cfg)
        open(os.path.join(home, "QL.TAG"), "wb").write(tag_file("%Benchmark taglines", LINES))
        for f in os.listdir(data):  # ql3cfg's pictures and galleries
            if f.startswith("QL3CFG.") or f.endswith(".GAL"):
                shutil.copy(os.path.join(data, f), home)
        homes[name] = home
    maint = os.path.join(work, "maint-template")
    os.makedirs(maint)
    open(os.path.join(maint, "QL30.CFG"), "wb").write(bytes(quiet))
    open(os.path.join(maint, "A.TAG"), "wb").write(tag_file("%Alpha taglines", LINES))
    open(os.path.join(maint, "B.TAG"), "wb").write(tag_file("%Beta taglines", LINES[:10]))
    homes["maint-template"] = maint
    with open(os.path.join(work, "lines.txt"), "w") as f:
        f.write("\n".join(LINES) + "\n")
    return homes


def fresh_copy(template, work, name):
    path = os.path.join(work, name)
    shutil.rmtree(path, ignore_errors=True)
    shutil.copytree(template, path)
    return path


# ---- a program in a pseudo-terminal ------------------------------------------

class ScreenText:
    """The characters an xterm shows, from the part of its language our
    programs speak (cursor moves, erase, text); colours are ignored. Enough
    to find a text that was drawn over cells partly the same before."""
    CSI = re.compile(rb"\x1b\[([0-9;?<>= ]*)([@-~])|\x1b[=>()][0-9A-Za-z]?|\r|\n|\x08")

    def __init__(self, rows=25, cols=80):
        self.rows, self.cols = rows, cols
        self.cells = [[" "] * cols for _ in range(rows)]
        self.r = self.c = 0

    def feed(self, data):
        pos = 0
        for m in self.CSI.finditer(data):
            self._text(data[pos:m.start()])
            pos = m.end()
            tok = m.group(0)
            if tok == b"\r":
                self.c = 0
            elif tok == b"\n":
                self.r = min(self.r + 1, self.rows - 1)
            elif tok == b"\x08":
                self.c = max(self.c - 1, 0)
            elif m.group(2):
                self._csi(m.group(1).decode(), m.group(2).decode())
        self._text(data[pos:])

    def _csi(self, params, final):
        nums = [int(x) if x.isdigit() else 0 for x in params.split(";")] if params else []
        n = nums[0] if nums and nums[0] > 0 else 1
        if final in "Hf" and not params.startswith("?"):
            self.r = min(max((nums[0] if nums and nums[0] else 1) - 1, 0), self.rows - 1)
            self.c = min(max((nums[1] if len(nums) > 1 and nums[1] else 1) - 1, 0), self.cols - 1)
        elif final == "A":
            self.r = max(self.r - n, 0)
        elif final == "B":
            self.r = min(self.r + n, self.rows - 1)
        elif final == "C":
            self.c = min(self.c + n, self.cols - 1)
        elif final == "D":
            self.c = max(self.c - n, 0)
        elif final == "J" and params == "2":
            self.cells = [[" "] * self.cols for _ in range(self.rows)]

    def _text(self, raw):
        for ch in raw.decode("utf-8", "replace"):
            if self.c < self.cols:
                self.cells[self.r][self.c] = ch
            self.c = min(self.c + 1, self.cols)

    def row(self, r):
        return "".join(self.cells[r])


class Stalled(Exception):
    pass


class Pty:
    """A program on the slave side of a pty; we read what it draws."""

    def __init__(self, argv, env, cwd, peakrss=None, rss_file=None):
        if peakrss:
            argv = [peakrss, rss_file] + argv
        self.start = time.monotonic()
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            try:
                os.chdir(cwd)
                os.execvpe(argv[0], argv, env)
            finally:
                os._exit(127)
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        self.out = b""
        self.screen = ScreenText()
        self.last = self.start  # when the last bytes came
        self.eof = False
        self.rss_file = rss_file

    def _read(self, timeout):
        if self.eof:
            return False
        r, _, _ = select.select([self.fd], [], [], max(timeout, 0))
        if not r:
            return False
        try:
            data = os.read(self.fd, 65536)
        except OSError:
            data = b""
        if not data:
            self.eof = True
            self.last_eof = time.monotonic()
            return False
        self.last = time.monotonic()
        self.out += data
        self.screen.feed(data)
        return True

    def until(self, marker, since=0, timeout=10.0):
        """When `marker` is in the output after offset `since`."""
        end = time.monotonic() + timeout
        while marker not in self.out[since:]:
            if self.eof or time.monotonic() > end:
                raise Stalled(f"waiting for {marker!r}")
            self._read(end - time.monotonic())
        return self.last

    def until_row(self, r, pred, timeout=10.0):
        """When row `r` (0-based) of the screen satisfies `pred`."""
        end = time.monotonic() + timeout
        while not pred(self.screen.row(r)):
            if self.eof or time.monotonic() > end:
                raise Stalled(f"waiting for row {r + 1}: {self.screen.row(r)!r}")
            self._read(end - time.monotonic())
        return self.last

    def settle(self, quiet, timeout=10.0):
        """The time of the last bytes before `quiet` seconds of silence."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if not self._read(quiet):
                return self.last
        raise Stalled("never quiet")

    def send(self, data):
        t = time.monotonic()
        os.write(self.fd, data)
        return t

    def wait_exit(self, timeout=10.0):
        end = time.monotonic() + timeout
        while not self.eof:
            if time.monotonic() > end:
                raise Stalled("no exit")
            self._read(end - time.monotonic())
        t = self.last_eof
        os.waitpid(self.pid, 0)
        return t

    def kill(self):
        try:
            os.killpg(self.pid, signal.SIGKILL)
        except OSError:
            pass
        try:
            os.waitpid(self.pid, 0)
        except OSError:
            pass
        os.close(self.fd)

    def peak_kib(self):
        try:
            return int(open(self.rss_file).read())
        except (OSError, ValueError, TypeError):
            return None


# ---- the figures -------------------------------------------------------------

class Results:
    def __init__(self):
        self.data = {}

    def add(self, figure, who, value):
        if value is not None:
            self.data.setdefault((figure, who), []).append(value)

    def get(self, figure, who):
        return self.data.get((figure, who), [])


def env_for(home, **extra):
    env = dict(os.environ, QL3=home, **TERM_ENV)
    env.pop("QL3_SOUND", None)
    env.pop("QL3_SPEAKER_WAV", None)
    env.update(extra)
    return env


def run_ql3(ctx, res, stdout):
    """ql3 as a mail reader runs it (the pick goes to the reply file), or
    with --stdout, which does what fzf does: the pick on standard output."""
    home = ctx["homes"]["quiet"]
    argv = [ctx["ql3"]] + (["--stdout"] if stdout else [])
    p = Pty(argv, env_for(home), home)
    try:
        if stdout:
            p.until(b"Tagline number 20 ")
            p.settle(ctx["quiet"])
        else:
            res.add("drawn", "ql3", p.until(b"Tagline number 20 ") - p.start)  # the list's last row
            res.add("settled", "ql3", p.settle(ctx["quiet"]) - p.start)
        t = p.send(b"\x1b[B\x1b[B\r")
        res.add("pick", "ql3 --stdout" if stdout else "ql3, reply file", p.wait_exit() - t)
    finally:
        p.kill()


def run_ql3_memory(ctx, res, sound):
    home = fresh_copy(ctx["homes"]["factory"], ctx["work"], "memory-home")
    extra = {} if sound else {"QL3_SOUND": "off"}
    p = Pty([ctx["ql3"], "--stdout"], env_for(home, **extra), home, ctx["peakrss"], ctx["rss"])
    try:
        p.until(b"Tagline number 20 ")
        p.settle(ctx["quiet"])
        p.send(b"\r")
        p.wait_exit(timeout=20)
        res.add("memory", "ql3 --stdout" + ("" if sound else ", sound off"), p.peak_kib())
    finally:
        p.kill()


def fzf_run(ctx, memory):
    env = env_for(ctx["work"], FZF_DEFAULT_COMMAND="cat lines.txt")
    env.pop("FZF_DEFAULT_OPTS", None)
    argv = [ctx["fzf"], "--no-mouse", "--layout=reverse"]
    if memory:
        return Pty(argv, env, ctx["work"], ctx["peakrss"], ctx["rss"])
    return Pty(argv, env, ctx["work"])


def run_fzf(ctx, res):
    p = fzf_run(ctx, False)
    try:
        res.add("drawn", "fzf", p.until(b"1200/1200") - p.start)
        res.add("settled", "fzf", p.settle(ctx["quiet"]) - p.start)
        t = p.send(b"\x1b[B\x1b[B\r")
        res.add("pick", "fzf", p.wait_exit() - t)
    finally:
        p.kill()


def run_fzf_memory(ctx, res):
    p = fzf_run(ctx, True)
    try:
        p.until(b"1200/1200")
        p.settle(ctx["quiet"])
        p.send(b"\x1b[B\x1b[B\r")
        p.wait_exit()
        res.add("memory", "fzf", p.peak_kib())
    finally:
        p.kill()


def run_fortune(ctx, res):
    rss = ctx["rss"]
    subprocess.run([ctx["peakrss"], rss, ctx["fortune"]], stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    try:
        res.add("memory", "fortune", int(open(rss).read()))
    except (OSError, ValueError):
        pass


def run_ql3cfg(ctx, res, memory):
    home = fresh_copy(ctx["homes"]["quiet"], ctx["work"], "cfg-home")
    wrap = (ctx["peakrss"], ctx["rss"]) if memory else ()
    p = Pty([ctx["ql3cfg"]], env_for(home), home, *wrap)
    try:
        drawn = p.until(b"Choose from the menu above:") - p.start
        settled = p.settle(ctx["quiet"]) - p.start
        p.send(b"\x1b")
        p.wait_exit()
        if memory:
            res.add("memory", "ql3cfg", p.peak_kib())
        else:
            res.add("drawn", "ql3cfg", drawn)
            res.add("settled", "ql3cfg", settled)
    finally:
        p.kill()


LIST_TOP = re.compile(r"Tagline number \d+ ")


def maint_ready(p, res, figure, command, quiet):
    """The command, and at once PgDn: when the list's first row shows
    another tagline, the program had done the command (its button's flash
    and its message cut short by the waiting key) and taken the next key.
    PgDn is one of the keys without a button, so it has no flash of its own."""
    first = LIST_TOP.search(p.screen.row(3)).group(0)
    t = p.send(command + b"\x1b[6~")
    res.add("ready", figure, p.until_row(3, lambda text: first not in text) - t)
    p.settle(quiet)


def run_ql3maint(ctx, res):
    home = fresh_copy(ctx["homes"]["maint-template"], ctx["work"], "maint-home")
    quiet = ctx["quiet"]
    p = Pty([ctx["ql3maint"]], env_for(home), home)
    try:
        res.add("drawn", "ql3maint", p.until(b"File2:") - p.start)  # its last row
        res.add("settled", "ql3maint", p.settle(quiet) - p.start)
        for keys in (b"a", b"2", b"b", b"\t", b"k"):  # A in 1, B in 2, back to A, all marked
            p.send(keys)
            p.settle(quiet)
        maint_ready(p, res, "copy of 1200", b"c", quiet)
        p.send(b"u")  # unmarked, so no question comes first
        p.settle(quiet)
        maint_ready(p, res, "duplicate marking", b"\x1b=", quiet)
        p.send(b"\t")
        p.settle(quiet)
        maint_ready(p, res, "save of 1210", b"v", quiet)
        p.send(b"q")
        for _ in range(4):  # any "has changed" question: no
            p.settle(quiet)
            if p.eof:
                break
            p.send(b"n")
        p.wait_exit()
    finally:
        p.kill()


def run_ql3maint_memory(ctx, res):
    """Start, the first file's list, and out."""
    home = fresh_copy(ctx["homes"]["maint-template"], ctx["work"], "maint-home")
    p = Pty([ctx["ql3maint"]], env_for(home), home, ctx["peakrss"], ctx["rss"])
    try:
        p.until(b"File2:")
        p.settle(ctx["quiet"])
        p.send(b"a")
        p.settle(ctx["quiet"])
        p.send(b"q")
        p.wait_exit()
        res.add("memory", "ql3maint", p.peak_kib())
    finally:
        p.kill()


# ---- idle ------------------------------------------------------------------

def count_syscalls(path):
    n = 0
    for line in open(path, errors="replace"):
        body = re.sub(r"^\d+\s+", "", line.strip())
        if not body or body.startswith(("<...", "+++", "---")):
            continue
        n += 1
    return n


def written_bytes(pid):
    """What the process has passed to write() and the like so far."""
    try:
        for line in open(f"/proc/{pid}/io"):
            if line.startswith("wchar:"):
                return int(line.split()[1])
    except OSError:
        pass
    return None


def measure_idle(ctx, res, seconds):
    """All four idle at once, each watched by its own strace."""
    quiet = ctx["quiet"]
    maint_home = fresh_copy(ctx["homes"]["maint-template"], ctx["work"], "idle-maint")
    cfg_home = fresh_copy(ctx["homes"]["quiet"], ctx["work"], "idle-cfg")
    home = ctx["homes"]["quiet"]
    fzf_env = env_for(ctx["work"], FZF_DEFAULT_COMMAND="cat lines.txt")
    runs = {
        "ql3": Pty([ctx["ql3"]], env_for(home), home),
        "ql3maint": Pty([ctx["ql3maint"]], env_for(maint_home), maint_home),
        "ql3cfg": Pty([ctx["ql3cfg"]], env_for(cfg_home), cfg_home),
        "fzf": Pty([ctx["fzf"], "--no-mouse", "--layout=reverse"], fzf_env, ctx["work"]),
    }
    tracers = {}
    try:
        runs["ql3maint"].settle(quiet)
        runs["ql3maint"].send(b"a")  # a file loaded: the list
        for p in runs.values():
            p.settle(quiet)
        before = {}
        for who, p in runs.items():
            log = os.path.join(ctx["work"], f"idle-{who}.strace")
            before[who] = (written_bytes(p.pid), len(p.out))
            tracers[who] = (subprocess.Popen([ctx["strace"], "-f", "-qq", "-o", log, "-p", str(p.pid)],
                                             stderr=subprocess.DEVNULL), log)
        time.sleep(seconds)
        for who, (tracer, log) in tracers.items():
            tracer.send_signal(signal.SIGINT)
            tracer.wait(timeout=10)
            p = runs[who]
            while p._read(0):
                pass
            wchar = written_bytes(p.pid)
            res.add("idle calls", who, count_syscalls(log))
            w0, out0 = before[who]
            res.add("idle bytes", who, (wchar - w0) if wchar is not None and w0 is not None
                    else len(p.out) - out0)
    finally:
        for tracer, _ in tracers.values():
            if tracer.poll() is None:
                tracer.kill()
        for p in runs.values():
            p.kill()


# ---- the table ---------------------------------------------------------------

def fmt(v, unit):
    if unit == "ms":
        return f"{v * 1000:.2f}"
    if unit == "MiB":
        return f"{v / 1024:.2f}"
    return f"{v:g}"


def stats(values, unit):
    if not values:
        return "-", "-", "-", None
    med = statistics.median(values)
    return fmt(min(values), unit), fmt(med, unit), fmt(max(values), unit), med


def table(res, rounds, idle_seconds):
    rows = []

    def row(figure, who, unit, peer=None, factor=None, limit=None, label=None):
        lo, med_s, hi, med = stats(res.get(figure, who), unit)
        ratio, target, met = "", "", ""
        if peer:
            pmed = stats(res.get(figure, peer), unit)[3]
            if med is not None and pmed:
                ratio = f"{med / pmed:.2f} of {peer}"
            if factor is not None:
                target = f"<= {factor:g}x {peer}"
                met = "yes" if med is not None and pmed and med <= factor * pmed else "no"
        if limit is not None:
            target = f"< {fmt(limit, unit)} {unit}"
            met = "yes" if med is not None and med < limit else "no"
        rows.append((label or figure, who, unit, lo, med_s, hi, ratio, target, met))

    for who in ("ql3", "ql3maint", "ql3cfg", "fzf"):
        row("drawn", who, "ms", None if who == "fzf" else "fzf", label="first frame drawn")
    for who in ("ql3", "ql3maint", "ql3cfg", "fzf"):
        row("settled", who, "ms", None if who == "fzf" else "fzf", 0.5 if who != "fzf" else None,
            label="first frame settled")
    row("pick", "ql3 --stdout", "ms", "fzf", 1.0, label="pick, keys to exit")
    row("pick", "ql3, reply file", "ms", "fzf", label="pick, keys to exit")
    row("pick", "fzf", "ms", label="pick, keys to exit")
    row("memory", "ql3 --stdout", "MiB", "fortune", 0.8, label="peak memory")
    row("memory", "ql3 --stdout, sound off", "MiB", "fortune", 0.8, label="peak memory")
    for who in ("ql3maint", "ql3cfg", "fzf", "fortune"):
        row("memory", who, "MiB", label="peak memory")
    for who in ("ql3", "ql3maint", "ql3cfg", "fzf"):
        row("idle calls", who, "calls", None if who == "fzf" else "fzf",
            limit=None if who == "fzf" else 20, label=f"idle {idle_seconds:g} s: system calls")
    for who in ("ql3", "ql3maint", "ql3cfg", "fzf"):
        row("idle bytes", who, "bytes", limit=1 if who != "fzf" else None,
            label=f"idle {idle_seconds:g} s: bytes written")
    for who in ("copy of 1200", "duplicate marking", "save of 1210"):
        row("ready", who, "ms", limit=0.005, label="ql3maint: next key taken after")

    head = ("| figure | program | unit | min | median | max | ratio | target | met |\n"
            "|---|---|---|---|---|---|---|---|---|\n")
    body = "".join("| " + " | ".join(r) + " |\n" for r in rows)
    return head + body


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("build")
    ap.add_argument("--rounds", type=int, default=20)
    ap.add_argument("--idle", type=float, default=10.0, help="seconds of idle to watch")
    ap.add_argument("--quiet", type=float, default=500.0,
                    help="ms of silence that is a settled screen (longer than any flash)")
    ap.add_argument("--out", help="also write the table (markdown) to this file")
    args = ap.parse_args()
    build = os.path.abspath(args.build)
    ctx = {
        "ql3": os.path.join(build, "selector", "ql3"),
        "ql3maint": os.path.join(build, "maint", "ql3maint"),
        "ql3cfg": os.path.join(build, "config", "ql3cfg"),
        "fzf": find_tool("fzf"),
        "fortune": find_tool("fortune", "/usr/games/fortune"),
        "strace": find_tool("strace"),
        "quiet": args.quiet / 1000.0,
    }
    missing = [k for k in ("fzf", "fortune", "strace") if not ctx[k]]
    if missing:
        sys.exit(f"missing: {', '.join(missing)} (scripts/deps.sh bench installs them)")
    work = tempfile.mkdtemp(prefix="ql3-bench-")
    try:
        ctx["work"] = work
        ctx["peakrss"] = build_peakrss(work)
        ctx["rss"] = os.path.join(work, "peak.kib")
        ctx["homes"] = make_homes(build, work)
        res = Results()
        started = time.strftime("%Y-%m-%d %H:%M")
        for i in range(args.rounds):
            # Interleaved: one of each per round.
            # Timed runs are the programs alone; memory runs go through the
            # helper that reports the peak.
            for step in (lambda: run_ql3(ctx, res, False), lambda: run_fzf(ctx, res),
                         lambda: run_ql3(ctx, res, True), lambda: run_ql3maint(ctx, res),
                         lambda: run_ql3cfg(ctx, res, False),
                         lambda: run_ql3_memory(ctx, res, True), lambda: run_fortune(ctx, res),
                         lambda: run_ql3_memory(ctx, res, False), lambda: run_fzf_memory(ctx, res),
                         lambda: run_ql3maint_memory(ctx, res), lambda: run_ql3cfg(ctx, res, True)):
                try:
                    step()
                except Stalled as e:
                    print(f"round {i + 1}: stalled, {e}", file=sys.stderr)
            print(f"round {i + 1} of {args.rounds}", file=sys.stderr)
        measure_idle(ctx, res, args.idle)
        load = os.getloadavg()
        fzf_version = subprocess.run([ctx["fzf"], "--version"], capture_output=True,
                                     text=True).stdout.split()[0]
        note = (f"{started}, {args.rounds} rounds, {os.cpu_count()} CPUs, load average "
                f"{load[0]:.1f}, fzf {fzf_version}, 80x25 pty, 1200 lines\n\n")
        text = note + table(res, args.rounds, args.idle)
        print(text)
        if args.out:
            with open(args.out, "w") as f:
                f.write(text)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()

"""Asks the terminal it runs in for the modes the programs change (DECRQM)
and writes the answers to a file, one "mode state" a line; the answer to the
device attributes ends the wait. Run before and after a program: the two
files must agree."""
import os
import select
import sys
import termios
import tty

MODES = [1034, 1036, 1039, 1000, 1002, 1003, 1006, 1049, 2004, 7, 25]

fd = os.open("/dev/tty", os.O_RDWR)
saved = termios.tcgetattr(fd)
tty.setraw(fd)
try:
    os.write(fd, "".join(f"\x1b[?{m}$p" for m in MODES).encode() + b"\x1b[c")
    got = b""
    while b"c" not in got.rsplit(b"\x1b[?", 1)[-1]:
        ready, _, _ = select.select([fd], [], [], 5)
        if not ready:
            break
        got += os.read(fd, 1024)
finally:
    termios.tcsetattr(fd, termios.TCSAFLUSH, saved)
answers = {}
for part in got.decode("latin-1").split("\x1b[?")[1:]:
    if part.endswith("$y"):
        mode, state = part[:-2].split(";")
        answers[int(mode)] = state
with open(sys.argv[1], "w") as f:
    for m in MODES:
        f.write(f"{m} {answers.get(m, '-')}\n")

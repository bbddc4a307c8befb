%Computer classics
Keyboard not found. Press any key to panic.
My other computer is a slide rule.
...and then the disk drive started grinding.
êlite hackers use a magnetised needle.
Real programmers count from zero.
There are 10 kinds of people: binary and not.
Backups are for people who like happy endings.
Ctrl+Alt+Del: the three-finger salute.
[Insert witty computer remark here]
It compiled on the first try. I am suspicious.
Hard disk: a place to lose things faster.
A byte walks into a bar and orders a nibble.
CafÇ au lait powers this whole program.
Debugging: removing bugs you put in yourself.
42 is the answer, but what was the question?
Zero bugs found. Therefore zero tests written.
The floppy was full, so I wrote it on the label.
Why use a mouse when the keyboard is right there?
Out of memory. Please forget something and retry.
Artificial intelligence beats natural stupidity.
My modem dreams in 2400 baud.
Ñrger is what the compiler gives me daily.
Programmers never die, they just lose memory.
Tabs versus spaces: the eternal holy war.

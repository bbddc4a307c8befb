%Office life
Born to read mail, forced to work.
Meetings: where minutes are kept and hours lost.
The coffee machine is the real office manager.
I came, I saw, I forgot what I was doing.
...five more minutes, then I start working.
A clean desk is a sign of an unplugged PC.
Deadline? I thought you said dead line.
Please hold. Your call is important-ish.
Artificial intelligence beats natural stupidity.
Žppelkuchen on Friday, diet on Monday.
Reply all: the office's favourite weapon.
Out of memory. Please forget something and retry.
This memo was reviewed by nobody at all.
Zebra-striped spreadsheet, nobody knows why.
Caution: may contain traces of sarcasm.
Keyboard not found. Press any key to panic.
9 to 5? More like 9 to whenever it crashes.
Working from home: the cat is my supervisor.
Every printer knows when you are in a hurry.
Brevity is the soul of taglines. Also of wit.

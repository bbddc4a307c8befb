%QL Greatest Hits
I'd explain it, but the margin is too small.
My other computer is a slide rule.
Backups are for people who like happy endings.
I came, I saw, I forgot what I was doing.
Error 404: witty tagline not found.
This tagline was recycled from a better message.
Reality is fine for those who lack a modem.
If at first you fail, call it version 1.0.
Hard disk: a place to lose things faster.
The floppy was full, so I wrote it on the label.
Caution: may contain traces of sarcasm.
I reply, therefore I am.
Keyboard not found. Press any key to panic.
A clean desk is a sign of an unplugged PC.
Quoting the whole message for your convenience.
Born to read mail, forced to work.
Sent from 25 rows and 80 columns of pure love.
The best things in life are 7-bit clean.
Freshly picked on @@DATE4/ from my tag garden.
Today is @@DATE6/ and I still have no excuse.
Taglines: the fortune cookies of the modem age.
My spelling checker ate my homwork.
The mail reader made me do it.
One tagline to end them all? Nah, I have thirty.
Beep. Beep. That is all my speaker knows.
In case of fire, save the tag file first.
My modem dreams in 2400 baud.
Out of memory. Please forget something and retry.
Do not feed the taglines after midnight.
Nothing says I care like a 50-character quip.
Brevity is the soul of taglines. Also of wit.

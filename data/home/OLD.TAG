Written on a machine with a turbo button.
Remember when 640K was plenty? Me neither.
Modem noises are my favourite music.
I still have my first floppy. It is still full.
Dial-up: teaching patience since forever.
This message was lovingly sent at 300 baud.
Back in my day we had 16 colours and liked it.
My reader is older than your reader.

%Fun stuff
Why did the bit flip? It saw the other side.
My cat walked on the keyboard. This is the result.
I put the fun in dysfunctional directories.
Tagline under construction. Wear a hard hat.
The early bird gets the worm; I get the echo.
Two bytes walk into a bar. The bar is full.
I'd be a morning person if mornings were later.
My favourite key is the one that says any.
Smile! Your message is on a 16-colour screen.
I tried to be normal once. Worst two minutes ever.

%Stolen from the best
Borrowed with pride from a message far away.
Finders keepers, taggers weepers.
I only steal the good ones. This was one.

// Equals the input copy, so a run that rewrote it would not match.
old source

/// Adds.
/// @qvBuiltinFunction plus
/// @qvNargni 2
void plus();

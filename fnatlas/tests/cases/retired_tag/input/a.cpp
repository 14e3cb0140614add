/// Adds.
/// @qvBuiltin plus
void plus();

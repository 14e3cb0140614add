/*
 * Asks for two headers through __has_include without including either, then embeds data.bin as an
 * array.
 */
#if __has_include("probe.h")
/// @qvBuiltinFunction guarded
void guarded(int nlhs, class kqArray* plhs[], int nrhs, const kqArray* prhs[]) {}
#endif
#if __has_include("absent.h")
#endif
const char data[] = {
#embed "data.bin"
};

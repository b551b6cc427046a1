// A DLL for the tests of DLL calls: the same sums under both calling conventions, a function that writes
// into the text it is given, and one that counts its calls.
#include <cstdint>

extern "C" {

__declspec(dllexport) int32_t __stdcall AddStd(int32_t a, int32_t b) { return a + b; }
__declspec(dllexport) int32_t __cdecl AddC(int32_t a, int32_t b) { return a + b; }

// Overwrites the text and gives its length.
__declspec(dllexport) int32_t __stdcall Shout(char* text) {
  int32_t length = 0;
  for (; text[length] != 0; ++length)
    text[length] = text[length] >= 'a' && text[length] <= 'z' ? text[length] - 32 : text[length];
  return length;
}

__declspec(dllexport) int32_t
    __stdcall Sum15(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f, int32_t g, int32_t h,
                    int32_t i, int32_t j, int32_t k, int32_t l, int32_t m, int32_t n, int32_t o) {
  return a + b + c + d + e + f + g + h + i + j + k + l + m + n + o;
}
}

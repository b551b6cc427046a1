// The rules behind the string and number functions, as pure functions on byte texts of code page 1252.
// Positions and field numbers are 1-based as the language counts them. Everything here is linear in
// the length of its input (the output of MKSTR$ aside, which is as long as asked for).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quendra {

// --- Fields separated by a text --------------------------------------------------------------------

// Occurrences of `part` in `text`, overlapping ones included ("aa" in "aaa" is 2); 0 for an empty part.
int CountOccurrences(std::string_view text, std::string_view part);

// The n-th field (n below 1 counts as 1); empty when there are fewer fields. An empty separator is never
// found, so field 1 is the whole text.
std::string_view ExtractField(std::string_view text, std::string_view separator, int n);

// The position at which field n begins; 1 for n up to 1, 2147483647 when there are fewer fields.
int32_t FieldStartPos(std::string_view text, std::string_view separator, int n);

// SUBSTR$ with a separator: field n, counted from the end for negative n. n must not be 0.
std::string_view SubstringField(std::string_view text, int n, std::string_view separator);
// SUBSTR$ without one: character n, counted from the end for negative n. n must not be 0.
std::string_view SubstringChar(std::string_view text, int n);

// DEL$ (t, from, count), from >= 1: count characters from `from` removed.
std::string DeleteChars(std::string_view text, int from, int count);
// DEL$ (t, n, count, sep), n >= 1: `count` fields from field n removed with the separator before them.
std::string DeleteFields(std::string_view text, int n, int count, std::string_view separator);

// INS$ (ins, t, pos), pos >= 1: `insert` before position pos, appended beyond the end.
std::string InsertAt(std::string_view insert, std::string_view text, int pos);
// INS$ (ins, t, n, sep): `insert` as a new field n.
std::string InsertField(std::string_view insert, std::string_view text, int n, std::string_view separator);

// The elements of EXPLODE. Without a separator one per character; otherwise CountOccurrences + 1
// elements, filled by a scan that continues behind each occurrence (surplus elements stay empty).
std::vector<std::string> Explode(std::string_view text, std::string_view separator);

// `text` repeated `count` times; empty for count < 1. Throws std::length_error or std::bad_alloc when it
// does not fit in memory.
std::string Repeat(std::string_view text, int count);

// PWD$: the two high bits of character i toggled by those of key character 32768 - i. The key counts
// only when it is exactly 32767 characters long; characters beyond it stay as they are.
std::string Scramble(std::string_view text, std::string_view key);

// --- Numbers in bases 2 to 36 ----------------------------------------------------------------------

struct BaseParse {
  int32_t value = 0;
  bool error = false;
};
// A blank before the first digit is skipped, one after it is an error; "-" before the digits negates,
// after them ends the scan. Letters are digits of their value; the value wraps at 32 bits.
BaseParse ParseIntBase(std::string_view text, int base);

// Exactly `width` digits of the unsigned value, "*" throughout when it does not fit; without `zeros`
// leading zeros become blanks, all but the last character.
std::string FormatIntBase(uint32_t value, int base, int width, bool zeros);

// HEX$, OCT$, BIN$: no leading zeros, "0" for 0.
std::string FormatUnsigned(uint32_t value, int base);

// VAL: the trimmed text, and its integer and floating-point readings.
struct ValResult {
  std::string text;
  int32_t integer = 0;
  double number = 0;
};
ValResult Val(std::string_view text);

// --- Arithmetic ------------------------------------------------------------------------------------

// x rounded to d decimal places, halves away from zero, with exact powers of ten.
double RoundTo(double x, int decimals);

// Whether a and b, scaled by 10^d and rounded half to even, agree in their low 32 bits.
bool Nearly(double a, double b, int decimals);

// RGB: true colour r + 256 g + 65536 b with each component above 255 taken as 255; in 15-bit mode
// r + 32 g + 1024 b with components above 31 taken as 31. Negative components are left as they are.
int32_t ComposeColor(int32_t r, int32_t g, int32_t b, bool true_color);
// The channel 0 (red), 1 (green) or 2 (blue) of a colour: 8 bits in true colour, 5 bits otherwise.
int32_t ColorChannel(int32_t color, int channel, bool true_color);

// The pseudo-random generator shared by RND and the rest of the interpreter.
uint32_t NextRandom(uint32_t state);
// A draw of RND(n): the high 32 bits of state x n.
int32_t RandomBelow(uint32_t state, int32_t n);

// DOUBLE and SINGLE: the bits of a 32-bit integer read as a single-precision value and back.
double SingleFromBits(int32_t bits);
int32_t BitsOfSingle(double value);

// --- FORMAT$ ---------------------------------------------------------------------------------------

// The characters of the system's number format.
struct NumberLocale {
  char decimal = ',';
  char thousands = '.';
  std::string currency = "\x80";  // the euro sign of code page 1252
  bool currency_first = false;
};

// The first "%" item of a mask: "%", optional "-", digits, optional ".", digits and a conversion letter
// out of FEGMNBDUXP in either case. Gives its position and length, or nothing.
struct FormatItem {
  size_t position = 0;
  size_t length = 0;
  char letter = 0;  // upper case
};
std::optional<FormatItem> FindFormatItem(std::string_view mask);

// The mask with its item filled from the integer or floating-point value; nothing when the mask cannot
// be formatted (an unknown letter, a second item).
std::optional<std::string> FormatWithItem(std::string_view mask, const FormatItem& item, int32_t integer,
                                          double number, const NumberLocale& locale);

// The mask as a picture: "0", "#", ".", ",", exponents, ";" sections and quoted text.
std::string FormatPicture(std::string_view mask, double value, const NumberLocale& locale);

}  // namespace quendra

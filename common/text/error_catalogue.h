// The texts of the numbered run-time errors and warnings that both programs show alike. Each program
// decides which numbers it raises, how, and what it shows for the others.
#pragma once

#include <string_view>

namespace quendra {

// The text of a numbered error, in code page 1252; the empty text for a number not in the catalogue.
std::string_view SharedErrorText(int number);

}  // namespace quendra

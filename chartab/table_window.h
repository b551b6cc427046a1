// The window of ansi.exe: the characters 32 to 255 of code page 1252 in 14 rows of 16. A left click
// copies a character to the clipboard and shows its codes, a right click shows how to use the table.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "common/win32/window_object.h"

namespace quendra::chartab {

inline constexpr char kApplicationName[] = "ANSI Tabelle";

std::unique_ptr<WindowObject> InitTableWindow(WindowObject* parent, std::string_view title);

// The two upper-case hexadecimal digits of a byte.
std::string ByteToHex(unsigned char value);

}  // namespace quendra::chartab

// The sixteen colours of the text console, by index, as both programs show them.
#pragma once

#include <windows.h>

#include <array>

namespace quendra {

inline constexpr std::array<COLORREF, 16> kConsolePalette = {
    0x000000, 0x880000, 0x008800, 0x880088, 0x000088, 0x888800, 0x008888, 0xCCCCCC,
    0x444444, 0xFF0000, 0x00FF00, 0xFF00FF, 0x0000FF, 0xFFFF00, 0x00FFFF, 0xFFFFFF};

}  // namespace quendra

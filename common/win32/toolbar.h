// A toolbar of numbered buttons as both programs make it: button i shows image i and sends the
// command -(first command) - i. The images come from an image list, from a bitmap, or, for 0, from the
// common controls' standard strips, chosen by the size number.
#pragma once

#include <windows.h>

#include <cstdint>

namespace quendra {

constexpr int kMostToolbarButtons = 99;

struct NumberedToolbar {
  HWND parent = nullptr;
  DWORD style = 0;
  UINT id = 0;
  std::intptr_t images = 0;  // an image list, a bitmap, or 0
  int count = 0;             // at most kMostToolbarButtons are made
  int size = 0;              // button and image size for a bitmap; 1 to 3 pick a standard strip
  int first_command = 0;
};

// Whether the handle is an image list, and not a window or a bitmap.
bool IsImageList(std::intptr_t handle);

HWND CreateNumberedToolbar(const NumberedToolbar& toolbar);

}  // namespace quendra

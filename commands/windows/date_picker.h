// Date and time pickers take their values from texts in the user's short date format and as h:m:s.
#pragma once

#include <windows.h>

#include <string>

namespace quendra {

// Sets the picker's date from a text split by the separator and order of the short date format;
// nothing changes when a field is no integer or the day is 0.
void SetPickerDate(HWND picker, const std::string& text);
// Sets the picker's time from h:m:s; a field that is no integer counts as 0.
void SetPickerTime(HWND picker, const std::string& text);

}  // namespace quendra

// The key of the PASSWORD statement, which PWD$ applies. PASSWORD stores it here.
#pragma once

#include <string>

namespace quendra {

struct PasswordState {
  std::string key;  // counts only at exactly 32767 characters
};

}  // namespace quendra

// Registered messages: message numbers that a program takes over. While the mode is on, the run
// time's window procedures queue such a message for the program and answer it with its preset result.
// Nothing in the editor switches the mode on; the requests that serve it stay available.
#pragma once

#include <windows.h>

#include <cstdint>

namespace quendra::runtime {

bool registered_message_mode();
void set_registered_message_mode(bool on);
bool is_registered_message(UINT message);
// The preset result of the message; the message's number when none is preset.
LRESULT preset_result(UINT message);
void set_preset_result(UINT message, LRESULT result);
void queue_registered_message(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
// Whether a queued message waits; the program's wait takes it.
bool registered_message_pending();
// The record of the registered message that the program's last wait took.
struct RegisteredRecord {
  std::uint32_t window = 0, message = 0, wparam = 0, lparam = 0;
};
RegisteredRecord& registered_record();

void reset_registered_messages();

}  // namespace quendra::runtime

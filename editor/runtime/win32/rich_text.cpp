#include "editor/runtime/win32/rich_text.h"

#include <richedit.h>

#include "common/win32/handles.h"

namespace quendra::runtime {
namespace {

// The file's first failure, kept for the result; the control's own error may be 0 then.
struct Transfer {
  HANDLE file;
  DWORD error = 0;
};

DWORD CALLBACK read_chunk(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* got) {
  auto& transfer = *reinterpret_cast<Transfer*>(cookie);
  DWORD read = 0;
  if (!ReadFile(transfer.file, buffer, static_cast<DWORD>(wanted), &read, nullptr))
    transfer.error = GetLastError();
  *got = static_cast<LONG>(read);
  return transfer.error;
}

DWORD CALLBACK write_chunk(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* written) {
  auto& transfer = *reinterpret_cast<Transfer*>(cookie);
  DWORD wrote = 0;
  if (!WriteFile(transfer.file, buffer, static_cast<DWORD>(count), &wrote, nullptr)) {
    transfer.error = GetLastError();
  } else if (wrote != static_cast<DWORD>(count)) {
    transfer.error = ERROR_WRITE_FAULT;  // a short write loses the rest
  }
  *written = static_cast<LONG>(wrote);
  return transfer.error;
}

DWORD stream(HWND window, HANDLE opened, RichTextFormat format, UINT message, EDITSTREAMCALLBACK callback) {
  OwnedHandle file(opened);
  if (!file) return GetLastError();
  Transfer transfer{file.get()};
  EDITSTREAM editstream{reinterpret_cast<DWORD_PTR>(&transfer), 0, callback};
  const auto flags = static_cast<WPARAM>(format == RichTextFormat::Rtf ? SF_RTF : SF_TEXT);
  SendMessageA(window, message, flags, reinterpret_cast<LPARAM>(&editstream));
  DWORD error = transfer.error ? transfer.error : editstream.dwError;
  // Closing writes what the system still holds: a failure there loses it too.
  if (!CloseHandle(file.release()) && !error) error = GetLastError();
  if (!error) SendMessageA(window, EM_SETMODIFY, FALSE, 0);
  return error;
}

}  // namespace

bool is_richtext(HWND window) { return IsWindow(window) && SendMessageA(window, EM_GETOPTIONS, 0, 0) != 0; }

DWORD richtext_load(HWND window, const p_string& file, RichTextFormat format) {
  if (!is_richtext(window)) return ERROR_INVALID_PARAMETER;
  const HANDLE opened = CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  return stream(window, opened, format, EM_STREAMIN, read_chunk);
}

DWORD richtext_save(HWND window, const p_string& file, RichTextFormat format) {
  if (!is_richtext(window)) return ERROR_INVALID_PARAMETER;
  const HANDLE opened = CreateFileA(file.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  return stream(window, opened, format, EM_STREAMOUT, write_chunk);
}

}  // namespace quendra::runtime

// Rich-edit controls and files: the control's text streamed in from a file or out into one, as plain
// text or RTF. The result is 0 or the Windows error; only a transfer without an error clears the
// control's modified flag, so that a failed save still shows the document as changed.
#pragma once

#include <windows.h>

#include <cstdint>

#include "editor/runtime/p_string.h"

namespace quendra::runtime {

enum class RichTextFormat : std::int32_t { Text = 1, Rtf = 2 };

bool is_richtext(HWND window);
DWORD richtext_load(HWND window, const p_string& file, RichTextFormat format);
DWORD richtext_save(HWND window, const p_string& file, RichTextFormat format);

}  // namespace quendra::runtime

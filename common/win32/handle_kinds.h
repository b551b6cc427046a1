// What a number is as a handle, asked of the system one kind at a time. The interpreter's CLASSOF and the
// editor's run time ask about the kinds in orders of their own; each question is written here once.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace quendra::win32 {

// The window's class name, cut to `limit` characters; nothing when the handle is no window.
std::optional<std::string> WindowClassOf(HANDLE handle, int limit);
// "BitMap", "MetaFile", "DC", "MemDC" or "MetaDC" (an enhanced-metafile DC) by the GDI object type; null
// for any other handle.
const char* GdiObjectKind(HANDLE handle);
// A loaded module: its file name can be read.
bool IsModule(HANDLE handle);
// An icon or cursor: its icon information can be read (the two bitmaps it gives are deleted again).
bool IsIcon(HANDLE handle);
// An image list: its icon size can be read.
bool IsImageList(HANDLE handle);

}  // namespace quendra::win32

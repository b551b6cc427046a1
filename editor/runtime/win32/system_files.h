// The run time's files, settings and handle names on the Win32 functions. Start-up installs them.
#pragma once

#include <string>

#include "editor/runtime/areas.h"
#include "editor/runtime/file_system.h"
#include "editor/runtime/settings_store.h"

namespace quendra::runtime {

FileSystem& system_file_system();
SettingsStore& system_settings_store();
// The kind of a handle that is no object: window class, "ImageList", "BitMap", "Icon", "DC", "MemDC",
// "MetaDC", "MetaFile", "Module", or "".
std::string system_handle_kind(Address handle);

}  // namespace quendra::runtime

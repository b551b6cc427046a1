// The failure of the last file operation, pending for %IORESULT. The file channels and file functions set
// and clear it; the metafile commands clear it too. One per running program, reached through
// Call::State<FileError>().
#pragma once

#include <cstdint>

namespace quendra {

struct FileError {
  uint32_t code = 0;  // a Windows error number, or one of the channel misuse numbers; 0 for none
};

}  // namespace quendra

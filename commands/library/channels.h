// The 99 file channels of a running program. A channel binds a file name to a text side (RESET, REWRITE,
// APPEND, PRINT #, INPUT #) and a binary side (OPENRW and the byte, word, long and block operations).
// Channel operations do not stop on I/O failures: each clears the pending result first and leaves its
// own failure pending for %IORESULT.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "commands/library/file_system.h"
#include "commands/shared/file_error.h"
#include "engine/program.h"

namespace quendra {

enum class TextMode : uint8_t { Closed, Input, Output };

struct Channel {
  std::string name;
  char state = ' ';  // ' ' free, '*' bound and closed, 'R', 'W', 'A' text open, 'O' binary open
  OsFile text;
  TextMode text_mode = TextMode::Closed;
  std::string buffer;  // text read ahead; lines are cut from buffer_at
  size_t buffer_at = 0;
  bool text_end = false;  // the file has no more bytes behind the buffer
  OsFile binary;
};

// The channels of one program; the engine's PRINT # and INPUT # reach their text sides through it.
struct FileState : TextChannels {
  std::array<Channel, 100> channels;  // 1 to 99 are usable
  // The pending result: the program's shared one once the family has started (InstallChannels).
  FileError* error = &own_error;
  uint32_t search_result = 0;  // of FINDFIRST$, FINDNEXT$ and LONGNAME$
  DirSearch search;

  // Clears the pending result, as each channel and file operation does first.
  void Clear() { error->code = 0; }
  void Pending(uint32_t failure) {
    if (failure != 0) error->code = failure;
  }

  // PRINT # writes each item at once, so the file is complete at any moment; INPUT # reads a line, empty
  // past the end of the file. Failures stay pending for %IORESULT.
  bool Write(int channel, std::string_view text) override;
  std::string ReadLine(int channel) override;

 private:
  FileError own_error;
};

// Text-side operations on one channel.
uint32_t OpenText(Channel& channel, TextMode mode, FileCreation creation);
uint32_t WriteText(Channel& channel, std::string_view text);
uint32_t ReadLine(Channel& channel, std::string& line);
bool TextAtEnd(Channel& channel, uint32_t& error);
void CloseChannel(Channel& channel);

// Creates a directory and every missing parent.
bool MakeDirPath(std::string path);

}  // namespace quendra

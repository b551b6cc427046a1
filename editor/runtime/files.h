// File numbers 1 to 99 of translated programs, whole files to and from memory, and tests on files
// and folders. Failures of the file-number operations only set io_result; bad numbers and failures of
// the whole-file operations are run-time errors.
//
// The language's own file commands create and truncate in place. block_write, with which the editor
// saves documents, never truncates the only copy: it writes a file beside the target, flushes it and
// only then puts it in the target's place.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "editor/runtime/file_system.h"
#include "editor/runtime/p_string.h"

namespace quendra::runtime {

constexpr std::int32_t kFileNumbers = 100;  // 1 to 99 are usable
constexpr std::int32_t kMaxInputLine = 32767;

// io_result codes of the file-number operations; erase, make_dir and change_dir give system errors.
enum class IoResult : std::int32_t {
  Ok = 0,
  OpenForReadingFailed = 2,
  OpenForWritingFailed = 5,
  NotAssigned = 102,
  WriteFailed = 103,
  ReadFailed = 104,
};

std::int32_t io_result();

enum class FileState : char { Unassigned = 0, Closed = '*', Reading = 'R', Writing = 'W' };

enum class PrintEnd : std::int32_t { Blank = 0, Nothing = 1, LineEnd = 2 };

void file_assign(std::int32_t n, const p_string& name);
void file_reset(std::int32_t n);
void file_rewrite(std::int32_t n);
void file_close(std::int32_t n);
void file_release(std::int32_t n);
void file_print(std::int32_t n, const p_string& text, PrintEnd end, bool pad = false);
void file_input(std::int32_t n, p_string& result);
bool file_eof(std::int32_t n);
void file_erase(std::int32_t n);
FileState file_state(std::int32_t n);

// Up to count bytes from the start of the file into base + offset; returns the number read.
std::int32_t block_read(const p_string& name, void* base, std::int32_t offset, std::int32_t count);
void block_write(const p_string& name, const void* base, std::int32_t offset, std::int32_t count);

std::int32_t file_size(const p_string& name);
bool file_exists(const p_string& name);
bool dir_exists(const p_string& path);
void copy_file(const p_string& source, const p_string& target);
void make_dir(const p_string& path);
void change_dir(const p_string& path);

// Closes every open stream, so that what was written reaches its file; the names stay bound.
void close_all_files();
// Closes what is open, forgets every name and clears io_result; run-time exit and tests.
void reset_files();

}  // namespace quendra::runtime

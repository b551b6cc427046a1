// The narrow seams through which the engine reaches the outside. The Windows host implements them with
// the main window, the message pump and the Win32 profile functions; tests implement them in memory.
// Every member has a harmless default, so a host only overrides what it has.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quendra {

// Source, include, header and unit files, and the places the loader looks for them.
class SourceFiles {
 public:
  virtual ~SourceFiles() = default;
  // The whole file as bytes, or nothing when it cannot be read.
  virtual std::optional<std::string> Read(std::string_view path) = 0;
  // The include path: QND_PATH, else the settings file's entry; may be empty.
  virtual std::string IncludePath() { return {}; }
};

// The text console of the main window (or a test's transcript). Columns and rows are 1-based.
class Console {
 public:
  virtual ~Console() = default;
  virtual void Write(std::string_view text) = 0;
  virtual void NewLine() { Write("\r\n"); }
  // One line typed by the user (echoed by the console itself); nothing when input has ended.
  virtual std::optional<std::string> ReadLine() { return std::nullopt; }
  virtual void MoveCursor(int /*column*/, int /*row*/) {}
  virtual int Column() { return 1; }
  virtual int Row() { return 1; }
  // The character code shown in a cell, or 0 outside the grid.
  virtual int CharAt(int /*column*/, int /*row*/) { return 0; }
};

// What the host does between statements and when a program ends.
class EventPump {
 public:
  virtual ~EventPump() = default;
  // Handles the pending window messages; may run program procedures (window and subclass procedures).
  virtual void Pump() {}
  // Makes sure the main window exists.
  virtual void EnsureMainWindow() {}
  // Whether a print job is being built: console PRINT and INPUT are refused then.
  virtual bool Printing() { return false; }
  // Shows the information box of the built-in menu item.
  virtual void ShowAbout() {}
  // Runs on the executor's slow path, after a statement and before the next one, whether pumping is
  // due or not (FASTMODE, a subclass procedure): what the host checks at the start of a statement.
  virtual void BeforeNextStatement() {}
};

// Where reports of errors and warnings go.
class Reports {
 public:
  virtual ~Reports() = default;
  virtual void DebugOutput(std::string_view /*line*/) {}
  // TORVEL.LOG: one record of the DEBUG section, overwriting the last one.
  virtual void WriteErrorLog(std::string_view /*type*/, int /*line*/, std::string_view /*file*/,
                             int /*number*/, std::string_view /*text*/) {}
  // Appends one line to the program's own log file; false when it could not be written.
  virtual bool AppendToLog(std::string_view /*file*/, std::string_view /*line*/) { return true; }
  // The error box: caption is the message, text the statement context.
  virtual void ShowError(std::string_view /*caption*/, std::string_view /*text*/) {}
  // The warning box with OK and Cancel; true for OK.
  virtual bool ShowWarning(std::string_view /*caption*/, std::string_view /*text*/) { return true; }
};

struct LocalTime {
  int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  int day_of_week = 6;  // 0 Sunday to 6 Saturday; 1 January 2000 was a Saturday
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds of a monotonic clock; the executor pumps once per tick of it.
  virtual uint64_t Milliseconds() = 0;
  virtual LocalTime Now() { return {}; }
};

// Memory areas have 32-bit addresses, as programs store and compute with them. On Windows an address is
// the pointer; elsewhere the host maps addresses onto blocks of its own.
class Memory {
 public:
  virtual ~Memory() = default;
  // A zeroed block; 0 when there is no memory.
  virtual uint32_t Allocate(uint32_t size) = 0;
  virtual void Free(uint32_t address) = 0;
  // Grows or shrinks a block that Allocate gave, keeping its bytes and zeroing new ones; 0 on failure.
  virtual uint32_t Resize(uint32_t address, uint32_t size) = 0;
  // Host pointer to `size` bytes at `address`, or null when they do not lie in memory the host knows.
  virtual uint8_t* Bytes(uint32_t address, uint32_t size) = 0;
  // The address under which a cell of the engine (a variable, a text's bytes) can be reached, for ADDR
  // and address arguments; 0 when the host cannot hand one out.
  virtual uint32_t AddressOf(void* /*cell*/, uint32_t /*size*/) { return 0; }
};

// The set a program runs with. Null members fall back to the engine's quiet defaults.
struct Host {
  SourceFiles* files = nullptr;
  Console* console = nullptr;
  EventPump* pump = nullptr;
  Reports* reports = nullptr;
  Clock* clock = nullptr;
  Memory* memory = nullptr;
};

}  // namespace quendra

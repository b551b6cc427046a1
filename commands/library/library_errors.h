// The numbers of the messages that the function library raises beyond the engine's own.
#pragma once

namespace quendra {

enum class LibraryError : int {
  CommandLineParameterMissing = 208,
  BadDtocArgument = 202,
  BadCtodArgument = 203,
  TimerMissing = 250,
  RegexFault = 284,
  UnknownIntersectType = 293,
  BadFormatString = 296,
  CannotRead = 300,
  CannotCreate = 301,
  ReadFault = 302,
  WriteFault = 303,
  Registry = 305,
  CannotCopy = 308,
  NoFreeChannel = 310,
  FindFirstMissing = 311,
};

constexpr int Number(LibraryError error) { return static_cast<int>(error); }

}  // namespace quendra

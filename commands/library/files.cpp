// Files and directories by name: erase, copy, attributes, dates, sizes, searches, long and short names,
// disks, the directory statements, and the block transfers between memory areas and files.
#include <algorithm>
#include <cstdio>
#include <string>

#include "commands/library/channels.h"
#include "commands/library/library_families.h"
#include "common/text/strings.h"
#include "engine/call.h"

namespace quendra {

namespace {

constexpr uint32_t kNameMask = kReadOnly | kHidden | kSystem | kDirectory | kArchive;  // 55
constexpr uint32_t kAllMask = kNameMask | kVolumeLabel;                                // 63
constexpr int32_t kLargestInt = 2147483647;

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

FileState& Files(Call& call) { return call.State<FileState>(); }

// The argument "#n or file": a channel's bound name or a file name. The pending result is cleared.
std::string ReadTarget(Call& call, bool last) {
  auto& files = Files(call);
  files.Clear();
  const std::string_view rest = call.Rest();
  const size_t first = rest.find_first_not_of(" \t");
  const bool hash = first != std::string_view::npos && rest[first] == '#';
  if (hash) call.Advance(first + 1);
  const Value& value = last ? call.LastAny() : call.Any();
  const bool channel = value.IsNumber() && value.integer >= 1 && value.integer <= 99;
  if (hash && !channel) {
    call.Fail(ErrorCode::BadChannelNumber);
    return {};
  }
  return channel ? files.channels[value.integer].name : value.text();
}

std::string ReadRaw(Call& call, Delimiter delimiter) {
  Files(call).Clear();
  return call.Read(delimiter, Expect::RawText).text();
}

// A path for the directory statements: one trailing "\" goes unless the path begins with a drive.
std::string DirectoryPath(std::string path) {
  const size_t colon = path.find(':');
  if (path.size() >= 2 && colon != 1 && IsSeparator(path.back())) path.pop_back();
  return path;
}

// --- Directory statements -------------------------------------------------------------------------

void CmdChdir(Call& call) {
  const std::string path = ReadRaw(call, Delimiter::Rest);
  if (path.empty()) return;
  Files(call).Pending(ChangeDirectory(DirectoryPath(path)));
}

void CmdMkdir(Call& call) {
  const std::string path = ReadRaw(call, Delimiter::Rest);
  if (path.empty()) return;
  const std::string directory = DirectoryPath(path);
  // The plain create leaves the reason of the failure pending.
  if (!MakeDirPath(directory)) Files(call).Pending(MakeDirectory(directory));
}

void CmdRmdir(Call& call) {
  const std::string path = ReadRaw(call, Delimiter::Rest);
  if (path.empty()) return;
  Files(call).Pending(RemoveOsDirectory(DirectoryPath(path)));
}

// --- Whole files --------------------------------------------------------------------------------------

void CmdErase(Call& call) {
  const std::string name = ReadTarget(call, true);
  if (!call.Ok()) return;
  Files(call).Pending(DeleteOsFile(name));
}

void CmdCopy(Call& call) {
  const std::string source = ReadRaw(call, Delimiter::Greater);
  const std::string target = call.Read(Delimiter::Rest, Expect::RawText).text();
  if (CopyOsFile(source, target) != 0) call.Fail(ErrorCode::FileNotCopyable, source);
}

void CmdSetfattr(Call& call) {
  const std::string name = ReadTarget(call, false);
  const int32_t attributes = call.LastInt();
  if (!call.Ok()) return;
  if (!FindEntry(name, kNameMask)) return call.Fail(ErrorCode::FileNotReadable, name);
  Files(call).Pending(SetAttributes(name, static_cast<uint32_t>(attributes)));
}

void FnFileexists(Call& call) {
  const std::string name = call.LastText();
  const auto entry = FindEntry(name, kNameMask);
  call.ReturnInt(entry && (entry->attributes & kDirectory) == 0 ? 1 : 0);
}

void FnDirexists(Call& call) { call.ReturnInt(IsDirectory(call.LastText()) ? 1 : 0); }

// A size as a float, whose integer part stops at the largest 32-bit value.
void ReturnSize(Call& call, double size) {
  Value value = Value::Float(size, call.program().number_format());
  value.integer = size > kLargestInt ? kLargestInt : static_cast<int32_t>(size);
  call.Return(std::move(value));
}

void FnFilesize(Call& call) {
  const std::string name = ReadRaw(call, Delimiter::Close);
  const auto entry = FindEntry(name, kAllMask);
  if (!entry || (entry->attributes & kDirectory) != 0) {
    call.program().RaiseWarning(ErrorCode::FileNotFoundWarning, name);
    return ReturnSize(call, entry ? -2 : -1);
  }
  ReturnSize(call, static_cast<double>(entry->size));
}

// The entry of "#n or file" for GETFATTR, GETFDATE$ and GETFTIME$; error 300 when there is none.
std::optional<DirEntry> TargetEntry(Call& call) {
  const std::string name = ReadTarget(call, true);
  if (!call.Ok()) return std::nullopt;
  auto entry = FindEntry(name, kNameMask);
  if (!entry) call.Fail(ErrorCode::FileNotReadable, name);
  return entry;
}

void FnGetfattr(Call& call) {
  const auto entry = TargetEntry(call);
  call.ReturnInt(entry ? static_cast<int32_t>(entry->attributes) : 0);
}

void FnGetfdate(Call& call) {
  const auto entry = TargetEntry(call);
  if (!entry) return call.Return(std::string());
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d", entry->year, entry->month, entry->day);
  call.Return(text);
}

void FnGetftime(Call& call) {
  const auto entry = TargetEntry(call);
  if (!entry) return call.Return(std::string());
  // The stored time counts in steps of two seconds.
  char text[32];
  std::snprintf(text, sizeof text, "%.2d:%.2d:%.2d:%.2d", entry->hour, entry->minute, entry->second & ~1, 0);
  call.Return(text);
}

// --- Searches -----------------------------------------------------------------------------------------

std::string SearchName(const DirEntry& entry) {
  return (entry.attributes & kDirectory) != 0 ? "[" + entry.name + "]" : entry.name;
}

void FnFindfirst(Call& call) {
  const std::string mask = call.LastText();
  auto& files = Files(call);
  files.Clear();
  uint32_t error = 0;
  const auto entry = files.search.First(mask, kNameMask, error);
  if (!entry) {
    files.search.Close();
    files.search_result = Code(IoError::NoMoreFiles);
    return call.Return(std::string());
  }
  files.search_result = 0;
  call.Return(SearchName(*entry));
}

void FnFindnext(Call& call) {
  auto& files = Files(call);
  files.Clear();
  if (!files.search.active()) {
    call.Fail(ErrorCode::FindFirstMissing);
    files.search_result = Code(IoError::NoMoreFiles);
    return call.Return(std::string());
  }
  uint32_t error = 0;
  const auto entry = files.search.Next(error);
  if (!entry) {
    files.search.Close();
    files.search_result = Code(IoError::NoMoreFiles);
    return call.Return(std::string());
  }
  call.Return(SearchName(*entry));
}

bool PlainFileExists(const std::string& name) {
  const auto entry = FindEntry(name, kNameMask);
  return entry && (entry->attributes & kDirectory) == 0;
}

void FnFilesearch(Call& call) {
  const std::string name = call.Text();
  const std::string folders = call.LastText();
  if (PlainFileExists(name)) return call.Return(name);
  size_t start = 0;
  while (start <= folders.size()) {
    const size_t end = std::min(folders.find(';', start), folders.size());
    std::string folder = folders.substr(start, end - start);
    if (!folder.empty()) {
      if (!IsSeparator(folder.back()) && folder.back() != ':') folder += '\\';
      if (PlainFileExists(folder + name)) return call.Return(folder + name);
    }
    start = end + 1;
  }
  call.Return(std::string());
}

bool IsDrive(std::string_view component) { return component.size() == 2 && component[1] == ':'; }

void FnLongname(Call& call) {
  const std::string path = call.LastText();
  auto& files = Files(call);
  files.Clear();
  std::string prefix;
  std::string result;
  size_t start = 0;
  while (start < path.size()) {
    const size_t end = std::min(path.find('\\', start), path.size());
    const std::string component = path.substr(start, end - start);
    if (component.empty()) break;
    prefix += (prefix.empty() ? "" : "\\") + component;
    const auto entry = IsDrive(component) ? std::nullopt : FindEntry(prefix, kAllMask);
    if (entry) {
      result += entry->name + "\\";
    } else if (IsDrive(component)) {
      result += component + "\\";
    } else {
      files.search_result = Code(IoError::FileNotFound);
      return call.Return(std::string());
    }
    start = end + 1;
  }
  if (!path.empty() && path.back() != '\\' && !result.empty() && result.back() == '\\') result.pop_back();
  call.Return(std::move(result));
}

void FnShortname(Call& call) { call.Return(ShortPathName(call.LastText())); }

// Drive 1 (A) to 26 of the text's first character; 0 for the character before "A".
int DriveOf(std::string_view text) {
  return text.empty() ? -1 : static_cast<unsigned char>(UpperAsciiChar(text.front())) - '@';
}

void DiskBytes(Call& call, std::optional<uint64_t> (*query)(int)) {
  const int drive = DriveOf(call.LastText());
  const auto bytes = drive >= 1 && drive <= 26 ? query(drive) : std::nullopt;
  ReturnSize(call, bytes ? static_cast<double>(*bytes) : -1.0);
}

void FnDisksize(Call& call) { DiskBytes(call, DiskSize); }
void FnDiskfree(Call& call) { DiskBytes(call, DiskFree); }

void FnGetdir(Call& call) {
  const int drive = DriveOf(call.LastText());
  call.Return(CurrentDirectory(drive >= 1 && drive <= 26 ? drive : 0));
}

// --- Blocks between memory areas and files ------------------------------------------------------------

struct Area {
  uint32_t address = 0;
  int32_t size = 0;
  bool found = false;
};

// The memory area named in the raw text up to the next comma: error 121 when it is no "#" name.
Area ReadArea(Call& call) {
  const std::string_view rest = call.Rest();
  size_t comma = rest.find(',');
  if (comma == std::string_view::npos) comma = rest.size();
  const std::string name = UpperUmlaut(Trim(rest.substr(0, comma)));
  call.Advance(std::min(comma + 1, rest.size()));
  if (name.empty() || name.back() != '#') {
    call.Fail(ErrorCode::AreaVariableExpected);
    return {};
  }
  const Value value = call.Evaluate(name, Expect::Object);
  if (!call.Ok()) return {};
  return {static_cast<uint32_t>(value.integer), value.area_size, true};
}

// The area's bytes from `offset`, or null after error 207 (negative values, or beyond the area).
uint8_t* AreaBytes(Call& call, const Area& area, int32_t offset, int32_t count) {
  if (offset < 0 || count < 0 || int64_t{offset} + count > area.size) {
    call.Fail(ErrorCode::AreaLimitExceeded);
    return nullptr;
  }
  if (count == 0) return nullptr;
  uint8_t* bytes =
      call.program().memory().Bytes(area.address + static_cast<uint32_t>(offset), uint32_t(count));
  if (!bytes) call.Fail(ErrorCode::AreaNotDimensioned);
  return bytes;
}

// Reads the target of a block transfer: a channel number (its binary side) or a file name.
struct BlockTarget {
  Channel* channel = nullptr;
  std::string name;
};

BlockTarget ReadBlockTarget(Call& call) {
  auto& files = Files(call);
  files.Clear();
  const std::string_view rest = call.Rest();
  const size_t first = rest.find_first_not_of(" \t");
  if (first != std::string_view::npos && rest[first] == '#') call.Advance(first + 1);
  const Value& value = call.Any();
  if (value.IsNumber() && value.integer >= 1 && value.integer <= 99)
    return {&files.channels[value.integer], {}};
  return {nullptr, value.text()};
}

void CmdBlockwrite(Call& call) {
  const BlockTarget target = ReadBlockTarget(call);
  const Area area = ReadArea(call);
  const int32_t offset = call.Int();
  const int32_t count = call.LastInt();
  if (!area.found) return;
  const uint8_t* bytes = AreaBytes(call, area, offset, count);
  if (!call.Ok()) return;
  if (target.channel) {
    const uint32_t error = target.channel->binary.is_open()
                               ? target.channel->binary.Write(bytes, size_t(count))
                               : Code(IoError::NotOpen);
    return Files(call).Pending(error);
  }
  OsFile file;
  if (file.Open(target.name, FileAccess::ReadWrite, FileCreation::CreateOrTruncate) != 0) {
    return call.Fail(ErrorCode::FileNotCreatable, target.name);
  }
  if (count > 0 && file.Write(bytes, size_t(count)) != 0) call.Fail(ErrorCode::WriteFault, target.name);
}

void FnBlockread(Call& call) {
  const BlockTarget source = ReadBlockTarget(call);
  const Area area = ReadArea(call);
  const int32_t offset = call.Int();
  const int32_t count = call.LastInt();
  if (!area.found) return call.ReturnInt(0);
  uint8_t* bytes = AreaBytes(call, area, offset, count);
  if (!call.Ok()) return call.ReturnInt(0);
  size_t read = 0;
  if (source.channel) {
    uint32_t error = Code(IoError::NotOpen);
    if (source.channel->binary.is_open() && count > 0)
      error = source.channel->binary.Read(bytes, size_t(count), read);
    if (source.channel->binary.is_open() && count == 0) error = 0;
    Files(call).Pending(error);
    return call.ReturnInt(static_cast<int32_t>(read));
  }
  OsFile file;
  if (file.Open(source.name, FileAccess::Read, FileCreation::OpenExisting) != 0) {
    call.Fail(ErrorCode::FileNotReadable, source.name);
    return call.ReturnInt(0);
  }
  // Short reads are normal near the end of a file: read until the count is met or nothing comes.
  while (read < size_t(count)) {
    size_t got = 0;
    if (file.Read(bytes + read, size_t(count) - read, got) != 0) {
      call.Fail(ErrorCode::ReadFault, source.name);
      break;
    }
    if (got == 0) break;
    read += got;
  }
  call.ReturnInt(static_cast<int32_t>(read));
}

void CmdReadtext(Call& call) {
  const Area area = ReadArea(call);
  const std::string name = call.Read(Delimiter::Rest, Expect::RawText).text();
  if (!area.found) return;
  Channel channel;
  channel.name = name;
  if (OpenText(channel, TextMode::Input, FileCreation::OpenExisting) != 0) {
    return call.Fail(ErrorCode::FileNotReadable, name);
  }
  uint8_t* bytes = area.address != 0 && area.size > 0
                       ? call.program().memory().Bytes(area.address, static_cast<uint32_t>(area.size))
                       : nullptr;
  if (!bytes) return call.Fail(ErrorCode::AreaNotDimensioned);
  size_t length = 0;
  bytes[0] = 0;
  std::string line;
  uint32_t error = 0;
  while (!TextAtEnd(channel, error)) {
    ReadLine(channel, line);
    line.resize(std::min<size_t>(line.size(), 32767));
    if (static_cast<int64_t>(line.size() + length) >= int64_t{area.size} - 3) {
      call.program().RaiseWarning(ErrorCode::TextDoesNotFit);
      break;
    }
    std::copy(line.begin(), line.end(), bytes + length);
    length += line.size();
    bytes[length++] = '\r';
    bytes[length++] = '\n';
    bytes[length] = 0;
  }
}

constexpr Statement kStatements[] = {
    {"ERASE", CmdErase},           {"SETFATTR", CmdSetfattr}, {"COPY", CmdCopy},
    {"CHDIR", CmdChdir},           {"MKDIR", CmdMkdir},       {"RMDIR", CmdRmdir},
    {"BLOCKWRITE", CmdBlockwrite}, {"READTEXT", CmdReadtext},
};

constexpr Function kFunctions[] = {
    {"FILEEXISTS", FnFileexists}, {"DIREXISTS", FnDirexists},  {"FILESEARCH$", FnFilesearch},
    {"FINDFIRST$", FnFindfirst},  {"FINDNEXT$", FnFindnext},   {"FILESIZE", FnFilesize},
    {"GETFATTR", FnGetfattr},     {"GETFDATE$", FnGetfdate},   {"GETFTIME$", FnGetftime},
    {"LONGNAME$", FnLongname},    {"SHORTNAME$", FnShortname}, {"DISKSIZE", FnDisksize},
    {"DISKFREE", FnDiskfree},     {"GETDIR$", FnGetdir},       {"BLOCKREAD", FnBlockread},
};

}  // namespace

extern const Family kFileFamily{.name = "files", .statements = kStatements, .functions = kFunctions};

}  // namespace quendra

// File channels: binding, opening and closing, the text side read through a buffer and written item by
// item, and the binary side's byte, word, long and character operations.
#include "commands/library/channels.h"

#include <algorithm>

#include "commands/library/library_families.h"
#include "common/text/strings.h"
#include "engine/call.h"

namespace quendra {

namespace {

constexpr int kLastChannel = 99;

bool ValidChannel(int number) { return number >= 1 && number <= kLastChannel; }

}  // namespace

bool FileState::Write(int channel, std::string_view text) {
  Clear();
  if (!ValidChannel(channel)) return false;
  const uint32_t error = WriteText(channels[channel], text);
  Pending(error);
  return error == 0;
}

std::string FileState::ReadLine(int channel) {
  Clear();
  std::string line;
  if (ValidChannel(channel)) Pending(quendra::ReadLine(channels[channel], line));
  return line;
}

namespace {

// --- Arguments ----------------------------------------------------------------------------------------

// Drops a leading "#" of the channel argument.
void SkipHash(Call& call) {
  const std::string_view rest = call.Rest();
  const size_t first = rest.find_first_not_of(" \t");
  if (first != std::string_view::npos && rest[first] == '#') call.Advance(first + 1);
}

// The channel of the next argument (the last one when `last`), with the pending result cleared; null after
// error 210.
Channel* ReadChannel(Call& call, bool last) {
  SkipHash(call);
  const int number = last ? call.LastInt() : call.Int();
  auto& files = call.State<FileState>();
  files.Clear();
  if (!ValidChannel(number)) {
    call.Fail(ErrorCode::BadChannelNumber);
    return nullptr;
  }
  return &files.channels[number];
}

void Pending(Call& call, uint32_t error) { call.State<FileState>().Pending(error); }

// --- Binding, opening, closing ------------------------------------------------------------------------

void Bind(Channel& channel, std::string name) {
  channel.state = name.empty() ? ' ' : '*';
  channel.name = std::move(name);
}

void CmdAssign(Call& call) {
  Channel* channel = ReadChannel(call, false);
  if (!channel) return;
  Bind(*channel, call.Read(Delimiter::Rest, Expect::RawText).text());
}

void OpenTextSide(Call& call, TextMode mode, FileCreation creation, char state) {
  Channel* channel = ReadChannel(call, true);
  if (!channel) return;
  channel->state = state;
  uint32_t error = OpenText(*channel, mode, creation);
  if (error == 0 && state == 'A') error = channel->text.SeekToEnd();
  Pending(call, error);
}

void CmdReset(Call& call) { OpenTextSide(call, TextMode::Input, FileCreation::OpenExisting, 'R'); }
void CmdRewrite(Call& call) { OpenTextSide(call, TextMode::Output, FileCreation::CreateOrTruncate, 'W'); }
void CmdAppend(Call& call) { OpenTextSide(call, TextMode::Output, FileCreation::OpenExisting, 'A'); }

void CmdOpenrw(Call& call) {
  Channel* channel = ReadChannel(call, true);
  if (!channel) return;
  channel->state = 'O';
  const uint8_t mode = call.program().options().file_mode;
  const FileAccess access = mode <= 2 ? static_cast<FileAccess>(mode) : FileAccess::ReadWrite;
  uint32_t error = channel->binary.Open(channel->name, access, FileCreation::OpenExisting);
  // Only a missing file is created: any other failure leaves the file as it is.
  if (error == Code(IoError::FileNotFound)) {
    error = channel->binary.Open(channel->name, FileAccess::ReadWrite, FileCreation::CreateOrTruncate);
  }
  Pending(call, error);
}

void CmdClose(Call& call) {
  Channel* channel = ReadChannel(call, true);
  if (!channel) return;
  if (channel->state == 'O') channel->binary.Close();
  if (channel->state == 'R' || channel->state == 'W' || channel->state == 'A') {
    channel->text.Close();
    channel->text_mode = TextMode::Closed;
  }
  channel->state = '*';
}

void CmdRename(Call& call) {
  Channel* channel = ReadChannel(call, false);
  if (!channel) return;
  std::string name = call.LastText();
  const uint32_t error = RenameOsFile(channel->name, name);
  // Bound to the new name only when the file has it: otherwise a later REWRITE would hit another file.
  if (error == 0) channel->name = std::move(name);
  Pending(call, error);
}

// --- The binary side ----------------------------------------------------------------------------------

void WriteBytes(Call& call, Channel& channel, const void* bytes, size_t size) {
  Pending(call, channel.binary.is_open() ? channel.binary.Write(bytes, size) : Code(IoError::NotOpen));
}

void PutLittleEndian(Call& call, int width) {
  Channel* channel = ReadChannel(call, false);
  if (!channel) return;
  const auto value = static_cast<uint32_t>(call.LastInt());
  const unsigned char bytes[4] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                                  static_cast<unsigned char>(value >> 16),
                                  static_cast<unsigned char>(value >> 24)};
  WriteBytes(call, *channel, bytes, static_cast<size_t>(width));
}

void CmdPutbyte(Call& call) { PutLittleEndian(call, 1); }
void CmdPutword(Call& call) { PutLittleEndian(call, 2); }
void CmdPutlong(Call& call) { PutLittleEndian(call, 4); }

void CmdPutchar(Call& call) {
  Channel* channel = ReadChannel(call, false);
  if (!channel) return;
  const std::string text = call.LastText();
  WriteBytes(call, *channel, text.data(), text.size());
}

void CmdSeek(Call& call) {
  Channel* channel = ReadChannel(call, false);
  if (!channel) return;
  const int32_t position = call.LastInt();
  Pending(call, channel->binary.is_open() ? channel->binary.Seek(position) : Code(IoError::NotOpen));
}

// Reads up to `size` bytes of the binary side; a shortfall is pending.
size_t ReadBytes(Call& call, Channel& channel, void* bytes, size_t size) {
  if (!channel.binary.is_open()) {
    Pending(call, Code(IoError::NotOpen));
    return 0;
  }
  size_t read = 0;
  uint32_t error = channel.binary.Read(bytes, size, read);
  if (error == 0 && read < size) error = Code(IoError::ReadBeyondEnd);
  Pending(call, error);
  return read;
}

// Bytes beyond the end of the file read as 0.
uint32_t GetLittleEndian(Call& call, int width) {
  Channel* channel = ReadChannel(call, true);
  unsigned char bytes[4] = {};
  if (channel) ReadBytes(call, *channel, bytes, static_cast<size_t>(width));
  return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
}

void FnGetbyte(Call& call) { call.ReturnInt(static_cast<int32_t>(GetLittleEndian(call, 1))); }
void FnGetword(Call& call) { call.ReturnInt(static_cast<int32_t>(GetLittleEndian(call, 2))); }
void FnGetlong(Call& call) { call.ReturnInt(static_cast<int32_t>(GetLittleEndian(call, 4))); }

void FnGetchar(Call& call) {
  Channel* channel = ReadChannel(call, false);
  const int32_t count = call.LastInt();
  std::string text;
  if (channel && count > 0) {
    // No more than the file holds behind the position, so a wild count allocates nothing.
    const int64_t left = channel->binary.Size() - channel->binary.Position();
    text.resize(static_cast<size_t>(std::clamp<int64_t>(left, 0, count)));
    text.resize(ReadBytes(call, *channel, text.data(), text.size()));
    if (text.size() < static_cast<size_t>(count)) Pending(call, Code(IoError::ReadBeyondEnd));
  }
  call.Return(std::move(text));
}

void FnFilepos(Call& call) {
  Channel* channel = ReadChannel(call, true);
  if (channel && !channel->binary.is_open()) Pending(call, Code(IoError::NotOpen));
  call.ReturnInt(channel && channel->binary.is_open() ? static_cast<int32_t>(channel->binary.Position()) : 0);
}

void FnGetfilesize(Call& call) {
  Channel* channel = ReadChannel(call, true);
  if (channel && !channel->binary.is_open()) Pending(call, Code(IoError::NotOpen));
  call.ReturnInt(channel && channel->binary.is_open() ? static_cast<int32_t>(channel->binary.Size()) : 0);
}

void FnEof(Call& call) {
  Channel* channel = ReadChannel(call, true);
  if (!channel) return call.ReturnInt(1);
  if (channel->state == 'O') {
    const bool open = channel->binary.is_open();
    if (!open) Pending(call, Code(IoError::NotOpen));
    return call.ReturnInt(!open || channel->binary.Position() >= channel->binary.Size() ? 1 : 0);
  }
  uint32_t error = 0;
  const bool end = TextAtEnd(*channel, error);
  Pending(call, error);
  call.ReturnInt(end ? 1 : 0);
}

// --- Names and states ---------------------------------------------------------------------------------

void FnAssign(Call& call) {
  std::string name = call.LastText();
  auto& files = call.State<FileState>();
  files.Clear();
  for (int number = 1; number <= kLastChannel; ++number) {
    Channel& channel = files.channels[number];
    if (channel.state != ' ') continue;
    if (!Trim(name).empty()) Bind(channel, std::move(name));
    return call.ReturnInt(number);
  }
  call.Fail(ErrorCode::NoFreeChannel, name);
  call.ReturnInt(0);
}

void FnFilename(Call& call) {
  Channel* channel = ReadChannel(call, true);
  call.Return(channel ? channel->name : std::string());
}

void FnFilestatus(Call& call) {
  Channel* channel = ReadChannel(call, true);
  call.Return(std::string(1, channel ? channel->state : ' '));
}

// %IORESULT: the pending result with the search's, both cleared by reading.
void SysIoresult(Call& call) {
  auto& files = call.State<FileState>();
  const uint32_t result = files.error->code | files.search_result;
  files.error->code = 0;
  files.search_result = 0;
  call.Return(std::to_string(result));
}

void InstallChannels(Program& program) {
  FileState& files = program.State<FileState>();
  files.error = &program.State<FileError>();
  program.set_channels(&files);
}

void CloseAll(Program& program) {
  for (Channel& channel : program.State<FileState>().channels) CloseChannel(channel);
}

constexpr Statement kStatements[] = {
    {"ASSIGN", CmdAssign},   {"RESET", CmdReset},     {"REWRITE", CmdRewrite}, {"APPEND", CmdAppend},
    {"OPENRW", CmdOpenrw},   {"CLOSE", CmdClose},     {"CLOSERW", CmdClose},   {"PUTBYTE", CmdPutbyte},
    {"PUTWORD", CmdPutword}, {"PUTLONG", CmdPutlong}, {"PUTCHAR", CmdPutchar}, {"SEEK", CmdSeek},
    {"RENAME", CmdRename},
};

constexpr Function kFunctions[] = {
    {"ASSIGN", FnAssign},    {"FILENAME$", FnFilename}, {"FILESTATUS$", FnFilestatus},
    {"GETBYTE", FnGetbyte},  {"GETWORD", FnGetword},    {"GETLONG", FnGetlong},
    {"GETCHAR$", FnGetchar}, {"FILEPOS", FnFilepos},    {"GETFILESIZE", FnGetfilesize},
    {"EOF", FnEof},
};

constexpr SystemVariable kVariables[] = {
    {"%IORESULT", SysIoresult},
};

}  // namespace

extern const Family kChannelFamily{.name = "channels",
                                   .statements = kStatements,
                                   .functions = kFunctions,
                                   .variables = kVariables,
                                   .start = InstallChannels,
                                   .end = CloseAll};

}  // namespace quendra

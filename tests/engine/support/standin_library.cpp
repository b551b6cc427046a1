// Stand-ins for a few functions and file statements of the library families, so that the engine's
// tests and speed measurements can run programs that use them before those families exist. They do
// only what those programs need; the real families replace them in the interpreter.
#include "tests/engine/support/standin_library.h"

#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "common/text/strings.h"
#include "engine/call.h"
#include "engine/program.h"
#include "engine/registry/registry.h"

namespace quendra::testing {
namespace {

struct Channels : TextChannels {
  std::map<int, std::string> names;
  std::map<int, std::unique_ptr<std::ofstream>> open;
  bool Write(int channel, std::string_view text) override {
    const auto found = open.find(channel);
    if (found == open.end()) return false;
    *found->second << text;
    return true;
  }
  std::string ReadLine(int) override { return {}; }
};

Channels& State(Call& call) {
  Channels& channels = call.State<Channels>();
  call.program().set_channels(&channels);
  return channels;
}

int ChannelNumber(Call& call, bool last) {
  std::string_view rest = Trim(call.Rest());
  if (rest.starts_with('#')) call.Advance(static_cast<size_t>(rest.data() - call.Rest().data()) + 1);
  return last ? call.LastInt() : call.Int();
}

void CmdAssign(Call& call) {
  const int channel = ChannelNumber(call, false);
  State(call).names[channel] = call.LastText();
}
void CmdRewrite(Call& call) {
  Channels& channels = State(call);
  const int channel = ChannelNumber(call, true);
  channels.open[channel] = std::make_unique<std::ofstream>(channels.names[channel], std::ios::binary);
}
void CmdClose(Call& call) { State(call).open.erase(ChannelNumber(call, true)); }

void FnChr(Call& call) { call.Return(std::string(1, static_cast<char>(call.LastInt()))); }
void FnOrd(Call& call) {
  const std::string text = call.LastText();
  call.ReturnInt(text.empty() ? 0 : static_cast<unsigned char>(text[0]));
}
void FnLen(Call& call) { call.ReturnInt(static_cast<int32_t>(call.LastAny().text().size())); }
void FnUpper(Call& call) { call.Return(UpperAnsi(call.LastText())); }
void FnMid(Call& call) {
  const std::string text = call.Text();
  const int32_t from = call.Int();
  const int32_t count = call.LastInt();
  if (from < 1 || static_cast<size_t>(from) > text.size() || count <= 0) return call.Return(std::string());
  call.Return(text.substr(static_cast<size_t>(from - 1), static_cast<size_t>(count)));
}
void FnInStr(Call& call) {
  const std::string part = call.Text();
  const std::string text = call.LastText();
  const size_t at = part.empty() ? std::string::npos : text.find(part);
  call.ReturnInt(at == std::string::npos ? 0 : static_cast<int32_t>(at + 1));
}

// CREATE(kind, ...) gives its kind and its other arguments, joined by blanks.
void FnCreate(Call& call) {
  std::string made = call.Text();
  while (call.More()) made.append(" ").append(call.Any().text());
  if (call.HasArguments()) made.append(" ").append(call.LastAny().text());
  call.Return(made);
}

constexpr Statement kStatements[] = {{"ASSIGN", CmdAssign}, {"REWRITE", CmdRewrite}, {"CLOSE", CmdClose}};
constexpr Function kFunctions[] = {{"CHR$", FnChr},     {"ORD", FnOrd},  {"LEN", FnLen},
                                   {"UPPER$", FnUpper}, {"MID$", FnMid}, {"INSTR", FnInStr},
                                   {"CREATE", FnCreate}};
constexpr std::string_view kKindsInName[] = {"BUTTON", "FONT"};
constexpr JoinedSubcommands kJoined[] = {{"CREATE", kKindsInName}};

}  // namespace

extern const Family kStandInFamily{
    .name = "stand-ins", .statements = kStatements, .functions = kFunctions, .joined = kJoined};

}  // namespace quendra::testing

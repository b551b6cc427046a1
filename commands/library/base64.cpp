// Base64 and the conversions between the ANSI and the OEM code page.
#include "commands/library/base64_rules.h"
#include "commands/library/library_families.h"
#include "commands/library/platform.h"
#include "engine/call.h"

namespace quendra {

namespace {

void FnEncode64(Call& call) { call.Return(Base64Encode(call.LastText())); }

void FnDecode64(Call& call) {
  auto bytes = Base64Decode(call.LastText());
  if (!bytes) {
    call.Fail(ErrorCode::BadFunctionValue);
    return call.Return(std::string());
  }
  call.Return(std::move(*bytes));
}

void FnAnsiToOem(Call& call) { call.Return(AnsiToOemText(call.LastText())); }
void FnOemToAnsi(Call& call) { call.Return(OemToAnsiText(call.LastText())); }

constexpr Function kFunctions[] = {
    {"ENCODE64", FnEncode64},
    {"DECODE64", FnDecode64},
    {"ANSITOOEM$", FnAnsiToOem},
    {"OEMTOANSI$", FnOemToAnsi},
};

}  // namespace

extern const Family kBase64Family{.name = "base64", .functions = kFunctions};

}  // namespace quendra

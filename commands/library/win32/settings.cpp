// WRITEINI and READINI$: INI files, or the registry when the file name begins with "HKEY_". The file name
// then names the root, the section the subkey path and the key the value.
#include "common/win32/settings.h"

#include <windows.h>

#include <string>

#include "commands/library/library_families.h"
#include "commands/library/text_rules.h"
#include "common/text/ansi_literal.h"
#include "common/text/numbers.h"
#include "common/text/strings.h"
#include "engine/call.h"

namespace quendra {

namespace {

using win32::SettingStatus;

// Registry parts longer than this were cut by the system's fixed buffers; they are refused instead.
constexpr size_t kRegistryLimit = 255;
// A text value is read into 257 bytes: longer ones count as not found.
constexpr size_t kRegistryReadLimit = 257;

// The profile functions open no file by a longer name (and some systems fail hard on one): such a file is
// one that cannot be read or written.
constexpr size_t kIniNameLimit = MAX_PATH - 1;

enum class Store { Ini, Text, Expand, Number };

struct Target {
  Store store = Store::Ini;
  HKEY root = nullptr;
  bool bad_root = false;
};

Target Classify(const std::string& file) {
  struct Prefix {
    std::string_view text;
    Store store;
  };
  // Longest first: "HKEY_" would also take the other two.
  for (const Prefix& prefix : {Prefix{"HKEY_DW_", Store::Number}, Prefix{"HKEY_EXP_", Store::Expand},
                               Prefix{"HKEY_", Store::Text}}) {
    if (!StartsWithUpper(file, prefix.text)) continue;
    const char digit = file.size() > prefix.text.size() ? file[prefix.text.size()] : '\0';
    const HKEY root = win32::RegistryRoot(digit);
    return {prefix.store, root, root == nullptr};
  }
  return {};
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string CreateFailed(const std::string& subkey) {
  return "RegCreateKeyEx scheiterte für "_ansi + Quoted(subkey) + ".";
}
std::string SetFailed(const std::string& subkey, const std::string& name) {
  return "RegSetValueEX scheiterte für "_ansi + Quoted(subkey) + " : " + Quoted(name) + ".";
}
std::string OpenFailed(const std::string& subkey) {
  return "RegOpenkeyEx scheiterte für "_ansi + Quoted(subkey) + ".";
}
std::string NotFound(const std::string& subkey, const std::string& name) {
  return Quoted(name) + " nicht in " + Quoted(subkey) + " gefunden.";
}

void RegistryWarning(Call& call, const std::string& text) {
  call.program().RaiseWarning(ErrorCode::Registry, text);
}

void BadRoot(Call& call, const std::string& file) { RegistryWarning(call, "Ungültiger HKEY: "_ansi + file); }

void WriteRegistry(Call& call, const Target& target, const std::string& subkey, const std::string& name,
                   const Value& value) {
  const std::string text = value.text();
  if (subkey.size() > kRegistryLimit || name.size() > kRegistryLimit ||
      (target.store != Store::Number && text.size() > kRegistryLimit)) {
    return RegistryWarning(call, SetFailed(subkey, name));
  }
  const SettingStatus status =
      target.store == Store::Number
          ? win32::WriteRegistryNumber(target.root, subkey, name, static_cast<DWORD>(value.integer))
          : win32::WriteRegistryText(target.root, subkey, name, text,
                                     target.store == Store::Expand ? REG_EXPAND_SZ : REG_SZ,
                                     win32::TextEnd::kBare);
  if (status == SettingStatus::kKeyFailed) RegistryWarning(call, CreateFailed(subkey));
  if (status == SettingStatus::kValueFailed) RegistryWarning(call, SetFailed(subkey, name));
}

void CmdWriteini(Call& call) {
  const std::string file = call.Read(Delimiter::Comma, Expect::RawText).text();
  const std::string section = call.Any().text();
  const std::string key = call.Read(Delimiter::Equals).text();
  const Value value = call.LastAny();
  if (!call.Ok()) return;
  const Target target = Classify(file);
  if (target.bad_root) return BadRoot(call, file);
  if (target.store != Store::Ini) return WriteRegistry(call, target, section, key, value);
  // A line break would cut the value and start keys or sections of its own: nothing is written.
  if (file.size() > kIniNameLimit ||
      win32::WriteProfileText(file, section, key, value.text()) != SettingStatus::kOk) {
    call.program().RaiseWarning(ErrorCode::WriteFault, file);
  }
}

std::string ReadRegistry(Call& call, const Target& target, const std::string& subkey,
                         const std::string& name) {
  if (target.store == Store::Number) {
    const win32::RegistryNumber number = win32::ReadRegistryNumber(target.root, subkey, name);
    if (number.status == SettingStatus::kKeyFailed) RegistryWarning(call, OpenFailed(subkey));
    if (number.status == SettingStatus::kValueFailed) RegistryWarning(call, NotFound(subkey, name));
    return FormatInteger(static_cast<int32_t>(number.value));
  }
  const win32::RegistryText value = win32::ReadRegistryText(target.root, subkey, name);
  if (value.status == SettingStatus::kKeyFailed) {
    RegistryWarning(call, OpenFailed(subkey));
    return {};
  }
  if (value.status != SettingStatus::kOk || value.text.size() >= kRegistryReadLimit) {
    RegistryWarning(call, NotFound(subkey, name));
    return {};
  }
  // Expandable values come back as stored, with their %NAME% unexpanded.
  return value.text;
}

void FnReadini(Call& call) {
  const std::string file = call.Read(Delimiter::Comma, Expect::RawText).text();
  const std::string section = call.Any().text();
  const std::string key = call.LastAny().text();
  if (!call.Ok()) return call.Return(std::string());
  const Target target = Classify(file);
  if (target.bad_root) {
    BadRoot(call, file);
    return call.Return(std::string());
  }
  if (target.store == Store::Ini && file.size() > kIniNameLimit) return call.Return(std::string());
  const std::string text = target.store == Store::Ini ? win32::ReadProfileText(file, section, key)
                                                      : ReadRegistry(call, target, section, key);
  call.Return(std::string(TrimControl(text)));
}

constexpr Statement kStatements[] = {
    {"WRITEINI", CmdWriteini, Effect::Windows},
};

constexpr Function kFunctions[] = {
    {"READINI$", FnReadini, Effect::Windows},
};

}  // namespace

extern const Family kSettingsFamily{.name = "settings", .statements = kStatements, .functions = kFunctions};

}  // namespace quendra

// Calls into DLLs: EXTERNAL loads, calls by name and unloads; CALL calls an address; IMPORTFUNC and IMPORTDLL
// enter names that programs then call like built-in functions; USEDLL keeps one DLL until the program ends.
// Every call passes up to 15 32-bit arguments; a quoted literal passes the address of a copy that lives
// until the call has returned.
#include "commands/library/dll_calls.h"

#include <windows.h>

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "commands/library/library_families.h"
#include "commands/shared/item_list.h"
#include "common/text/ansi_literal.h"
#include "common/text/strings.h"
#include "common/win32/dll_call.h"
#include "common/win32/handles.h"
#include "engine/call.h"

namespace quendra {

namespace {

constexpr size_t kMaxArguments = 15;

struct DllState {
  HMODULE kept = nullptr;                              // USEDLL's module
  std::unordered_map<std::string, const void*> names;  // imported functions by upper-cased name
};

// The arguments of one call: each call has its own, as imported calls nest.
struct Arguments {
  std::array<uint32_t, kMaxArguments> values{};
  std::array<std::string, kMaxArguments> copies;  // quoted literals, passed by address
  size_t count = 0;                               // as read, also beyond the slots
};

// Reads every remaining argument up to the closing bracket.
Arguments ReadArguments(Call& call) {
  Arguments arguments;
  while (call.HasArguments()) {
    const std::string_view rest = Trim(call.Rest());
    if (rest.starts_with(')')) break;
    const bool more = call.More();
    const Value& value = more ? call.Any() : call.LastAny();
    if (arguments.count < kMaxArguments) {
      const size_t slot = arguments.count;
      if (call.LastWasLiteral()) {
        arguments.copies[slot] = value.text();
        arguments.values[slot] =
            static_cast<uint32_t>(reinterpret_cast<uintptr_t>(arguments.copies[slot].c_str()));
      } else {
        arguments.values[slot] = static_cast<uint32_t>(value.integer);
      }
    }
    ++arguments.count;
    if (!more) break;
  }
  return arguments;
}

// CallExternalProc: the calling convention decides only what too many arguments do, as one routine serves
// both and puts the stack back afterwards.
uint32_t CallExternal(Call& call, const void* address, const Arguments& arguments) {
  const std::string& convention = call.program().options().call_conv;
  const bool stdcall = convention == "STDCALL";
  if (!stdcall && convention != "CDECL") {
    call.Fail(ErrorCode::UnknownCallingConvention, convention);
    return 0;
  }
  if (arguments.count > kMaxArguments) {
    if (stdcall) {
      MessageBoxA(nullptr, "Mehr als 15 Parameter!", "Fehler", MB_ICONINFORMATION);
    } else {
      call.Fail(ErrorCode::BadParameterNumber);
    }
    return 0;
  }
  return win32::CallAddress(address, std::span(arguments.values.data(), arguments.count));
}

void ReturnResult(Call& call, uint32_t result) { call.ReturnInt(static_cast<int32_t>(result)); }

const void* Entry(HMODULE module, const std::string& name) {
  return reinterpret_cast<const void*>(GetProcAddress(module, name.c_str()));
}

// EXTERNAL and DEF functions with a DLL body: the DLL is loaded for one call and unloaded again (also
// when the function is missing). The arguments are read only once the function was found.
template <typename ReadGiven>
void CallLoadedOnce(Call& call, const std::string& file, const std::string& name, ReadGiven read_given) {
  const OwnedModule module(LoadLibraryA(file.c_str()));
  if (!module) {
    call.Fail(ErrorCode::DllLoadFailed, file);
    return ReturnResult(call, 0);
  }
  const void* entry = Entry(module.get(), name);
  if (!entry) {
    call.Fail(ErrorCode::DllFunctionMissing, name);
    return ReturnResult(call, 0);
  }
  const Arguments arguments = read_given();
  ReturnResult(call, CallExternal(call, entry, arguments));
}

void FnExternal(Call& call) {
  const std::string file = call.Text();
  const bool more = call.More();
  const std::string name = more ? call.Text() : call.LastText();
  CallLoadedOnce(call, file, name, [&] { return more ? ReadArguments(call) : Arguments{}; });
}

void FnCall(Call& call) {
  const bool more = call.More();
  const auto address = static_cast<uintptr_t>(static_cast<uint32_t>(more ? call.Int() : call.LastInt()));
  const Arguments arguments = more ? ReadArguments(call) : Arguments{};
  if (address == 0) return ReturnResult(call, 0);
  ReturnResult(call, CallExternal(call, reinterpret_cast<const void*>(address), arguments));
}

void FnImportfunc(Call& call) {
  const auto module = reinterpret_cast<HMODULE>(static_cast<uintptr_t>(static_cast<uint32_t>(call.Int())));
  const std::string name = call.Text();
  const std::string alias = call.LastText();
  const void* entry = module ? Entry(module, name) : nullptr;
  if (!entry) {
    call.Fail(ErrorCode::DllFunctionMissing, name);
    return ReturnResult(call, 0);
  }
  call.State<DllState>().names[UpperAscii(alias.empty() ? name : alias)] = entry;
  call.program().ImportsChanged();
  ReturnResult(call, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(entry)));
}

// The names of the module's export directory in their stored order; nothing when it has none.
std::vector<std::string> ExportedNames(HMODULE module) {
  const auto* base = reinterpret_cast<const BYTE*>(module);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  if (dos->e_magic != IMAGE_DOS_SIGNATURE) return {};
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  if (nt->Signature != IMAGE_NT_SIGNATURE) return {};
  const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  if (directory.VirtualAddress == 0 || directory.Size == 0) return {};
  const auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + directory.VirtualAddress);
  const auto* names = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
  std::vector<std::string> result;
  result.reserve(exports->NumberOfNames);
  for (DWORD i = 0; i < exports->NumberOfNames; ++i)
    result.emplace_back(reinterpret_cast<const char*>(base + names[i]));
  return result;
}

void FnImportdll(Call& call) {
  const std::string file = call.Text();
  const std::string prefix = call.LastText();
  const HMODULE module = LoadLibraryA(file.c_str());
  if (!module) {
    call.Fail(ErrorCode::DllLoadFailed, file);
    return ReturnResult(call, 0);
  }
  const std::vector<std::string> names = ExportedNames(module);
  if (prefix == "*") {
    ItemList& list = call.State<ItemList>();
    for (const std::string& name : names) {
      if (!list.Add(name)) call.Fail(ErrorCode::TooManyElements);
    }
    FreeLibrary(module);
    return ReturnResult(call, static_cast<uint32_t>(names.size()));
  }
  auto& table = call.State<DllState>().names;
  for (const std::string& name : names) {
    const void* entry = Entry(module, name);
    if (!entry) {
      call.Fail(ErrorCode::DllFunctionMissing, name);
      continue;
    }
    table[UpperAscii(prefix + name)] = entry;
  }
  call.program().ImportsChanged();
  // The module stays loaded: its functions are in the table now.
  ReturnResult(call, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(module)));
}

void FnUsedll(Call& call) {
  const std::string file = call.Read(Delimiter::Close, Expect::RawText).text();
  auto& state = call.State<DllState>();
  if (!file.empty()) {
    const HMODULE module = LoadLibraryA(file.c_str());
    if (module) {
      state.kept = module;
    } else {
      call.Fail(ErrorCode::DllLoadFailed, file);
    }
  }
  ReturnResult(call, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(state.kept)));
}

void CmdFreedll(Call& call) {
  const auto module =
      reinterpret_cast<HMODULE>(static_cast<uintptr_t>(static_cast<uint32_t>(call.LastInt())));
  auto& state = call.State<DllState>();
  // The kept module is forgotten with it, so that program end does not free it twice.
  if (module == state.kept) state.kept = nullptr;
  if (module) FreeLibrary(module);
}

// DEF name(n) !file, function: the arguments were read by the call of the DEF function.
void CallDefinedFunction(Call& body, std::span<const Program::DllArgument> given) {
  const std::string file = body.Text();
  const std::string name = body.LastText();
  CallLoadedOnce(body, file, name, [given] {
    Arguments arguments;
    for (const Program::DllArgument& argument : given) {
      arguments.values[arguments.count++] =
          argument.literal ? static_cast<uint32_t>(reinterpret_cast<uintptr_t>(argument.literal->c_str()))
                           : static_cast<uint32_t>(argument.integer);
    }
    return arguments;
  });
}

// Imported names come before the program's own procedures.
void InstallImports(Program& program) {
  program.set_imports(CallImportedFunction);
  program.set_def_dll_caller(CallDefinedFunction);
}

void FreeKept(Program& program) {
  auto& state = program.State<DllState>();
  if (state.kept) FreeLibrary(state.kept);
  state.kept = nullptr;
}

constexpr Statement kStatements[] = {
    {"FREEDLL", CmdFreedll, Effect::Windows},
};

constexpr Function kFunctions[] = {
    {"EXTERNAL", FnExternal, Effect::Windows},     {"CALL", FnCall, Effect::Windows},
    {"IMPORTFUNC", FnImportfunc, Effect::Windows}, {"IMPORTDLL", FnImportdll, Effect::Windows},
    {"USEDLL", FnUsedll, Effect::Windows},
};

}  // namespace

bool CallImportedFunction(Call& call) {
  const auto& names = call.State<DllState>().names;
  const auto found = names.find(std::string(call.name()));
  if (found == names.end()) return false;
  const std::string_view rest = Trim(call.Rest());
  const Arguments arguments = rest.empty() || rest.starts_with(')') ? Arguments{} : ReadArguments(call);
  ReturnResult(call, CallExternal(call, found->second, arguments));
  return true;
}

extern const Family kDllFamily{.name = "dll calls",
                               .statements = kStatements,
                               .functions = kFunctions,
                               .start = InstallImports,
                               .end = FreeKept};

}  // namespace quendra

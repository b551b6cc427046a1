// Raw memory: typed reads at an address, ADDR, MEMPOS, and moving data between the item list, memory
// areas, texts and arrays. Addresses are the 32-bit numbers programs compute with; the host maps them.
// ADDR and the array transfers work on the engine's variables and arrays, so they reach into its machine.
#include <algorithm>
#include <cstring>
#include <string>

#include "commands/library/library_families.h"
#include "commands/library/text_rules.h"
#include "commands/shared/item_list.h"
#include "common/text/numbers.h"
#include "common/text/strings.h"
#include "engine/call.h"
#include "engine/core/text_rules.h"
#include "engine/variables/variables.h"

namespace quendra {

namespace {

// --- Typed reads ------------------------------------------------------------------------------------
// They do not check the address, as programs pass addresses of DLL buffers too; bytes the host cannot
// reach read as 0.

uint32_t ReadAddress(Call& call, bool last) {
  const auto address = static_cast<uint32_t>(call.Int());
  const auto offset = static_cast<uint32_t>(last ? call.LastInt() : call.Int());
  return address + offset;
}

uint32_t ReadUnsigned(Call& call, uint32_t width) {
  const uint32_t address = ReadAddress(call, true);
  const uint8_t* bytes = call.program().memory().Bytes(address, width);
  uint32_t value = 0;
  if (bytes) {
    for (uint32_t i = width; i-- > 0;) value = value << 8 | bytes[i];
  }
  return value;
}

void FnByte(Call& call) { call.ReturnLong(static_cast<int32_t>(ReadUnsigned(call, 1))); }
void FnWord(Call& call) { call.ReturnLong(static_cast<int32_t>(ReadUnsigned(call, 2))); }
void FnLong(Call& call) { call.ReturnLong(static_cast<int32_t>(ReadUnsigned(call, 4))); }

void FnFloat(Call& call) {
  const uint32_t address = ReadAddress(call, true);
  const uint8_t* bytes = call.program().memory().Bytes(address, 8);
  double value = 0;
  if (bytes) std::memcpy(&value, bytes, sizeof value);
  call.Return(value);
}

// Units of `width` bytes from the address up to the first whose low byte is 0; each gives its low byte.
std::string ReadTerminated(Call& call, uint32_t width) {
  uint32_t address = ReadAddress(call, true);
  Memory& memory = call.program().memory();
  std::string text;
  for (;;) {
    const uint8_t* unit = memory.Bytes(address, width);
    if (!unit || unit[0] == 0) return text;
    text += static_cast<char>(unit[0]);
    address += width;
  }
}

void FnString(Call& call) { call.Return(ReadTerminated(call, 1)); }
void FnStringw(Call& call) { call.Return(ReadTerminated(call, 2)); }

void FnChar(Call& call) {
  const uint32_t address = ReadAddress(call, false);
  const int32_t count = call.LastInt();
  if (count <= 0) return call.Return(std::string());
  const uint8_t* bytes = call.program().memory().Bytes(address, static_cast<uint32_t>(count));
  call.Return(bytes ? std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(count))
                    : std::string());
}

// --- ADDR -------------------------------------------------------------------------------------------

// The indices of "name[i, j, k]", evaluated; false after an error.
bool ReadIndices(Call& call, std::string_view inside, int32_t indices[3], int& count) {
  count = 0;
  while (!inside.empty() && count < 3) {
    const size_t comma = PosTopLevel(',', inside);
    const std::string_view one = inside.substr(0, comma);
    indices[count++] = call.Evaluate(one).integer;
    if (comma == std::string_view::npos) break;
    inside.remove_prefix(comma + 1);
  }
  return call.Ok();
}

uint32_t ElementAddress(Call& call, const std::string& text) {
  const size_t open = text.find('[');
  const std::string name = text.substr(0, open);
  ArrayVar* array = call.FindArray(name);
  if (!array || !array->data) {
    call.Fail(ErrorCode::VariableNotDeclared, name);
    return 0;
  }
  int32_t index[3] = {0, 0, 0};
  int count = 0;
  if (!ReadIndices(call, std::string_view(text).substr(open + 1, text.size() - open - 2), index, count))
    return 0;
  const int32_t* bounds = array->bounds;
  int64_t element = 0;
  if (array->dynamic) {
    element = index[0];
    if (element < 0 || static_cast<size_t>(element) >= array->count()) element = -1;
  } else {
    for (int d = 0; d < 3; ++d) {
      if (index[d] < 0 || index[d] > bounds[d]) element = -1;
    }
    if (element == 0)
      element = index[0] + (int64_t{bounds[0]} + 1) * (index[1] + int64_t{index[2]} * (bounds[1] + 1));
  }
  if (element < 0) {
    call.Fail(ErrorCode::NoSuchElement);
    return 0;
  }
  Memory& memory = call.program().memory();
  ArrayData& data = *array->data;
  const auto at = static_cast<size_t>(element);
  switch (array->kind) {
    case Kind::Integer:
    case Kind::Long: return memory.AddressOf(&data.integers[at], 4);
    case Kind::Float: return memory.AddressOf(&data.floats[at], 8);
    case Kind::Text:
      return data.texts[at].empty()
                 ? 0
                 : memory.AddressOf(data.texts[at].data(), uint32_t(data.texts[at].size()));
    case Kind::Area: return data.areas[at].address;
  }
  return 0;
}

uint32_t ScalarAddress(Call& call, const std::string& name) {
  void* cell = call.FindCell(name);
  if (!cell) {
    call.Fail(ErrorCode::VariableNotDeclared, name);
    return 0;
  }
  Memory& memory = call.program().memory();
  switch (name.back()) {
    case '%':
    case '&': return memory.AddressOf(cell, 4);
    case '!': return memory.AddressOf(cell, 8);
    case '$': {
      std::string& text = Variables::Cell<std::string>(cell);
      return text.empty() ? 0 : memory.AddressOf(text.data(), static_cast<uint32_t>(text.size()));
    }
    case '#': return Variables::Cell<Area>(cell).address;
    default: call.Fail(ErrorCode::VariableNotDeclared, name); return 0;
  }
}

void FnAddr(Call& call) {
  const std::string_view rest = call.Rest();
  const size_t close = PosTopLevel(')', rest);
  const std::string text = UpperUmlaut(Trim(rest.substr(0, close)));
  call.Advance(close == std::string_view::npos ? rest.size() : close);
  if (text.find("].") != std::string::npos || text.find("#.") != std::string::npos) {
    call.Fail(ErrorCode::BadFunctionValue);
    return call.ReturnLong(0);
  }
  const uint32_t address = text.ends_with(']') ? ElementAddress(call, text) : ScalarAddress(call, text);
  call.ReturnLong(static_cast<int32_t>(address));
}

// --- MEMPOS and the item list -----------------------------------------------------------------------

// The raw name up to the first comma, upper-cased with a to z; error 212 without a comma.
std::string ReadName(Call& call) {
  const std::string_view rest = call.Rest();
  const size_t comma = rest.find(',');
  if (comma == std::string_view::npos) {
    call.Fail(ErrorCode::TooFewParameters);
    return {};
  }
  call.Advance(comma + 1);
  return UpperAscii(Trim(rest.substr(0, comma)));
}

void FnMempos(Call& call) {
  const std::string name = ReadName(call);
  if (!call.Ok()) return call.ReturnInt(-1);
  if (!name.ends_with('#')) {
    call.Fail(ErrorCode::AreaVariableExpected);
    return call.ReturnInt(-1);
  }
  const int32_t offset = call.Int();
  const std::string text = call.LastText();
  const Value area = call.Evaluate(name, Expect::Object);
  if (!call.Ok()) return call.ReturnInt(-1);
  // A negative offset would search before the area.
  if (offset < 0 || offset > area.area_size) {
    call.Fail(ErrorCode::AreaLimitExceeded, name);
    return call.ReturnInt(-1);
  }
  const auto length = static_cast<uint32_t>(area.area_size - offset);
  const uint8_t* bytes = call.program().memory().Bytes(
      static_cast<uint32_t>(area.integer) + static_cast<uint32_t>(offset), length);
  if (!bytes || length == 0) return call.ReturnInt(text.empty() && bytes ? 0 : -1);
  const std::string_view haystack(reinterpret_cast<const char*>(bytes), length);
  const size_t found = haystack.find(text);
  call.ReturnInt(found == std::string_view::npos ? -1 : static_cast<int32_t>(found));
}

std::string ListText(const ItemList& list, std::string_view separator) {
  std::string text;
  for (const std::string& entry : list.entries()) {
    text += entry;
    text += separator;
  }
  return text;
}

void FnMovelisttomem(Call& call) {
  const std::string name = ReadName(call);
  const std::string separator = call.LastText();
  if (!call.Ok()) return call.ReturnInt(0);
  const std::string text = ListText(call.State<ItemList>(), separator);
  Memory& memory = call.program().memory();
  if (name.ends_with('&')) {
    // The program vouches for the buffer behind the address.
    const Value address = call.Evaluate(name);
    if (!call.Ok()) return call.ReturnInt(0);
    uint8_t* bytes =
        memory.Bytes(static_cast<uint32_t>(address.integer), static_cast<uint32_t>(text.size() + 1));
    if (bytes) std::memcpy(bytes, text.c_str(), text.size() + 1);
    return call.ReturnInt(0);
  }
  if (!name.ends_with('#')) {
    call.Fail(ErrorCode::AreaVariableExpected);
    return call.ReturnInt(0);
  }
  const Value area = call.Evaluate(name, Expect::Object);
  if (!call.Ok() || area.area_size <= 0) return call.ReturnInt(0);
  uint8_t* bytes = memory.Bytes(static_cast<uint32_t>(area.integer), static_cast<uint32_t>(area.area_size));
  if (!bytes) return call.ReturnInt(0);
  // The closing NUL stays inside the area too: the text is cut one byte before its end.
  const size_t written = std::min(text.size(), static_cast<size_t>(area.area_size) - 1);
  std::memcpy(bytes, text.data(), written);
  bytes[written] = 0;
  call.ReturnInt(static_cast<int32_t>(written));
}

void FnMovelisttostr(Call& call) {
  const std::string separator = call.LastText();
  call.Return(ListText(call.State<ItemList>(), separator));
}

void AddEntry(Call& call, ItemList& list, std::string_view text) {
  if (!list.Add(text)) call.Fail(ErrorCode::TooManyElements);
}

void FnMovestrtolist(Call& call) {
  const std::string text = call.Text();
  const std::string separator = call.LastText();
  ItemList& list = call.State<ItemList>();
  const std::vector<std::string> fields = Explode(text, separator);
  for (const std::string& field : fields) AddEntry(call, list, field);
  // One less than the entries: programs count the separators with it.
  call.ReturnInt(static_cast<int32_t>(fields.size()) - 1);
}

ArrayVar* ReadArray(Call& call) {
  const Value& reference = call.Read(Delimiter::Close, Expect::Array);
  if (!call.Ok() || reference.type != ValueType::ArrayRef) return nullptr;
  ArrayVar* array = call.Array(reference.integer);
  return array && array->data ? array : nullptr;
}

void FnMovearrtolist(Call& call) {
  ArrayVar* array = ReadArray(call);
  if (!array) return call.ReturnInt(0);
  ItemList& list = call.State<ItemList>();
  const Options& options = call.program().options();
  const ArrayData& data = *array->data;
  const size_t count = array->count();
  for (size_t i = 0; i < count; ++i) {
    switch (array->kind) {
      case Kind::Text: AddEntry(call, list, data.texts[i]); break;
      case Kind::Integer:
      case Kind::Long: AddEntry(call, list, FormatInteger(data.integers[i], options.num_width)); break;
      case Kind::Float:
        AddEntry(call, list, FormatFixed(data.floats[i], options.decimals, options.num_width));
        break;
      case Kind::Area:
        if (array->dynamic) {
          call.Fail(ErrorCode::UnknownArrayType, std::string(1, array->suffix));
        } else {
          AddEntry(call, list, FormatInteger(data.areas[i].address));
        }
        break;
    }
  }
  call.ReturnInt(static_cast<int32_t>(count));
}

void FnMovelisttoarr(Call& call) {
  ArrayVar* array = ReadArray(call);
  if (!array) return call.ReturnInt(0);
  const ItemList& list = call.State<ItemList>();
  const size_t entries = list.size();
  if (array->dynamic && array->count() < entries && !array->data->Resize(array->kind, entries)) {
    call.Fail(ErrorCode::TooManyElements);
    return call.ReturnInt(0);
  }
  size_t count = std::min(entries, array->count());
  if (!array->dynamic && array->count() < entries) {
    call.program().RaiseWarning(ErrorCode::ArrayDoesNotFit);
  }
  ArrayData& data = *array->data;
  for (size_t i = 0; i < count; ++i) {
    const std::string& entry = list.entries()[i];
    switch (array->kind) {
      case Kind::Text: data.texts[i] = entry; break;
      case Kind::Integer:
      case Kind::Long: data.integers[i] = TextToInt(entry); break;
      case Kind::Float: data.floats[i] = ParseFloatOrZero(entry); break;
      case Kind::Area: call.Fail(ErrorCode::ArrayAreaNotAllowed); break;
    }
  }
  if (array->kind == Kind::Area) count = 0;
  call.ReturnInt(static_cast<int32_t>(count));
}

constexpr Function kFunctions[] = {
    {"BYTE", FnByte},
    {"WORD", FnWord},
    {"LONG", FnLong},
    {"STRING$", FnString},
    {"CHAR$", FnChar},
    {"FLOAT", FnFloat},
    {"STRINGW$", FnStringw},
    {"ADDR", FnAddr},
    {"MEMPOS", FnMempos},
    {"MOVELISTTOMEM", FnMovelisttomem},
    {"MOVELISTTOSTR$", FnMovelisttostr},
    {"MOVEARRTOLIST", FnMovearrtolist},
    {"MOVELISTTOARR", FnMovelisttoarr},
    {"MOVESTRTOLIST", FnMovestrtolist},
};

}  // namespace

extern const Family kMemoryFamily{.name = "memory", .functions = kFunctions};

}  // namespace quendra

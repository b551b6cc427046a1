// EXPLODE, INDEXOF, SIZEOF and INTERSECT: the program's arrays and memory areas, through the call.
#include <algorithm>

#include "commands/library/geometry_rules.h"
#include "commands/library/library_families.h"
#include "commands/library/platform.h"
#include "commands/library/text_rules.h"
#include "common/text/strings.h"
#include "engine/call.h"
#include "engine/core/text_rules.h"
#include "engine/variables/variables.h"

namespace quendra {

namespace {

void FnExplode(Call& call) {
  const bool separated = call.More();
  const std::string text = separated ? call.Text() : call.Read(Delimiter::Close, Expect::Text).text();
  const std::string separator = separated ? call.LastText() : std::string();
  const int32_t index = call.MakeTemporaryArray();
  ArrayVar* array = call.Array(index);
  array->data->texts = Explode(text, separator);
  call.Return(Value::Integer(index, call.program().number_format(), ValueType::ArrayRef));
}

int32_t FirstIndexOf(const ArrayVar* array, const Value& value, int32_t start) {
  if (!array || !array->data) return -1;
  const ArrayData& data = *array->data;
  // A negative start counts as 0, so nothing before the array is read.
  const size_t from = static_cast<size_t>(std::max(start, 0));
  const auto first = [&](const auto& elements, const auto& wanted) {
    for (size_t i = from; i < elements.size(); ++i) {
      if (elements[i] == wanted) return static_cast<int32_t>(i);
    }
    return int32_t{-1};
  };
  switch (array->kind) {
    case Kind::Text: return first(data.texts, value.text());
    case Kind::Integer:
    case Kind::Long: return first(data.integers, value.integer);
    case Kind::Float: return first(data.floats, value.number);
    default: return -1;
  }
}

void FnIndexof(Call& call) {
  const Value& reference = call.Read(Delimiter::Comma, Expect::Array);
  const int32_t index = reference.type == ValueType::ArrayRef ? reference.integer : 0;
  const bool start_given = call.More();
  const Value value = start_given ? call.Any() : call.LastAny();
  const int32_t start = start_given ? call.LastInt() : 0;
  const int32_t found = FirstIndexOf(call.Ok() ? call.Array(index) : nullptr, value, start);
  // An array that EXPLODE made for this call is not needed any more.
  if (index > 0) call.ReleaseTemporary(index);
  call.ReturnInt(found);
}

// The argument text up to the closing bracket, trimmed.
std::string ArgumentText(Call& call) {
  const std::string_view rest = call.Rest();
  const size_t close = PosTopLevel(')', rest);
  return std::string(Trim(rest.substr(0, close)));
}

enum class SizeForm { Array, Area, Value };

SizeForm FormOf(std::string_view text) {
  if (text.ends_with("[]")) return SizeForm::Array;
  if (text.ends_with('#') || (text.find("#[") != std::string_view::npos && text.ends_with(']'))) {
    return SizeForm::Area;
  }
  return SizeForm::Value;
}

// The size of SIZEOF's argument, read as `form`.
int32_t Measure(Call& call, const std::string& text, SizeForm form) {
  int32_t size = 0;
  if (form == SizeForm::Array) {
    const Value& reference = call.Read(Delimiter::Close, Expect::Array);
    const ArrayVar* array = reference.type == ValueType::ArrayRef ? call.Array(reference.integer) : nullptr;
    size = array ? static_cast<int32_t>(array->count()) : 0;
  } else if (form == SizeForm::Area) {
    const Value& area = call.Read(Delimiter::Close, Expect::Object);
    size = area.kind == ' ' ? 0 : std::max(area.area_size, 0);
  } else {
    const Value& value = call.Read(Delimiter::Close);
    size = value.IsText()                   ? static_cast<int32_t>(value.text().size())
           : value.type == ValueType::Float ? 8
                                            : 4;
    const bool member = text.find("#[") != std::string::npos || text.find("#.") != std::string::npos;
    if (member && text.ends_with('%')) size = 2;
    if (!value.IsText() && value.type != ValueType::Float) NotePictureHandle(value.integer);
  }
  return size;
}

void FnSizeof(Call& call) {
  const std::string text = ArgumentText(call);
  const SizeForm form = FormOf(text);
  int32_t size = 0;
  const ErrorCode raised = call.Quietly([&] { size = Measure(call, text, form); });
  if (raised == ErrorCode::VariableNotDeclared) return call.ReturnInt(-1);
  const bool tolerated = form == SizeForm::Area && raised == ErrorCode::AreaNotDimensioned;
  if (raised != ErrorCode::None && !tolerated) call.Fail(raised, " " + text);
  call.ReturnInt(size);
}

void FnIntersect(Call& call) {
  const std::string type = UpperAscii(call.Text());
  const Value first = call.Any();
  const Value second = call.LastAny();
  if (!call.Ok()) return call.ReturnInt(0);
  const auto size = type.size() == 1 ? RecordSize(type.front()) : std::nullopt;
  if (!size) {
    call.Fail(ErrorCode::UnknownIntersectType, type);
    return call.ReturnInt(0);
  }
  Memory& memory = call.program().memory();
  const auto bytes = [&](const Value& area) -> const unsigned char* {
    if (area.area_size < 0 || static_cast<size_t>(area.area_size) < *size) return nullptr;
    return memory.Bytes(static_cast<uint32_t>(area.integer), static_cast<uint32_t>(*size));
  };
  const unsigned char* a = bytes(first);
  const unsigned char* b = bytes(second);
  if (!a || !b) {
    call.Fail(ErrorCode::BadFunctionValue);
    return call.ReturnInt(0);
  }
  call.ReturnInt(RecordsIntersect(type.front(), a, b, OpenGLShapesCentred()) ? 1 : 0);
}

constexpr Function kFunctions[] = {
    {"EXPLODE", FnExplode},
    {"INDEXOF", FnIndexof},
    {"SIZEOF", FnSizeof},
    {"INTERSECT", FnIntersect},
};

}  // namespace

extern const Family kArrayFunctionFamily{.name = "array functions", .functions = kFunctions};

}  // namespace quendra

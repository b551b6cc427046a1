// Arrays: elements by index, whole-array copies and fills, the unnamed lists of DIM% ... DIM$, memory
// for areas (DIM, DISPOSE, SETSIZE) and the typed writes into areas.
#include <cstring>
#include <limits>
#include <string>

#include "common/text/numbers.h"
#include "common/text/strings.h"
#include "engine/core/assign.h"
#include "engine/core/machine.h"
#include "engine/expressions/nodes.h"
#include "engine/program.h"

namespace quendra {

ElementNode::ElementNode(const Symbol& entry, uint32_t symbol, char suffix, std::string name,
                         std::string index_text)
    : entry_(entry),
      symbol_(symbol),
      suffix_(suffix),
      name_(std::move(name)),
      index_text_(std::move(index_text) + ",") {
  site_.text = index_text_;
  numeric = suffix == '%' || suffix == '&' || suffix == '!';
}

// Indices that are variables or literals hold no error: read in place (false: a variable has no cell,
// the general way raises its error).
[[gnu::always_inline]] inline bool ElementNode::ReadDirect(const Machine& m, int32_t indices[3]) const {
  indices[0] = indices[1] = indices[2] = 0;
  if (plan_.direct == 1) [[likely]] {
    const Symbol* variable = plan_.variables[0];
    const void* cell = variable != nullptr ? variable->cell : nullptr;
    if (variable != nullptr && cell == nullptr) [[unlikely]]
      return false;
    indices[0] = cell != nullptr         ? *static_cast<const int32_t*>(cell)
                 : plan_.loop_counter[0] ? m.loops[m.loop_depth].counter
                                         : plan_.literals[0];
    return true;
  }
  for (int i = 0; i < plan_.direct; ++i) {
    const Symbol* variable = plan_.variables[i];
    if (variable == nullptr) {
      indices[i] = plan_.loop_counter[i] ? m.loops[m.loop_depth].counter : plan_.literals[i];
      continue;
    }
    const void* cell = variable->cell;
    if (cell == nullptr) [[unlikely]]
      return false;
    indices[i] = *static_cast<const int32_t*>(cell);
  }
  return true;
}

// Indices that all give numbers, read with their kept parses (false after an error).
[[gnu::always_inline]] inline bool ElementNode::NumericIndices(Machine& m, Frame& frame, int32_t indices[3]) {
  const uint32_t raised = m.program.raised();
  indices[1] = indices[2] = 0;
  const int count = plan_.count;
  for (int i = 0; i < count; ++i) {
    indices[i] = plan_.roots[i]->EvalInteger(m, frame);
    m.delimiter = plan_.found[i];
  }
  return m.program.raised() == raised;
}

// Indices read in place and one numeric index are the common cases: read inline, the rest out of line.
[[gnu::always_inline]] inline bool ElementNode::Indices(Machine& m, Frame& frame, int32_t indices[3],
                                                        int& given) {
  if (plan_.direct != 0 && m.caches && ReadDirect(m, indices)) [[likely]] {
    given = plan_.direct;
    m.delimiter = plan_.found[plan_.direct - 1];
    return true;
  }
  if (plan_.numeric && plan_.count == 1 && m.caches) [[likely]] {
    const uint32_t raised = m.program.raised();
    indices[0] = plan_.roots[0]->EvalInteger(m, frame);
    indices[1] = indices[2] = 0;
    given = 1;
    m.delimiter = plan_.found[0];
    return m.program.raised() == raised;
  }
  return IndicesLearnt(m, frame, indices, given);
}

bool ElementNode::IndicesLearnt(Machine& m, Frame& frame, int32_t indices[3], int& given) {
  if (!plan_.ready || !m.caches) [[unlikely]]
    return IndicesSlow(m, frame, indices, given);
  indices[1] = indices[2] = 0;
  const uint32_t raised = m.program.raised();
  const int count = plan_.count;
  given = count;
  if (plan_.numeric) [[likely]]
    return NumericIndices(m, frame, indices);
  for (int i = 0; i < count; ++i) {
    Node* root = plan_.roots[i];
    if (root->numeric) [[likely]] {
      indices[i] = root->EvalInteger(m, frame);
    } else {
      Value index;
      root->Eval(m, frame, index);
      indices[i] = index.integer;
    }
    m.delimiter = plan_.found[i];
  }
  if (count == 0) indices[0] = 0;
  if (plan_.excess) [[unlikely]] {
    m.RaiseError(ErrorCode::ThreeDimensionsAtMost);
    return false;
  }
  return m.program.raised() == raised;
}

bool ElementNode::IndicesSlow(Machine& m, Frame& frame, int32_t indices[3], int& given) {
  indices[0] = indices[1] = indices[2] = 0;
  given = 0;
  const uint32_t raised = m.program.raised();
  uint32_t at = 0;
  Value index;
  IndexPlan learnt;
  while (given < 3 && !Trim(std::string_view(site_.text).substr(at)).empty()) {
    std::unique_ptr<ParsedArgument> scratch;
    const ParsedArgument& parse = m.ParseAt(site_, at, Delimiter::Comma, Expect::Any, scratch);
    Node* root = parse.root.get();
    if (!scratch) {
      learnt.roots[learnt.count] = root;
      learnt.found[learnt.count++] = parse.found;
    }
    if (root->numeric) {
      // A numeric index needs only its number: its integer part is what a full value would hold.
      const uint32_t end = parse.end;
      const char found = parse.found;
      indices[given++] = root->EvalInteger(m, frame);
      m.delimiter = found;
      at = end;
      continue;
    }
    at = m.EvaluateAt(frame, site_, at, Delimiter::Comma, Expect::Any, index);
    indices[given++] = index.integer;
  }
  learnt.excess = !Trim(std::string_view(site_.text).substr(std::min<size_t>(at, site_.text.size()))).empty();
  learnt.numeric = learnt.count > 0 && learnt.count == given && !learnt.excess;
  for (int i = 0; i < learnt.count; ++i) learnt.numeric = learnt.numeric && learnt.roots[i]->numeric;
  if (learnt.count == given && !learnt.excess) {
    for (int i = 0; i < learnt.count; ++i) {
      if (auto* variable = dynamic_cast<const VariableNode*>(learnt.roots[i]);
          variable != nullptr && variable->numeric && variable->suffix() != '!') {
        learnt.variables[i] = &variable->entry();
      } else if (dynamic_cast<const NumberNode*>(learnt.roots[i]) != nullptr && learnt.roots[i]->numeric) {
        learnt.literals[i] = indices[i];
      } else if (dynamic_cast<const LoopCounterNode*>(learnt.roots[i]) != nullptr) {
        learnt.loop_counter[i] = true;
      } else {
        break;
      }
      if (i + 1 == learnt.count) learnt.direct = learnt.count;
    }
  }
  if (m.caches) {
    learnt.ready = true;
    plan_ = learnt;
  }
  if (learnt.excess) {
    m.RaiseError(ErrorCode::ThreeDimensionsAtMost);
    return false;
  }
  return m.program.raised() == raised;
}

namespace {

// The flat position of an element, or -1 after error 233 or 149.
[[gnu::noinline]] int64_t PositionChecked(Machine& m, const ArrayVar& array, const int32_t idx[3],
                                          bool store) {
  if (array.dynamic) {
    if (idx[0] < 0 || (!store && static_cast<size_t>(idx[0]) >= array.count())) {
      m.RaiseError(ErrorCode::NoSuchElement);
      return -1;
    }
    if (idx[1] + idx[2] > 0) {
      m.RaiseError(ErrorCode::DynamicArrayOneDimension);
      return -1;
    }
    return idx[0];
  }
  for (int d = 0; d < 3; ++d) {
    if (idx[d] < 0 || idx[d] > array.bounds[d]) {
      m.RaiseError(ErrorCode::NoSuchElement);
      return -1;
    }
  }
  return idx[0] + static_cast<int64_t>(array.bounds[0] + 1) *
                      (idx[1] + static_cast<int64_t>(idx[2]) * (array.bounds[1] + 1));
}

// The flat position of an element of an array of fixed bounds, when the indices lie within them.
[[gnu::always_inline]] inline bool WithinBounds(const ArrayVar& array, const int32_t idx[3], size_t& at) {
  const int32_t* bounds = array.bounds;
  // Unsigned comparisons check both ends at once. Within the bounds the position is below the count of
  // elements, which lies in memory, so it fits a size_t.
  if (array.dynamic || static_cast<uint32_t>(idx[0]) > static_cast<uint32_t>(bounds[0]) ||
      static_cast<uint32_t>(idx[1]) > static_cast<uint32_t>(bounds[1]) ||
      static_cast<uint32_t>(idx[2]) > static_cast<uint32_t>(bounds[2])) [[unlikely]]
    return false;
  const auto row = static_cast<size_t>(bounds[0]) + 1;
  const auto plane = static_cast<size_t>(bounds[1]) + 1;
  at =
      static_cast<size_t>(idx[0]) + row * (static_cast<size_t>(idx[1]) + static_cast<size_t>(idx[2]) * plane);
  return true;
}

inline int64_t Position(Machine& m, const ArrayVar& array, const int32_t idx[3], bool store) {
  size_t at = 0;
  if (WithinBounds(array, idx, at)) [[likely]]
    return static_cast<int64_t>(at);
  return PositionChecked(m, array, idx, store);
}

void ReadAreaElement(Machine& m, const Area& area, Value& out) {
  out = Value::Integer(static_cast<int32_t>(area.address), m.format(), ValueType::Long);
  out.kind = area.kind;
  out.area_size = area.size;
  out.struct_index = area.struct_index;
  if (area.kind == 'o') out.type = ValueType::Object;
  if (area.address == 0) {
    out.integer = 0;
    out.number = 0;
    m.RaiseError(ErrorCode::AreaNotDimensioned);
  }
}

}  // namespace

void ElementNode::Eval(Machine& m, Frame& frame, Value& out) {
  const ArrayVar* array = nullptr;
  size_t at = 0;
  if (suffix_ == '#' && Quick(m, array, at) && array->kind == Kind::Area) {
    // As Read gives an area element.
    out.Reset();
    out.type = ValueType::Long;
    out.SetTextForm(TextForm::Integer, m.format());
    return ReadAreaElement(m, array->data->areas[at], out);
  }
  if (numeric && Quick(m, array, at)) [[likely]] {
    // As Read gives a number element.
    if (array->kind == Kind::Float) {
      out.Reset();
      const double value = array->data->floats[at];
      out.type = ValueType::Float;
      out.number = value;
      out.integer = TruncToInt(value);
      out.SetTextForm(TextForm::Float, m.format());
      return;
    }
    if (array->kind == Kind::Integer || array->kind == Kind::Long) {
      out.Reset();
      const int32_t value = array->data->integers[at];
      out.type = suffix_ == '!' ? ValueType::Float : suffix_ == '%' ? ValueType::Integer : ValueType::Long;
      out.integer = value;
      out.number = value;
      out.SetTextForm(TextForm::Integer, m.format());
      return;
    }
  }
  int32_t idx[3];
  int given = 0;
  const bool ok = Indices(m, frame, idx, given);
  Read(m, ok, idx, out);
}

void ElementNode::Read(Machine& m, bool ok, const int32_t idx[3], Value& out) {
  out.Reset();
  const ValueType type = suffix_ == '$'   ? ValueType::Text
                         : suffix_ == '!' ? ValueType::Float
                         : suffix_ == '%' ? ValueType::Integer
                                          : ValueType::Long;
  out.type = type;
  if (type != ValueType::Text) out.SetTextForm(TextForm::Integer, m.format());
  ArrayVar* array = m.vars.Array(entry_.array);
  if (!array) {
    m.lookup_name = name_;
    if (!m.declaring) m.RaiseError(ErrorCode::VariableNotDeclared, name_);
    return;
  }
  if (!ok) return;
  const int64_t at = Position(m, *array, idx, false);
  if (at < 0) return;
  ArrayData& data = *array->data;
  switch (array->kind) {
    case Kind::Integer:
    case Kind::Long: {
      const int32_t value = data.integers[at];
      out.integer = value;
      out.number = value;
      out.SetTextForm(TextForm::Integer, m.format());
      return;
    }
    case Kind::Float: {
      const double value = data.floats[at];
      out.type = ValueType::Float;
      out.number = value;
      out.integer = TruncToInt(value);
      out.SetTextForm(TextForm::Float, m.format());
      return;
    }
    case Kind::Text:
      out.AssignText(data.texts[at]);
      DeriveNumbersFromText(out);
      return;
    case Kind::Area: ReadAreaElement(m, data.areas[at], out); return;
  }
}

// The element an operand reads: false when there is none to read in place, with the number that Eval
// gives then (the indices are read once either way).
[[gnu::always_inline]] inline bool ElementNode::Locate(Machine& m, Frame& frame, const ArrayVar*& array,
                                                       size_t& at, double& number) {
  int32_t idx[3];
  int given = 0;
  // One index is read inline by Indices; more of them here, without its general loop.
  const bool ok = plan_.numeric && plan_.count > 1 && m.caches ? NumericIndices(m, frame, idx)
                                                               : Indices(m, frame, idx, given);
  array = m.vars.Array(entry_.array);
  if (ok && array != nullptr && WithinBounds(*array, idx, at)) [[likely]]
    return true;
  number = Missed(m, ok, idx);
  return false;
}

double ElementNode::Missed(Machine& m, bool ok, const int32_t idx[3]) {
  Value value;
  Read(m, ok, idx, value);
  return value.number;
}

// The element of a site whose indices are read in place, when it is there to read: otherwise the
// general way reads the indices again (which changes nothing) and raises what is due.
[[gnu::always_inline]] inline bool ElementNode::Quick(Machine& m, const ArrayVar*& array, size_t& at) {
  int32_t idx[3];
  if (plan_.direct == 0 || !m.caches || !ReadDirect(m, idx)) return false;
  array = m.vars.Array(entry_.array);
  if (array == nullptr) [[unlikely]]
    return false;
  const int32_t* bounds = array->bounds;
  if (plan_.direct == 1 && !array->dynamic) [[likely]] {
    if (static_cast<uint32_t>(idx[0]) > static_cast<uint32_t>(bounds[0])) return false;
    at = static_cast<uint32_t>(idx[0]);
  } else if (array->dynamic) {
    if (plan_.direct != 1 || static_cast<uint32_t>(idx[0]) >= array->count()) return false;
    at = static_cast<uint32_t>(idx[0]);
  } else if (!WithinBounds(*array, idx, at)) {
    return false;
  }
  m.delimiter = plan_.found[plan_.direct - 1];
  return true;
}

const Area* ElementNode::QuickArea(Machine& m) {
  // One index into an array of fixed bounds is the common case (an array of objects): as Quick reads it.
  int32_t idx[3];
  if (plan_.direct == 1 && m.caches) [[likely]] {
    if (!ReadDirect(m, idx)) return nullptr;
    const ArrayVar* array = m.vars.Array(entry_.array);
    if (array != nullptr && !array->dynamic) [[likely]] {
      if (array->kind != Kind::Area ||
          static_cast<uint32_t>(idx[0]) > static_cast<uint32_t>(array->bounds[0]))
        return nullptr;
      m.delimiter = plan_.found[0];
      return &array->data->areas[static_cast<uint32_t>(idx[0])];
    }
  }
  return QuickAreaElsewhere(m);
}

const Area* ElementNode::QuickAreaElsewhere(Machine& m) {
  const ArrayVar* array = nullptr;
  size_t at = 0;
  if (!Quick(m, array, at) || array->kind != Kind::Area) return nullptr;
  return &array->data->areas[at];
}

double ElementNode::EvalNumber(Machine& m, Frame& frame) {
  if (!numeric) return Node::EvalNumber(m, frame);
  const ArrayVar* array = nullptr;
  size_t quick = 0;
  if (Quick(m, array, quick)) [[likely]]
    return array->kind == Kind::Float ? array->data->floats[quick] : array->data->integers[quick];
  return NumberElsewhere(m, frame);
}

// Out of line, so that the in-place read above stays small.
double ElementNode::NumberElsewhere(Machine& m, Frame& frame) {
  const ArrayVar* array = nullptr;
  size_t at = 0;
  double number = 0;
  if (!Locate(m, frame, array, at, number)) return number;
  return array->kind == Kind::Float ? array->data->floats[at] : array->data->integers[at];
}

int32_t ElementNode::EvalInteger(Machine& m, Frame& frame) {
  if (!numeric) return Node::EvalInteger(m, frame);
  const ArrayVar* array = nullptr;
  size_t quick = 0;
  if (Quick(m, array, quick)) [[likely]]
    return array->kind == Kind::Float ? TruncToInt(array->data->floats[quick]) : array->data->integers[quick];
  return TruncToInt(NumberElsewhere(m, frame));
}

namespace {

// Stores the right side, already evaluated, into the element that the target's indices name. The right
// side runs first: it may resize the array, so the element is found afterwards. `text` and `area` are
// what a text or area element takes (none: the empty text, no area).
[[gnu::always_inline]] inline void StoreElement(Machine& m, Frame& frame, Target& target, ArgumentSite& site,
                                                int32_t integer, double number, std::string* text,
                                                const Value* area) {
  int32_t idx[3];
  int given = 0;
  const bool ok = target.element->Indices(m, frame, idx, given);
  ArrayVar* array = m.FindArray(target.symbol);
  if (!array) return m.RaiseError(ErrorCode::VariableNotDeclared, target.name);
  if (!ok) return;
  const int64_t at = Position(m, *array, idx, true);
  if (at < 0) return;
  ArrayData& data = *array->data;
  if (array->dynamic && static_cast<size_t>(at) >= array->count()) {
    if (!data.Resize(array->kind, static_cast<size_t>(at) + 1))
      return m.RaiseError(ErrorCode::TooManyElements);
  }
  switch (array->kind) {
    case Kind::Integer:
    case Kind::Long: data.integers[at] = integer; return;
    case Kind::Float: data.floats[at] = number; return;
    case Kind::Text: data.texts[at] = text ? std::move(*text) : std::string(); return;
    case Kind::Area:
      AssignArea(m, frame, data.areas[at], area ? *area : Value(), target.text, false, site);
      return;
  }
}

}  // namespace

void AssignElement(Machine& m, Frame& frame, Target& target, ArgumentSite& site, uint32_t expression) {
  // The numbers are taken as the right side leaves them: the indices are evaluated into other values.
  const char suffix = target.suffix;
  if (suffix == '$') {
    std::string text = ReadJoinedText(m, frame, site, expression);
    return StoreElement(m, frame, target, site, m.registers.integer, m.registers.number, &text, nullptr);
  }
  m.EvaluateAt(frame, site, expression, Delimiter::Rest, suffix == '#' ? Expect::Object : Expect::Any,
               m.registers);
  if (suffix == '#') {
    const Value area = m.registers;
    return StoreElement(m, frame, target, site, area.integer, area.number, nullptr, &area);
  }
  // A number keeps nothing but its numbers on the way.
  StoreElement(m, frame, target, site, m.registers.integer, m.registers.number, nullptr, nullptr);
}

void AssignNumberElement(Machine& m, Frame& frame, const LetPlan& plan, ArgumentSite& site) {
  // As EvaluateAt leaves the registers after this parse.
  m.registers_text = nullptr;
  plan.element_root->Eval(m, frame, m.registers);
  m.delimiter = plan.found;
  if (plan.no_more) m.no_more_args = true;
  const ArrayVar* array = nullptr;
  size_t at = 0;
  if (plan.target->element->Quick(m, array, at)) [[likely]] {
    if (array->kind == Kind::Float) {
      array->data->floats[at] = m.registers.number;
      return;
    }
    if (array->kind == Kind::Integer || array->kind == Kind::Long) {
      array->data->integers[at] = m.registers.integer;
      return;
    }
  }
  StoreElement(m, frame, *plan.target, site, m.registers.integer, m.registers.number, nullptr, nullptr);
}

namespace {

void CopyElements(const ArrayData& from, ArrayData& to, Kind kind) {
  switch (kind) {
    case Kind::Integer:
    case Kind::Long: to.integers = from.integers; break;
    case Kind::Float: to.floats = from.floats; break;
    case Kind::Text: to.texts = from.texts; break;
    case Kind::Area: break;
  }
}

void StoreAt(ArrayData& data, Kind kind, size_t at, const Value& value) {
  switch (kind) {
    case Kind::Integer:
    case Kind::Long: data.integers[at] = value.integer; break;
    case Kind::Float: data.floats[at] = value.number; break;
    case Kind::Text: data.texts[at] = value.text(); break;
    case Kind::Area: break;
  }
}

}  // namespace

void AssignWholeArray(Machine& m, Frame& frame, Target& target, ArgumentSite& site, uint32_t expression) {
  ArrayVar* array = m.FindArray(target.symbol);
  if (!array) return m.RaiseError(ErrorCode::VariableNotDeclared, target.name);
  const int32_t index = m.vars.symbol(target.symbol).array;
  const size_t count = array->count();
  const int32_t outer_fill = m.fill_index;
  m.fill_index = 0;
  m.EvaluateAt(frame, site, expression, Delimiter::Rest, Expect::Any, m.registers);
  array = m.vars.Array(index);
  if (m.registers.type == ValueType::ArrayRef) {
    const int32_t source_index = m.registers.integer;
    ArrayVar* source = m.vars.Array(source_index);
    m.fill_index = -1;
    if (!source) {
      m.fill_index = outer_fill;
      return;
    }
    const bool temporary = m.vars.symbol(source->symbol).name == "*";
    if (array->kind == Kind::Area) {
      m.RaiseError(ErrorCode::ArrayAssignmentImpossible);
    } else if (source->dynamic != array->dynamic || source->suffix != array->suffix ||
               (!array->dynamic &&
                (source->bounds[0] != array->bounds[0] || source->bounds[1] != array->bounds[1] ||
                 source->bounds[2] != array->bounds[2]))) {
      m.RaiseError(ErrorCode::ArrayOfSameTypeRequired, target.name + "[]");
    } else if (source->data != array->data) {
      CopyElements(*source->data, *array->data, array->kind);
    }
    if (temporary) m.ReleaseTemporary(source_index);
    m.fill_index = outer_fill;
    return;
  }
  if (array->kind == Kind::Area) {
    m.fill_index = outer_fill;
    return m.RaiseError(ErrorCode::ArrayAssignmentImpossible);
  }
  for (size_t i = 0; i < count; ++i) {
    m.fill_index = static_cast<int32_t>(i);
    m.EvaluateAt(frame, site, expression, Delimiter::Rest, Expect::Any, m.registers);
    array = m.vars.Array(index);
    if (!array || i >= array->count()) break;
    StoreAt(*array->data, array->kind, i, m.registers);
  }
  m.fill_index = outer_fill;
}

int32_t Machine::MakeTemporaryArray() {
  ArrayVar array;
  array.kind = Kind::Text;
  array.suffix = '$';
  array.dynamic = true;
  array.data = std::make_shared<ArrayData>();
  const int32_t index = vars.DeclareArray(vars.Intern("*"), std::move(array));
  return index;
}

void Machine::ReleaseTemporary(int32_t index) {
  ArrayVar* array = vars.Array(index);
  if (!array || vars.symbol(array->symbol).name != "*") return;
  array->data = std::make_shared<ArrayData>();
  if (index == vars.array_count()) vars.DropArray(index);
}

// --- DECLARE's arrays -----------------------------------------------------------------------------

int32_t Machine::DeclareArray(uint32_t symbol, const std::string& name, std::string_view index_text,
                              ArgumentSite* bounds, Frame& frame) {
  if (vars.ArrayDeclaredSince(symbol, calls[call_top].scope)) {
    RaiseError(ErrorCode::DeclaredTwice, name);
    return 0;
  }
  ArrayVar array;
  array.suffix = name.back();
  KindOfSuffix(array.suffix, array.kind);
  array.data = std::make_shared<ArrayData>();
  if (index_text == "*") {
    if (array.kind == Kind::Area) {
      RaiseError(ErrorCode::DynamicAreaArray, name);
      return 0;
    }
    array.dynamic = true;
    return vars.DeclareArray(symbol, std::move(array));
  }
  // Without a site of the line's own the bounds are parsed for this once.
  ArgumentSite own;
  const std::string own_text = bounds ? std::string() : std::string(index_text) + ",";
  if (!bounds) own.text = own_text;
  ArgumentSite& site = bounds ? *bounds : own;
  const std::string_view text = site.text;
  uint32_t at = 0;
  int given = 0;
  Value bound;
  const bool saved = declaring;
  declaring = true;
  const bool caches_saved = caches;
  if (!bounds) caches = false;
  while (given < 3 && !Trim(text.substr(at)).empty()) {
    at = EvaluateAt(frame, site, at, Delimiter::Comma, Expect::Any, bound);
    array.bounds[given++] = bound.integer;
  }
  caches = caches_saved;
  declaring = saved;
  if (!Trim(text.substr(std::min<size_t>(at, text.size()))).empty()) {
    RaiseError(ErrorCode::ThreeDimensionsAtMost);
    return 0;
  }
  uint64_t count = 1;
  for (const int32_t b : array.bounds) {
    if (b < 0) {
      RaiseError(ErrorCode::NegativeElements);
      return 0;
    }
    count *= static_cast<uint64_t>(b) + 1;
    if (count > (1u << 26)) {
      RaiseError(ErrorCode::TooManyElements);
      return 0;
    }
  }
  if (!array.data->Resize(array.kind, count)) {
    RaiseError(ErrorCode::TooManyElements);
    return 0;
  }
  return vars.DeclareArray(symbol, std::move(array));
}

// --- Statements -------------------------------------------------------------------------------------

namespace {

Machine& M(Call& call) { return call.program().machine(); }

const char* const kDimTexts[4] = {"DIM%", "DIM&", "DIM!", "DIM$"};

void DimList(Call& call, int which) {
  Machine& m = M(call);
  static constexpr ErrorCode kErrors[4] = {ErrorCode::DimIntTwice, ErrorCode::DimLngTwice,
                                           ErrorCode::DimFltTwice, ErrorCode::DimStrTwice};
  if (m.dim_tops[which] >= 0) return call.Fail(kErrors[which]);
  const int32_t n = call.LastInt();
  if (!call.Ok()) return;
  if (n < 0) return call.Fail(ErrorCode::NegativeElements);
  if (n > (1 << 26)) return call.Fail(ErrorCode::TooManyElements);
  m.dim_tops[which] = n;
  switch (which) {
    case 0: m.dim_ints.assign(n + 1, 0); break;
    case 1: m.dim_longs.assign(n + 1, 0); break;
    case 2: m.dim_floats.assign(n + 1, 0.0); break;
    default: m.dim_texts.assign(n + 1, std::string()); break;
  }
  (void)kDimTexts;
}

void CmdDimInt(Call& call) { DimList(call, 0); }
void CmdDimLng(Call& call) { DimList(call, 1); }
void CmdDimFlt(Call& call) { DimList(call, 2); }
void CmdDimStr(Call& call) { DimList(call, 3); }

void ListStore(Call& call, int which) {
  Machine& m = M(call);
  const int32_t i = call.Read(Delimiter::Equals).integer;
  if (!call.Ok()) return;
  if (i < 0 || i > m.dim_tops[which]) return call.Fail(ErrorCode::AreaLimitExceeded);
  const Value& value = call.LastAny();
  switch (which) {
    case 0: m.dim_ints[i] = value.integer; break;
    case 1: m.dim_longs[i] = value.integer; break;
    case 2: m.dim_floats[i] = value.number; break;
    default: m.dim_texts[i] = value.text(); break;
  }
}

void CmdListInt(Call& call) { ListStore(call, 0); }
void CmdListLng(Call& call) { ListStore(call, 1); }
void CmdListFlt(Call& call) { ListStore(call, 2); }
void CmdListStr(Call& call) { ListStore(call, 3); }

void ListRead(Call& call, int which) {
  Machine& m = M(call);
  const int32_t i = call.LastInt();
  const std::string top = std::to_string(m.dim_tops[which]);
  if (i < 0 || i > m.dim_tops[which]) {
    call.Fail(ErrorCode::NotSoManyElements, top);
    return call.Return(Value());
  }
  Value result;
  switch (which) {
    case 0: result = Value::Integer(m.dim_ints[i], m.format()); break;
    case 1: result = Value::Integer(m.dim_longs[i], m.format(), ValueType::Long); break;
    case 2: result = Value::Float(m.dim_floats[i], m.format()); break;
    default:
      result = Value::Text(m.dim_texts[i]);
      DeriveNumbersFromText(result);
      break;
  }
  call.Return(std::move(result));
}

void FnListInt(Call& call) { ListRead(call, 0); }
void FnListLng(Call& call) { ListRead(call, 1); }
void FnListFlt(Call& call) { ListRead(call, 2); }
void FnListStr(Call& call) { ListRead(call, 3); }

// DIM area, size or structure.
void CmdDim(Call& call) {
  Machine& m = M(call);
  const std::string_view text = call.Rest();
  const size_t comma = text.find(',');
  if (comma == std::string_view::npos) return call.Fail(ErrorCode::VariableNotDeclared);
  const std::string name = UpperAnsi(Trim(text.substr(0, comma)));
  const std::string_view size_text = Trim(text.substr(comma + 1));
  int32_t size = 0;
  char kind = 'b';
  int32_t struct_index = -1;
  const bool expression = size_text.empty() || static_cast<unsigned char>(size_text.front()) <= 64;
  if (!expression) {
    const int32_t found = m.FindStruct(UpperUmlaut(size_text));
    if (found > 0) {
      size = m.structs[found].size;
      kind = m.structs[found].kind;
      struct_index = found;
    }
  }
  if (struct_index < 0) {
    call.Advance(comma + 1);
    size = call.LastInt();
    if (!call.Ok()) return;
  }
  if (size < 0) return call.Fail(ErrorCode::AreaOutOfMemory);
  Memory& memory = m.memory();
  auto give = [&](Area& area) {
    if (area.address != 0 && kind != 'b') return call.Fail(ErrorCode::AreaAlreadyDimensioned);
    // Only a block the area owns is resized; anything else gets a block of its own.
    uint32_t block = area.base != 0 && area.address == area.base
                         ? memory.Resize(area.base, size)
                         : memory.Allocate(static_cast<uint32_t>(size));
    if (block == 0) {
      area = Area{};
      return call.Fail(ErrorCode::AreaOutOfMemory);
    }
    area = Area{kind, block, block, size, struct_index};
  };
  if (name.ends_with("#[]")) {
    const int64_t symbol = m.vars.Find(name.substr(0, name.size() - 2));
    ArrayVar* array = symbol < 0 ? nullptr : m.FindArray(static_cast<uint32_t>(symbol));
    if (!array || array->kind != Kind::Area) return call.Fail(ErrorCode::VariableNotDeclared, name);
    for (Area& area : array->data->areas) give(area);
    return;
  }
  const int64_t symbol = m.vars.Find(name);
  void* cell = symbol < 0 ? nullptr : m.FindCell(static_cast<uint32_t>(symbol));
  const char suffix = name.empty() ? ' ' : name.back();
  if (suffix == '#') {
    if (!cell) return call.Fail(ErrorCode::VariableNotDeclared, name);
    return give(Variables::Cell<Area>(cell));
  }
  if ((suffix == '&' || suffix == '%') && kind == 'b') {
    if (!cell) return call.Fail(ErrorCode::VariableNotDeclared, name);
    int32_t& value = Variables::Cell<int32_t>(cell);
    // A block is resized only when DIM gave it to such a variable and it is still alive.
    const auto owned = m.owned_blocks.find(static_cast<uint32_t>(value));
    uint32_t block = 0;
    if (owned != m.owned_blocks.end()) {
      m.owned_blocks.erase(owned);
      block = memory.Resize(static_cast<uint32_t>(value), size);
    } else {
      block = memory.Allocate(static_cast<uint32_t>(size));
    }
    if (block != 0) m.owned_blocks.insert(block);
    value = static_cast<int32_t>(block);
    return;
  }
  call.Fail(ErrorCode::AreaVariableExpected);
}

void Release(Machine& m, Area& area) {
  if (area.base != 0) m.memory().Free(area.base);
  if (area.base != 0 || area.kind != ' ') area = Area{};
}

void CmdDispose(Call& call) {
  Machine& m = M(call);
  std::string text = UpperAnsi(Trim(call.Rest()));
  if (text == "*") {
    // The area the last evaluation left is tracked by no variable: nothing is released.
    return call.Fail(ErrorCode::VariableNotDeclared);
  }
  std::string last_missing;
  std::string_view rest = text;
  while (!rest.empty()) {
    const size_t comma = PosTopLevel(',', rest);
    std::string name(Trim(rest.substr(0, comma)));
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    last_missing.clear();
    const char suffix = name.empty() ? ' ' : name.back();
    if (name.ends_with("#[]")) {
      const int64_t symbol = m.vars.Find(name.substr(0, name.size() - 2));
      ArrayVar* array = symbol < 0 ? nullptr : m.FindArray(static_cast<uint32_t>(symbol));
      if (!array) {
        last_missing = name;
        continue;
      }
      for (Area& area : array->data->areas) Release(m, area);
    } else if (name.ends_with(']')) {
      const size_t open = name.find('[');
      const std::string array_name = name.substr(0, open);
      const int64_t symbol = m.vars.Find(array_name);
      ArrayVar* array = symbol < 0 ? nullptr : m.FindArray(static_cast<uint32_t>(symbol));
      if (!array || array->kind != Kind::Area) {
        last_missing = name;
        continue;
      }
      ElementNode element(m.vars.symbol(static_cast<uint32_t>(symbol)), static_cast<uint32_t>(symbol), '#',
                          array_name, name.substr(open + 1, name.size() - open - 2));
      int32_t idx[3];
      int given = 0;
      if (!element.Indices(m, call.frame(), idx, given)) continue;
      const int64_t at = Position(m, *array, idx, false);
      if (at >= 0) Release(m, array->data->areas[at]);
    } else if (suffix == '#') {
      const int64_t symbol = m.vars.Find(name);
      void* cell = symbol < 0 ? nullptr : m.FindCell(static_cast<uint32_t>(symbol));
      if (!cell) {
        last_missing = name;
        continue;
      }
      Area& area = Variables::Cell<Area>(cell);
      if (area.base != 0) Release(m, area);  // a parameter owns nothing and keeps its address
    } else if (suffix == '&' || suffix == '%') {
      const int64_t symbol = m.vars.Find(name);
      void* cell = symbol < 0 ? nullptr : m.FindCell(static_cast<uint32_t>(symbol));
      if (!cell) {
        last_missing = name;
        continue;
      }
      int32_t& value = Variables::Cell<int32_t>(cell);
      const auto owned = m.owned_blocks.find(static_cast<uint32_t>(value));
      if (owned != m.owned_blocks.end()) {
        m.memory().Free(*owned);
        m.owned_blocks.erase(owned);
        value = 0;
      }
    } else {
      call.Fail(ErrorCode::AreaVariableExpected);
    }
  }
  if (!last_missing.empty()) call.Fail(ErrorCode::VariableNotDeclared, last_missing);
}

void CmdSetSize(Call& call) {
  Machine& m = M(call);
  const Value& ref = call.Read(Delimiter::Comma, Expect::Array);
  const int32_t index = ref.type == ValueType::ArrayRef ? ref.integer : 0;
  const int32_t n = call.LastInt();
  if (!call.Ok()) return;
  ArrayVar* array = m.vars.Array(index);
  if (!array) return;
  if (!array->dynamic) return call.Fail(ErrorCode::ArrayAssignmentImpossible);
  if (n < 0) return call.Fail(ErrorCode::NegativeElements);
  if (!array->data->Resize(array->kind, static_cast<size_t>(n))) call.Fail(ErrorCode::TooManyElements);
}

// BYTE, WORD, LONG, STRING, CHAR, FLOAT, STRINGW: the values of a print list into an area.
void AreaWrite(Call& call, int type) {
  Machine& m = M(call);
  const std::string_view text = call.Rest();
  const std::string name = UpperAnsi(Trim(text.substr(0, text.find(','))));
  if (!(name.ends_with('#') || name.ends_with('&') || name.ends_with('%') ||
        name.find("#[") != std::string::npos)) {
    return call.Fail(ErrorCode::AreaVariableExpected);
  }
  const Value area = call.Any();
  if (!call.Ok()) return;
  if (area.kind == 'o') return call.Fail(ErrorCode::NotForObjects, name);
  if (area.kind != ' ' && area.area_size == 0) return call.Fail(ErrorCode::AreaNotDimensioned);
  const int64_t limit = area.area_size;
  const int64_t offset = call.Read(Delimiter::Equals).integer;
  if (!call.Ok()) return;
  const auto address = static_cast<uint32_t>(area.integer);
  if (address == 0) return call.Fail(ErrorCode::AreaNotDimensioned);
  int64_t position = offset;
  m.no_more_args = false;
  while (!m.no_more_args && call.HasArguments()) {
    const Value& value = call.Read(Delimiter::Item);
    std::string bytes;
    switch (type) {
      case 1: bytes.push_back(static_cast<char>(value.integer)); break;
      case 2:
        for (int i = 0; i < 2; ++i) bytes.push_back(static_cast<char>(value.integer >> (8 * i)));
        break;
      case 3:
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(value.integer >> (8 * i)));
        break;
      case 4: bytes = value.text() + '\0'; break;
      case 5: bytes = value.text(); break;
      case 6: {
        const double number = value.number;
        bytes.resize(8);
        std::memcpy(bytes.data(), &number, 8);
        break;
      }
      default:
        for (const char c : value.text()) {
          bytes.push_back(c);
          bytes.push_back('\0');
        }
        bytes.append(2, '\0');
        break;
    }
    const int64_t width = static_cast<int64_t>(bytes.size());
    // Negative offsets and offsets past the end are refused; without a limit only the address counts.
    if (position < 0 || (limit > 0 && position + width > limit)) {
      call.Fail(ErrorCode::AreaLimitExceeded, std::to_string(position));
      continue;
    }
    uint8_t* target =
        m.memory().Bytes(static_cast<uint32_t>(address + position), static_cast<uint32_t>(width));
    if (!target) {
      call.Fail(ErrorCode::AreaLimitExceeded, std::to_string(position));
      continue;
    }
    std::memcpy(target, bytes.data(), bytes.size());
    position += width;
  }
}

void CmdByte(Call& call) { AreaWrite(call, 1); }
void CmdWord(Call& call) { AreaWrite(call, 2); }
void CmdLong(Call& call) { AreaWrite(call, 3); }
void CmdString(Call& call) { AreaWrite(call, 4); }
void CmdChar(Call& call) { AreaWrite(call, 5); }
void CmdFloat(Call& call) { AreaWrite(call, 6); }
void CmdStringW(Call& call) { AreaWrite(call, 7); }

constexpr Statement kStatements[] = {
    {"LIST%", CmdListInt},   {"LIST&", CmdListLng},   {"LIST!", CmdListFlt}, {"LIST$", CmdListStr},
    {"DIM", CmdDim},         {"DIM%", CmdDimInt},     {"DIM&", CmdDimLng},   {"DIM!", CmdDimFlt},
    {"DIM$", CmdDimStr},     {"DISPOSE", CmdDispose}, {"BYTE", CmdByte},     {"WORD", CmdWord},
    {"LONG", CmdLong},       {"STRING", CmdString},   {"CHAR", CmdChar},     {"FLOAT", CmdFloat},
    {"STRINGW", CmdStringW}, {"SETSIZE", CmdSetSize},
};

constexpr Function kFunctions[] = {
    {"LIST%", FnListInt},
    {"LIST&", FnListLng},
    {"LIST!", FnListFlt},
    {"LIST$", FnListStr},
};

}  // namespace

extern const Family kArrayFamily{.name = "arrays", .statements = kStatements, .functions = kFunctions};

}  // namespace quendra

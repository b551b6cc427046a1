// Member paths at run time: resolving them, reading and writing members, and calling methods.
#include <cstring>
#include <string>

#include "common/text/numbers.h"
#include "common/text/strings.h"
#include "engine/core/assign.h"
#include "engine/core/machine.h"
#include "engine/expressions/nodes.h"
#include "engine/program.h"
#include "engine/variables/members.h"

namespace quendra {

MemberPath::MemberPath(std::string written) : path(std::move(written)) {
  rest = path;
  if (rest.starts_with(".SUPER.")) {
    super = true;
    rest = rest.substr(6);
  }
  relative = rest.starts_with('.');
}

MemberPath::~MemberPath() = default;
MemberView::MemberView() = default;
MemberView::~MemberView() = default;
MemberView::MemberView(MemberView&&) noexcept = default;
MemberView& MemberView::operator=(MemberView&&) noexcept = default;

namespace {

char TypeOf(std::string_view member) {
  const char last = member.empty() ? ' ' : member.back();
  return std::string_view("!$%&#@").find(last) != std::string_view::npos ? last : ' ';
}

// Makes the view of the WITH name in force the current one when the path has one.
bool FindView(const Machine& m, MemberPath& path) {
  if (path.first.split && path.first.for_with == m.with1) {
    path.now = &path.first;
    return true;
  }
  for (MemberView& other : path.others) {
    if (!other.split || other.for_with != m.with1) continue;
    path.now = &other;
    return true;
  }
  return false;
}

// Splits "AREA#.MEMBER" or "ARR#[i].MEMBER" for the WITH name in force.
void Split(Machine& m, MemberPath& path) {
  if (path.now->split && (!path.relative || m.with1 == path.now->for_with)) return;
  if (path.now->split) {
    if (FindView(m, path)) return;
    if (path.others.empty()) path.others.reserve(MemberPath::kViews - 1);
    if (path.others.size() + 1 < MemberPath::kViews) {
      path.now = &path.others.emplace_back();
    } else {
      path.now = &path.others[path.evict];
      path.evict = (path.evict + 1) % path.others.size();
      *path.now = MemberView();
    }
  }
  const std::string with = path.relative ? m.with1 : std::string();
  path.now->for_with = with;
  path.now->split = true;
  path.now->cached_struct = -1;
  path.now->learnt_count = 0;
  path.now->learnt_next = 0;
  const std::string full = path.relative ? with + path.rest : path.rest;
  const size_t hash_point = full.find("#.");
  const size_t bracket_point = full.find("].");
  path.now->element =
      bracket_point != std::string::npos && (hash_point == std::string::npos || bracket_point < hash_point);
  if (path.now->element) {
    path.now->area = full.substr(0, bracket_point + 1);
    path.now->member = full.substr(bracket_point + 2);
    const size_t open = path.now->area.find('[');
    const std::string name = path.now->area.substr(0, open);
    const uint32_t symbol = m.vars.Intern(name);
    path.now->element_node =
        std::make_unique<ElementNode>(m.vars.symbol(symbol), symbol, '#', name,
                                      path.now->area.substr(open + 1, path.now->area.size() - open - 2));
  } else if (hash_point != std::string::npos) {
    path.now->area = full.substr(0, hash_point + 1);
    path.now->member = full.substr(hash_point + 2);
  } else {
    path.now->area = full;
    path.now->member.clear();
  }
  path.now->member_type = TypeOf(path.now->member);
  path.now->area_symbol = m.vars.Find(path.now->area);
  if (path.now->area_symbol < 0) path.now->area_symbol = m.vars.Intern(path.now->area);
}

// Keeps what the path resolved to in the object's class for the quick way (see MemberView).
void Learn(Machine& m, MemberPath& path, int32_t struct_index, const Member& member) {
  MemberView& view = *path.now;
  view.area_entry = &m.vars.symbol(static_cast<uint32_t>(view.area_symbol));
  view.memory = &m.memory();
  MemberView::Learnt* entry = nullptr;
  for (uint8_t i = 0; i < view.learnt_count && entry == nullptr; ++i) {
    if (view.learnt[i].struct_index == struct_index) entry = &view.learnt[i];
  }
  if (entry == nullptr && view.learnt_count < MemberView::kClasses) entry = &view.learnt[view.learnt_count++];
  if (entry == nullptr) {
    entry = &view.learnt[view.learnt_next];
    view.learnt_next = static_cast<uint8_t>((view.learnt_next + 1) % MemberView::kClasses);
  }
  *entry = {struct_index, member.type, member.access == '+', member.offset, member.size, member.method_line};
}

// What the view learned for the class `struct_index` other than its first, or null.
const MemberView::Learnt* OtherClass(const MemberView& view, int32_t struct_index) {
  for (uint8_t i = 1; i < view.learnt_count; ++i) {
    if (view.learnt[i].struct_index == struct_index) return &view.learnt[i];
  }
  return nullptr;
}

// The object's address when what the path learned still holds, with what it learned for the object's
// class; 0 sends the caller the full way.
inline uint32_t QuickAddress(Machine& m, MemberPath& path, const MemberView::Learnt*& learnt) {
  if (path.relative && m.with1 != path.now->for_with && !FindView(m, path)) return 0;
  MemberView& view = *path.now;
  if (view.learnt_count == 0) return 0;
  const Area* area =
      view.element ? view.element_node->QuickArea(m) : static_cast<const Area*>(view.area_entry->cell);
  if (area == nullptr) return 0;
  // Most sites meet one class: the others are searched only when it is not that one.
  const MemberView::Learnt* entry = &view.learnt[0];
  if (entry->struct_index != area->struct_index) [[unlikely]] {
    entry = OtherClass(view, area->struct_index);
    if (entry == nullptr) return 0;
  }
  if (!entry->is_public && m.with2 != view.area) return 0;
  learnt = entry;
  return area->address;
}

// The bytes of a learned data member and their address, or null (then the full way decides, and raises
// 243 where it must).
inline uint8_t* QuickBytes(Machine& m, MemberPath& path, uint32_t& address,
                           const MemberView::Learnt*& learnt) {
  address = QuickAddress(m, path, learnt);
  if (address == 0 || learnt->type == '@') return nullptr;
  address += static_cast<uint32_t>(learnt->offset);
  return path.now->memory->Bytes(address, static_cast<uint32_t>(learnt->size));
}

// The structure the path names: an array element's, or a declared variable's, which must be dimensioned
// and of a known structure. Null when there is none (the error is raised; a null element raises none).
const Area* FindArea(Machine& m, Frame& frame, MemberPath& path, Area& element_area) {
  const Area* area = nullptr;
  if (path.now->element) {
    Value value;
    path.now->element_node->Eval(m, frame, value);
    if (value.integer == 0) return nullptr;
    element_area =
        Area{value.kind, static_cast<uint32_t>(value.integer), 0, value.area_size, value.struct_index};
    area = &element_area;
  } else {
    void* cell = m.FindCell(static_cast<uint32_t>(path.now->area_symbol));
    if (!cell) {
      m.RaiseError(ErrorCode::VariableNotDeclared, path.path);
      return nullptr;
    }
    area = &Variables::Cell<Area>(cell);
  }
  if (area->address == 0) {
    m.RaiseError(ErrorCode::AreaNotDimensioned);
    return nullptr;
  }
  if (area->struct_index < 1 || area->struct_index >= static_cast<int32_t>(m.structs.size())) {
    m.RaiseError(ErrorCode::VariableNotDeclared, path.path);
    return nullptr;
  }
  return area;
}

// A part: the embedded structure's members, which carry its name and "!" in front. Keeps its first
// member and size in the view; the first is 0 when the structure has no such part.
void FindPart(const Machine& m, const StructDef& def, MemberView& view) {
  const std::string prefix = view.member + "!";
  int32_t first = 0, last = 0;
  for (int32_t i = def.first; i <= def.last; ++i) {
    if (!m.members[i].name.starts_with(prefix)) continue;
    if (first == 0) first = i;
    last = i;
  }
  view.cached_member = first;
  view.cached_part_size =
      first == 0 ? 0 : m.members[last].offset + m.members[last].size - m.members[first].offset;
}

// The last entry of the member's name; .SUPER. takes the entry older than the running method's own. Keeps it
// in the view; 0 when there is none.
void FindEntry(const Machine& m, const StructDef& def, MemberView& view, bool super) {
  int32_t found = 0;
  bool skip = super;
  for (int32_t i = def.last; i >= def.first && found == 0; --i) {
    if (m.members[i].name != view.member) continue;
    if (skip) {
      if (m.members[i].method_line == m.method_line) skip = false;
      continue;
    }
    found = i;
  }
  view.cached_member = found;
}

}  // namespace

bool ResolveMember(Machine& m, Frame& frame, MemberPath& path, MemberRef& ref) {
  Split(m, path);
  ref.object = &path.now->area;
  Area element_area;
  const Area* area = FindArea(m, frame, path, element_area);
  if (area == nullptr) return false;
  ref.address = area->address;
  ref.struct_index = area->struct_index;
  const StructDef& def = m.structs[area->struct_index];
  // What the member's name finds in a class stays the same; for .SUPER. it depends on the running
  // method as well.
  MemberView& view = *path.now;
  const int32_t method = path.super ? m.method_line : 0;
  if (view.cached_struct != area->struct_index || view.cached_method_line != method) {
    if (view.member_type == ' ') {
      FindPart(m, def, view);
    } else {
      FindEntry(m, def, view, path.super);
    }
    view.cached_struct = area->struct_index;
    view.cached_method_line = method;
  }
  const int32_t found = view.cached_member;
  if (found != 0 && view.member_type == ' ') {
    ref.member = 0;
    ref.part_first = found;
    ref.part_size = view.cached_part_size;
    return true;
  }
  if (found != 0) {
    const Member& member = m.members[found];
    if (member.access != '+' && m.with2 != path.now->area) {
      m.RaiseError(ErrorCode::ProtectedMember, path.now->member);
      return false;
    }
    ref.member = found;
    if (!path.super) Learn(m, path, area->struct_index, member);
    return true;
  }
  m.RaiseError(def.kind == 'o' ? ErrorCode::NoSuchObjectMember : ErrorCode::NoSuchStructMember,
               path.now->member);
  m.RaiseError(ErrorCode::VariableNotDeclared, path.path);
  return false;
}

namespace {

void SetInteger(Value& out, int32_t value, ValueType type, NumberFormat format) {
  out.SetComputed(value, value, type, format);
  out.SetTextForm(TextForm::Integer, format);
  out.kind = ' ';
  out.area_size = 0;
  out.struct_index = 0;
}

// A data member's value from its bytes at `address`.
void ReadTyped(Machine& m, char type, const uint8_t* bytes, int32_t size, uint32_t address, uint8_t expect,
               Value& out) {
  switch (type) {
    case '!': {
      double value;
      std::memcpy(&value, bytes, 8);
      out.SetComputed(value, TruncToInt(value), ValueType::Float, m.format());
      out.kind = ' ';
      out.area_size = 0;
      out.struct_index = 0;
      return;
    }
    case '&': {
      int32_t value;
      std::memcpy(&value, bytes, 4);
      if (expect == 11) return SetInteger(out, static_cast<int32_t>(address), ValueType::Address, m.format());
      return SetInteger(out, value, ValueType::Long, m.format());
    }
    case '%': {
      uint16_t value;
      std::memcpy(&value, bytes, 2);
      return SetInteger(out, value, ValueType::Integer, m.format());
    }
    default: {
      const auto* end = static_cast<const uint8_t*>(std::memchr(bytes, 0, static_cast<size_t>(size)));
      out = Value::Text(std::string(reinterpret_cast<const char*>(bytes), end ? end - bytes : size));
      DeriveNumbersFromText(out);
      return;
    }
  }
}

// The number a numeric member holds.
double NumberOf(char type, const uint8_t* bytes) {
  switch (type) {
    case '!': {
      double value;
      std::memcpy(&value, bytes, 8);
      return value;
    }
    case '&': {
      int32_t value;
      std::memcpy(&value, bytes, 4);
      return value;
    }
    default: {
      uint16_t value;
      std::memcpy(&value, bytes, 2);
      return value;
    }
  }
}

// The bytes of the data member `ref` found; raises 243 and gives null when they are not in memory.
uint8_t* BytesOf(Machine& m, const MemberRef& ref, const Member& member) {
  uint8_t* bytes = m.memory().Bytes(ref.address + static_cast<uint32_t>(member.offset),
                                    static_cast<uint32_t>(member.size));
  if (!bytes) m.RaiseError(ErrorCode::AreaNotDimensioned);
  return bytes;
}

void ReadMember(Machine& m, const MemberRef& ref, uint8_t expect, Value& out) {
  if (ref.member == 0) {
    const Member& first = m.members[ref.part_first];
    out = Value::Integer(static_cast<int32_t>(ref.address + first.offset), m.format(), ValueType::Member);
    out.kind = 's';
    out.area_size = ref.part_size;
    return;
  }
  const Member& member = m.members[ref.member];
  const uint32_t address = ref.address + static_cast<uint32_t>(member.offset);
  if (member.type == '@') {
    out = Value::Integer(member.method_line, m.format(), ValueType::Member);
    out.SetText(*ref.object);
    return;
  }
  const uint8_t* bytes = m.memory().Bytes(address, static_cast<uint32_t>(member.size));
  if (!bytes) {
    out = Value();
    m.RaiseError(ErrorCode::AreaNotDimensioned);
    return;
  }
  ReadTyped(m, member.type, bytes, member.size, address, expect, out);
}

// Stores a value into a data member's bytes.
void WriteTyped(char type, uint8_t* bytes, int32_t size, const Value& value) {
  switch (type) {
    case '!': std::memcpy(bytes, &value.number, 8); return;
    case '&': std::memcpy(bytes, &value.integer, 4); return;
    case '%': {
      const auto word = static_cast<uint16_t>(value.integer);
      std::memcpy(bytes, &word, 2);
      return;
    }
    case '$': {
      const std::string& text = value.text();
      const size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
      std::memcpy(bytes, text.data(), n);
      bytes[n] = 0;
      return;
    }
    default: {
      const std::string& text = value.text();
      std::memcpy(bytes, text.data(), std::min(text.size(), static_cast<size_t>(size)));
      return;
    }
  }
}

void WriteMember(Machine& m, const MemberRef& ref, const Value& value, const std::string& path) {
  if (ref.member == 0) {
    if (value.kind != 's') return m.RaiseError(ErrorCode::CannotAssignObject, path);
    if (value.area_size > ref.part_size) return m.RaiseError(ErrorCode::AreaTooSmall, path);
    const Member& first = m.members[ref.part_first];
    uint8_t* to = m.memory().Bytes(ref.address + first.offset, static_cast<uint32_t>(value.area_size));
    uint8_t* from =
        m.memory().Bytes(static_cast<uint32_t>(value.integer), static_cast<uint32_t>(value.area_size));
    if (to && from) std::memmove(to, from, static_cast<size_t>(value.area_size));
    return;
  }
  const Member& member = m.members[ref.member];
  if (member.type == '@') return m.RaiseError(ErrorCode::CannotAssignObject, path);
  if (uint8_t* bytes = BytesOf(m, ref, member)) WriteTyped(member.type, bytes, member.size, value);
}

}  // namespace

void MemberNode::Eval(Machine& m, Frame& frame, Value& out) {
  if (!path_ || !m.caches) path_ = std::make_shared<MemberPath>(text_);
  MemberPath& path = *path_;
  uint32_t address = 0;
  const MemberView::Learnt* learnt = nullptr;
  if (const uint8_t* bytes = QuickBytes(m, path, address, learnt))
    return ReadTyped(m, learnt->type, bytes, learnt->size, address, expect_, out);
  MemberRef ref;
  if (!ResolveMember(m, frame, path, ref)) {
    // A failed read gives 0 or empty of the member's type.
    out = Value();
    switch (text_.back()) {
      case '$':
      case '#': out.type = ValueType::Text; break;
      case '!': out = Value::Float(0, m.format()); break;
      case '%': out = Value::Integer(0, m.format()); break;
      case '&': out = Value::Integer(0, m.format(), ValueType::Long); break;
      default: break;
    }
    return;
  }
  ReadMember(m, ref, expect_, out);
}

double MemberNode::EvalNumber(Machine& m, Frame& frame) {
  if (!numeric) return Node::EvalNumber(m, frame);
  if (!path_ || !m.caches) path_ = std::make_shared<MemberPath>(text_);
  MemberPath& path = *path_;
  uint32_t address = 0;
  const MemberView::Learnt* learnt = nullptr;
  if (const uint8_t* bytes = QuickBytes(m, path, address, learnt)) return NumberOf(learnt->type, bytes);
  // As Eval, without making a value: a failed read gives 0.
  MemberRef ref;
  if (!ResolveMember(m, frame, path, ref)) return 0;
  const Member& member = m.members[ref.member];
  const uint8_t* bytes = BytesOf(m, ref, member);
  return bytes ? NumberOf(member.type, bytes) : 0;
}

void AssignMember(Machine& m, Frame& frame, Target& target, ArgumentSite& site, uint32_t expression) {
  if (target.whole_array_member) return m.RaiseError(ErrorCode::ArrayAssignmentImpossible);
  m.EvaluateAt(frame, site, expression, Delimiter::Rest, Expect::Any, m.registers);
  m.SettleRegisters();
  if (!target.path || !m.caches) target.path = std::make_shared<MemberPath>(target.text);
  MemberPath& path = *target.path;
  // The quick way evaluates nothing more, so the registers still hold the value.
  uint32_t address = 0;
  const MemberView::Learnt* learnt = nullptr;
  if (uint8_t* bytes = QuickBytes(m, path, address, learnt))
    return WriteTyped(learnt->type, bytes, learnt->size, m.registers);
  // An element's indices may change the registers.
  const Value value = m.registers;
  MemberRef ref;
  if (!ResolveMember(m, frame, path, ref)) return;
  WriteMember(m, ref, value, target.text);
}

// --- Methods ----------------------------------------------------------------------------------------

void Machine::CallMethod(MemberPath& path, Frame& caller, ArgumentSite& site, Value& out) {
  if (stop) return;
  int32_t line = 0;
  const MemberView::Learnt* learnt = nullptr;
  if (QuickAddress(*this, path, learnt) != 0 && learnt->type == '@') {
    line = learnt->method_line;
  } else {
    MemberRef ref;
    if (!ResolveMember(*this, caller, path, ref) || ref.member == 0) {
      out = Value();
      return;
    }
    line = members[ref.member].method_line;
  }
  if (StackTooDeep()) Fatal(ErrorCode::CallsTooDeep);
  const std::string& object = path.now->area;
  if (path.star_text != site.text.data() || !caches) {
    path.star_text = site.text.data();
    path.star = site.text.find("*.") != std::string::npos;
  }
  RunMethod(line, object, path.star, caller, site);
  SettleRegisters();
  if (&out != &registers) out = registers;
}

}  // namespace quendra

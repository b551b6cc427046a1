// Structures, classes and objects: definitions, member reads and writes, methods, WITH, NEW, TYPEOF
// and CLASSOF.
#include "engine/variables/members.h"

#include <cstring>
#include <string>

#include "common/text/numbers.h"
#include "common/text/strings.h"
#include "engine/core/assign.h"
#include "engine/core/machine.h"
#include "engine/expressions/nodes.h"
#include "engine/program.h"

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

namespace {

bool IsIdentChar(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == 0xC4 ||
         c == 0xD6 || c == 0xDC || c == 0xE4 || c == 0xF6 || c == 0xFC || c == 0xDF || c == '_' || c == '.';
}

char TypeOf(std::string_view member) {
  const char last = member.empty() ? ' ' : member.back();
  return std::string_view("!$%&#@").find(last) != std::string_view::npos ? last : ' ';
}

// Splits "AREA#.MEMBER" or "ARR#[i].MEMBER" for the WITH name in force.
void Split(Machine& m, MemberPath& path) {
  if (path.split && (!path.relative || m.with1 == path.for_with)) return;
  const std::string with = path.relative ? m.with1 : std::string();
  path.for_with = with;
  path.split = true;
  path.cached_struct = -1;
  const std::string full = path.relative ? with + path.rest : path.rest;
  const size_t hash_point = full.find("#.");
  const size_t bracket_point = full.find("].");
  path.element =
      bracket_point != std::string::npos && (hash_point == std::string::npos || bracket_point < hash_point);
  if (path.element) {
    path.area = full.substr(0, bracket_point + 1);
    path.member = full.substr(bracket_point + 2);
    const size_t open = path.area.find('[');
    const std::string name = path.area.substr(0, open);
    path.element_node = std::make_unique<ElementNode>(
        m.vars.Intern(name), '#', name, path.area.substr(open + 1, path.area.size() - open - 2));
  } else if (hash_point != std::string::npos) {
    path.area = full.substr(0, hash_point + 1);
    path.member = full.substr(hash_point + 2);
  } else {
    path.area = full;
    path.member.clear();
  }
  path.member_type = TypeOf(path.member);
  path.area_symbol = m.vars.Find(path.area);
  if (path.area_symbol < 0) path.area_symbol = m.vars.Intern(path.area);
}

}  // namespace

bool ResolveMember(Machine& m, Frame& frame, MemberPath& path, MemberRef& ref) {
  Split(m, path);
  ref.object = &path.area;
  const Area* area = nullptr;
  Area element_area;
  if (path.element) {
    Value value;
    path.element_node->Eval(m, frame, value);
    if (value.integer == 0) return false;
    element_area =
        Area{value.kind, static_cast<uint32_t>(value.integer), 0, value.area_size, value.struct_index};
    area = &element_area;
  } else {
    void* cell = m.FindCell(static_cast<uint32_t>(path.area_symbol));
    if (!cell) {
      m.RaiseError(215, path.path);
      return false;
    }
    area = &Variables::Cell<Area>(cell);
  }
  if (area->address == 0) {
    m.RaiseError(243);
    return false;
  }
  if (area->struct_index < 1 || area->struct_index >= static_cast<int32_t>(m.structs.size())) {
    m.RaiseError(215, path.path);
    return false;
  }
  ref.address = area->address;
  ref.struct_index = area->struct_index;
  const StructDef& def = m.structs[area->struct_index];
  if (path.member_type == ' ') {
    // A part: the embedded structure's members, which carry its name and "!" in front.
    const std::string prefix = path.member + "!";
    int32_t first = 0, last = 0;
    for (int32_t i = def.first; i <= def.last; ++i) {
      if (!m.members[i].name.starts_with(prefix)) continue;
      if (first == 0) first = i;
      last = i;
    }
    if (first != 0) {
      ref.member = 0;
      ref.part_first = first;
      ref.part_size = m.members[last].offset + m.members[last].size - m.members[first].offset;
      return true;
    }
  } else {
    int32_t found = 0;
    if (!path.super && path.cached_struct == area->struct_index) {
      found = path.cached_member;
    } else {
      bool skip = path.super;
      for (int32_t i = def.last; i >= def.first && found == 0; --i) {
        if (m.members[i].name != path.member) continue;
        // .SUPER. takes the entry older than the running method's own.
        if (skip) {
          if (m.members[i].method_line == m.method_line) skip = false;
          continue;
        }
        found = i;
      }
      if (!path.super) {
        path.cached_struct = area->struct_index;
        path.cached_member = found;
      }
    }
    if (found != 0) {
      if (m.members[found].access != '+' && m.with2 != path.area) {
        m.RaiseError(270, path.member);
        return false;
      }
      ref.member = found;
      return true;
    }
  }
  m.RaiseError(def.kind == 'o' ? 274 : 273, path.member);
  m.RaiseError(215, path.path);
  return false;
}

namespace {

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
  uint8_t* bytes =
      member.type == '@' ? nullptr : m.memory().Bytes(address, static_cast<uint32_t>(member.size));
  if (member.type != '@' && !bytes) {
    out = Value();
    m.RaiseError(243);
    return;
  }
  switch (member.type) {
    case '!': {
      double value;
      std::memcpy(&value, bytes, 8);
      out = Value::Float(value, m.format());
      return;
    }
    case '&': {
      int32_t value;
      std::memcpy(&value, bytes, 4);
      if (expect == 11) {
        out = Value::Integer(static_cast<int32_t>(address), m.format(), ValueType::Address);
        return;
      }
      out = Value::Integer(value, m.format(), ValueType::Long);
      return;
    }
    case '%': {
      uint16_t value;
      std::memcpy(&value, bytes, 2);
      out = Value::Integer(value, m.format(), ValueType::Integer);
      return;
    }
    case '@':
      out = Value::Integer(member.method_line, m.format(), ValueType::Member);
      out.SetText(*ref.object);
      return;
    default: {
      const auto* end = static_cast<const uint8_t*>(std::memchr(bytes, 0, member.size));
      out = Value::Text(std::string(reinterpret_cast<const char*>(bytes), end ? end - bytes : member.size));
      DeriveNumbersFromText(out);
      return;
    }
  }
}

void WriteMember(Machine& m, const MemberRef& ref, const Value& value, const std::string& path) {
  if (ref.member == 0) {
    if (value.kind != 's') return m.RaiseError(275, path);
    if (value.area_size > ref.part_size) return m.RaiseError(276, path);
    const Member& first = m.members[ref.part_first];
    uint8_t* to = m.memory().Bytes(ref.address + first.offset, static_cast<uint32_t>(value.area_size));
    uint8_t* from =
        m.memory().Bytes(static_cast<uint32_t>(value.integer), static_cast<uint32_t>(value.area_size));
    if (to && from) std::memmove(to, from, static_cast<size_t>(value.area_size));
    return;
  }
  const Member& member = m.members[ref.member];
  if (member.type == '@') return m.RaiseError(275, path);
  uint8_t* bytes = m.memory().Bytes(ref.address + member.offset, static_cast<uint32_t>(member.size));
  if (!bytes) return m.RaiseError(243);
  switch (member.type) {
    case '!': std::memcpy(bytes, &value.number, 8); return;
    case '&': std::memcpy(bytes, &value.integer, 4); return;
    case '%': {
      const auto word = static_cast<uint16_t>(value.integer);
      std::memcpy(bytes, &word, 2);
      return;
    }
    case '$': {
      const std::string& text = value.text();
      const size_t n = std::min(text.size(), static_cast<size_t>(member.size - 1));
      std::memcpy(bytes, text.data(), n);
      bytes[n] = 0;
      return;
    }
    default: {
      const std::string& text = value.text();
      std::memcpy(bytes, text.data(), std::min(text.size(), static_cast<size_t>(member.size)));
      return;
    }
  }
}

}  // namespace

void MemberNode::Eval(Machine& m, Frame& frame, Value& out) {
  if (!path_ || !m.caches) path_ = std::make_shared<MemberPath>(text_);
  MemberRef ref;
  if (!ResolveMember(m, frame, *path_, ref)) {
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

void AssignMember(Machine& m, Frame& frame, Target& target, ArgumentSite& site, uint32_t expression) {
  if (target.whole_array_member) return m.RaiseError(291);
  m.EvaluateAt(frame, site, expression, ' ', 0, m.registers);
  m.SettleRegisters();
  const Value value = m.registers;
  if (!target.path || !m.caches) target.path = std::make_shared<MemberPath>(target.text);
  MemberRef ref;
  if (!ResolveMember(m, frame, *target.path, ref)) return;
  WriteMember(m, ref, value, target.text);
}

// --- Methods ----------------------------------------------------------------------------------------

void Machine::CallMethod(MemberPath& path, Frame& caller, ArgumentSite& site, Value& out) {
  if (stop) return;
  MemberRef ref;
  if (!ResolveMember(*this, caller, path, ref) || ref.member == 0) {
    out = Value();
    return;
  }
  if (StackTooDeep()) Fatal(114);
  const int32_t line = members[ref.member].method_line;
  {
    SavedRun restore(*this);
    PushCall(CallKind::Nested);
    if (with1 != *ref.object) with1 = *ref.object;
    if (with2 != *ref.object) with2 = *ref.object;
    PooledFrame pooled(frames);
    Frame& callee = pooled.get();
    // Arguments are read under the object's name; "*." anywhere in them and a leading "." still mean
    // the caller's WITH object.
    std::unique_ptr<OwnedSite> owner;
    ArgumentSite& arguments =
        site.text.find("*.") == std::string::npos
            ? site
            : SiteFor(ReplaceOutsideQuotes(site.text, "*.", restore.with1 + "."), owner);
    proc_arg_count = ReadCallArguments(*this, caller, arguments, 0, callee, true, restore.with1);
    method_line = line;
    if (!stop) Run(callee, line);
  }
  SettleRegisters();
  if (&out != &registers) out = registers;
}

void CreateObject(Machine& m, Frame& frame, Area& area, int32_t struct_index, const std::string& name,
                  const std::string& arguments) {
  std::unique_ptr<Machine::OwnedSite> owner;
  ArgumentSite& site = m.SiteFor(arguments, owner);
  const uint32_t position = 0;
  const StructDef& def = m.structs[struct_index];
  const uint32_t block = m.memory().Allocate(static_cast<uint32_t>(def.size));
  if (block == 0) {
    area = Area{};
    return m.RaiseError(240);
  }
  area = Area{def.kind, block, block, def.size, struct_index};
  if (def.kind != 'o') return;
  // The constructor is the method named like the class.
  const std::string method = def.name + "@";
  int32_t found = 0;
  for (int32_t i = def.last; i >= def.first && found == 0; --i) {
    if (m.members[i].name == method) found = i;
  }
  if (found == 0 || m.stop) return;
  if (m.StackTooDeep()) m.Fatal(114);
  const int32_t saved_line = m.cur_line, saved_top = m.call_top, saved_count = m.proc_arg_count;
  const std::string saved_with1 = m.with1, saved_with2 = m.with2;
  const bool saved_more = m.no_more_args;
  const int32_t saved_method = m.method_line;
  const std::string_view saved_keyword = m.keyword;
  m.proc_arg_count = 0;
  m.PushCall(CallKind::Nested);
  m.with1 = name;
  m.with2 = name;
  // The caller's record is reused: its slots hold the constructor's arguments afterwards.
  m.no_more_args =
      Trim(std::string_view(site.text).substr(std::min<size_t>(position, site.text.size()))).empty();
  int count = 0;
  Value values[15];
  for (uint32_t at = position; count < 15 && !m.no_more_args; ++count) {
    at = m.EvaluateAt(frame, site, at, 'p', 0, values[count]);
  }
  for (int i = 0; i < count; ++i) frame.slots[i + 1] = std::move(values[i]);
  frame.Wrote(count);
  m.proc_arg_count = count;
  m.method_line = m.members[found].method_line;
  ++m.nesting;
  m.Run(frame, m.members[found].method_line);
  --m.nesting;
  while (m.call_top > saved_top) m.PopCall();
  m.cur_line = saved_line;
  m.proc_arg_count = saved_count;
  m.with1 = saved_with1;
  m.with2 = saved_with2;
  m.no_more_args = saved_more;
  m.method_line = saved_method;
  m.keyword = saved_keyword;
}

void AssignArea(Machine& m, Frame& frame, Area& area, const Value& value, const std::string& name,
                bool variable, ArgumentSite& site) {
  (void)site;
  if (area.kind == 'o') {
    if (value.kind == 'o' && value.struct_index == area.struct_index) {
      uint8_t* to = m.memory().Bytes(area.address, static_cast<uint32_t>(value.area_size));
      uint8_t* from =
          m.memory().Bytes(static_cast<uint32_t>(value.integer), static_cast<uint32_t>(value.area_size));
      if (to && from && to != from) std::memmove(to, from, static_cast<size_t>(value.area_size));
      return;
    }
    if (value.kind == ' ' && variable) {
      area.address = static_cast<uint32_t>(value.integer);
      return;
    }
    return m.RaiseError(275, name);
  }
  switch (value.kind) {
    case 'n':
      if (area.address != 0) return m.RaiseError(278, name);
      return CreateObject(m, frame, area, value.integer, name, m.new_arguments);
    case 'o': return m.RaiseError(272, name);
    case ' ': area.address = static_cast<uint32_t>(value.integer); return;
    default: {
      if (area.size < value.area_size) return m.RaiseError(276, name);
      uint8_t* to = m.memory().Bytes(area.address, static_cast<uint32_t>(value.area_size));
      uint8_t* from =
          m.memory().Bytes(static_cast<uint32_t>(value.integer), static_cast<uint32_t>(value.area_size));
      if (!to || !from) return m.RaiseError(243);
      std::memmove(to, from, static_cast<size_t>(value.area_size));
      return;
    }
  }
}

// --- Definitions ------------------------------------------------------------------------------------

int32_t Machine::DefineStructure(bool is_class, std::string_view text) {
  const size_t equals = PosTopLevel('=', text);
  if (equals == std::string_view::npos) {
    RaiseError(128);
    return 0;
  }
  const std::string name = UpperUmlaut(Trim(text.substr(0, equals)));
  if (name.empty()) {
    RaiseError(128);
    return 0;
  }
  if (std::string_view("!#$%&").find(name.back()) != std::string_view::npos ||
      name.find(' ') != std::string::npos) {
    RaiseError(129, name);
    return 0;
  }
  std::string_view list = Trim(text.substr(equals + 1));
  if (list.empty()) {
    RaiseError(131);
    return 0;
  }
  StructDef def;
  def.name = name;
  def.kind = is_class ? 'o' : 's';
  def.first = static_cast<int32_t>(members.size());
  int32_t offset = 0;
  bool first_item = true;
  auto add = [&](Member member) -> bool {
    if (!is_class) {
      for (int32_t i = def.first; i < static_cast<int32_t>(members.size()); ++i) {
        if (members[i].name == member.name) {
          RaiseError(265, member.name);
          return false;
        }
      }
    }
    member.offset = offset;
    offset += member.size;
    members.push_back(std::move(member));
    return true;
  };
  const size_t rollback = members.size();
  auto fail = [&](int number, const std::string& extra) {
    members.resize(rollback);
    RaiseError(number, extra);
    return 0;
  };
  while (!list.empty()) {
    size_t comma = PosOutsideBrackets(',', list);
    if (comma == 0) return fail(122, {});
    std::string item = UpperUmlaut(Trim(list.substr(0, comma)));
    list = comma == std::string_view::npos ? std::string_view() : Trim(list.substr(comma + 1));
    int32_t size = 0;
    bool sized = false;
    if (item.ends_with(')')) {
      const size_t open = item.find('(');
      if (open == std::string::npos) return fail(122, item);
      size = TextToInt(item.substr(open + 1, item.size() - open - 2));
      sized = true;
      item = item.substr(0, open);
    }
    char access = '+';
    if (is_class && !item.empty() && (item.front() == '#' || item.front() == '+' || item.front() == '-')) {
      access = item.front();
      item.erase(0, 1);
    }
    if (item.find(' ') != std::string::npos) return fail(122, item);
    if (item.empty() || !IsIdentChar(static_cast<unsigned char>(item.front()))) return fail(122, item);
    const char type =
        std::string_view("!#$%&@").find(item.back()) != std::string_view::npos ? item.back() : '*';
    Member member;
    member.name = item;
    member.type = type;
    member.access = access;
    if (sized) {
      if (size <= 0 || (type != '$' && type != '#')) return fail(257, item);
      member.size = type == '$' ? size + 1 : size;
      if (!add(std::move(member))) return fail(265, item), 0;
    } else if (type == '!' || type == '&' || type == '%') {
      member.size = type == '!' ? 8 : type == '&' ? 4 : 2;
      if (!add(std::move(member))) return 0;
    } else if (type == '@') {
      if (!is_class) return fail(257, item);
      const std::string method = name + "." + item.substr(0, item.size() - 1);
      const auto line = proc_lines.find(method);
      if (line == proc_lines.end()) return fail(267, method);
      member.method_line = line->second;
      member.size = 4;
      if (!add(std::move(member))) return 0;
    } else if (type == '*' || type == '$' || type == '#') {
      if (type != '*') return fail(257, item);
      const size_t bang = item.rfind('!');
      const std::string prefix = bang == std::string::npos ? std::string() : item.substr(0, bang + 1);
      const std::string other = bang == std::string::npos ? item : item.substr(bang + 1);
      const int32_t referenced = FindStruct(other);
      if (referenced == 0) return fail(257, item);
      if (is_class && prefix.empty() && !first_item) return fail(266, other);
      if (!is_class && structs[referenced].kind == 'o') return fail(271, other);
      const StructDef copy = structs[referenced];
      for (int32_t i = copy.first; i <= copy.last; ++i) {
        Member inherited = members[i];
        if (inherited.access == '-') continue;
        if (!prefix.empty() && inherited.type == '@') continue;
        inherited.name = prefix + inherited.name;
        if (!add(std::move(inherited))) return 0;
      }
    }
    first_item = false;
  }
  def.size = offset;
  def.last = static_cast<int32_t>(members.size()) - 1;
  structs.push_back(def);
  return static_cast<int32_t>(structs.size()) - 1;
}

void DefineBuiltInStructures(Machine& m) {
  if (m.structs.size() > 1) return;
  static constexpr const char* kBuiltIn[] = {
      "OGLSPRITE=typ$(32),posx!,posy!,posz!,posdx!,posdy!,posdz!,maxx!,maxy!,maxz!,minx!,miny!,minz!,rotx!,"
      "roty!,rotz!,rotdx!,rotdy!,rotdz!,colorr!,colorg!,colorb!,alpha!,lasttick&,dtick&,mode&,textur&,"
      "texturm!,"
      "x!,y!,z!,a!,b!,pathdata&",
      "QNRECT=posx!,posy!,x!,y!",
      "QNCUBOID=posx!,posy!,posz!,x!,y!,z!",
      "QNDISK=posx!,posy!,x!",
      "QNSPHERE=posx!,posy!,posz!,x!",
  };
  for (const char* text : kBuiltIn) m.DefineStructure(false, text);
}

namespace {

Machine& M(Call& call) { return call.program().machine(); }

void CmdStruct(Call& call) { M(call).DefineStructure(call.name() == "CLASS", call.Rest()); }

void CmdWith(Call& call) {
  Machine& m = M(call);
  const std::string name = UpperAscii(Trim(call.Rest()));
  if (!name.ends_with('#') && name.find("#[") == std::string::npos)
    return call.Fail(ErrorCode::BadStructName, name);
  m.with_stack.push_back(m.with1);
  m.with1 = name;
}

void CmdEndWith(Call& call) {
  Machine& m = M(call);
  if (m.with_stack.empty()) return call.Fail(ErrorCode::WithMissing);
  m.with1 = std::move(m.with_stack.back());
  m.with_stack.pop_back();
}

void FnNew(Call& call) {
  Machine& m = M(call);
  const std::string_view text = call.Rest();
  const size_t comma = PosTopLevel(',', text);
  const std::string name = UpperAscii(Trim(text.substr(0, comma)));
  int32_t found = 0;
  for (int32_t i = 1; i < static_cast<int32_t>(m.structs.size()) && found == 0; ++i) {
    if (m.structs[i].name == name) found = i;
  }
  if (found == 0) {
    call.Fail(ErrorCode::ClassNotFound, name);
    return call.Return(Value());
  }
  Value result = Value::Integer(found, m.format(), ValueType::Object);
  result.kind = 'n';
  result.SetText(name);
  m.new_arguments =
      comma == std::string_view::npos ? std::string() : std::string(Trim(text.substr(comma + 1)));
  call.Advance(text.size());
  call.Return(std::move(result));
}

// Evaluates an area argument while errors are only recorded; gives the value and the recorded error.
Value Silently(Call& call, int& error) {
  Machine& m = M(call);
  Options& options = call.program().options();
  const ErrorRecord saved = m.error;
  const int level = options.error_level;
  options.error_level = -2;
  m.error = ErrorRecord{};
  Value value = call.Read(Delimiter::Close, Expect::Object);
  error = m.error.number;
  options.error_level = level;
  m.error = saved;
  if (m.error.number > 0) m.Attend();
  return value;
}

void FnTypeOf(Call& call) {
  const std::string text = UpperAscii(Trim(call.Rest()));
  if (!text.ends_with('#') && text.find("#[") == std::string::npos) {
    call.Fail(ErrorCode::VariableNameExpected);
    return call.Return(std::string(" "));
  }
  int error = 0;
  const Value value = Silently(call, error);
  if (error != 0 && error != 243 && error != 215) call.Fail(error, text);
  call.Return(std::string(1, value.kind == 'n' ? ' ' : value.kind));
}

void FnClassOf(Call& call) {
  Machine& m = M(call);
  const std::string text = UpperAscii(Trim(call.Rest()));
  if (!text.ends_with('#') && text.find("#[") == std::string::npos) {
    const int32_t handle = call.LastInt();
    const Program::HandleKindNamer kinds = call.program().handle_kinds();
    return call.Return(kinds && call.Ok() ? kinds(handle) : std::string());
  }
  int error = 0;
  const Value value = Silently(call, error);
  if (error != 0 && error != 243) call.Fail(error, text);
  if (value.kind != ' ' && value.struct_index > 0 &&
      value.struct_index < static_cast<int32_t>(m.structs.size())) {
    return call.Return(m.structs[value.struct_index].name);
  }
  call.Return(std::string());
}

constexpr Statement kStatements[] = {
    {"WITH", CmdWith},
    {"ENDWITH", CmdEndWith},
    {"STRUCT", CmdStruct},
    {"CLASS", CmdStruct},
};
constexpr Function kFunctions[] = {{"NEW", FnNew}, {"TYPEOF", FnTypeOf}, {"CLASSOF", FnClassOf}};

}  // namespace

extern const Family kStructureFamily{
    .name = "structures", .statements = kStatements, .functions = kFunctions};

}  // namespace quendra

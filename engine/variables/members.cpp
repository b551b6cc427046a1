// Structures, classes and objects: definitions, objects and their constructors, WITH, NEW, TYPEOF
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
namespace {

bool IsIdentChar(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == 0xC4 ||
         c == 0xD6 || c == 0xDC || c == 0xE4 || c == 0xF6 || c == 0xFC || c == 0xDF || c == '_' || c == '.';
}

}  // namespace

void CreateObject(Machine& m, Frame& frame, Area& area, int32_t struct_index, const std::string& name,
                  const std::string& arguments) {
  std::unique_ptr<Machine::OwnedSite> owner;
  ArgumentSite& site = m.SiteFor(arguments, owner);
  const uint32_t position = 0;
  const StructDef& def = m.structs[struct_index];
  const uint32_t block = m.memory().Allocate(static_cast<uint32_t>(def.size));
  if (block == 0) {
    area = Area{};
    return m.RaiseError(ErrorCode::AreaOutOfMemory);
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
  if (m.StackTooDeep()) m.Fatal(ErrorCode::CallsTooDeep);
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
    at = m.EvaluateAt(frame, site, at, Delimiter::Item, Expect::Any, values[count]);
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
    return m.RaiseError(ErrorCode::CannotAssignObject, name);
  }
  switch (value.kind) {
    case 'n':
      if (area.address != 0) return m.RaiseError(ErrorCode::AssignOnlyUndimensioned, name);
      return CreateObject(m, frame, area, value.integer, name, m.new_arguments);
    case 'o': return m.RaiseError(ErrorCode::NotForObjects, name);
    case ' ': area.address = static_cast<uint32_t>(value.integer); return;
    default: {
      if (area.size < value.area_size) return m.RaiseError(ErrorCode::AreaTooSmall, name);
      uint8_t* to = m.memory().Bytes(area.address, static_cast<uint32_t>(value.area_size));
      uint8_t* from =
          m.memory().Bytes(static_cast<uint32_t>(value.integer), static_cast<uint32_t>(value.area_size));
      if (!to || !from) return m.RaiseError(ErrorCode::AreaNotDimensioned);
      std::memmove(to, from, static_cast<size_t>(value.area_size));
      return;
    }
  }
}

// --- Definitions ------------------------------------------------------------------------------------

namespace {

// Why a member list was refused: the message and its extra text.
struct Refusal {
  ErrorCode code = ErrorCode::None;
  std::string extra;
};

// The members of a definition under way, laid out one after the other from offset 0. They go at the
// end of the machine's list; the caller takes them back when the definition is refused.
class MemberLayout {
 public:
  MemberLayout(Machine& m, StructDef& def, bool is_class) : m_(m), def_(def), is_class_(is_class) {}

  // One item of the list: "x%", "name$(10)", a class's "#hidden!", a method "Show@", or the name of a
  // structure or class whose members it takes over ("BASE", "prefix!OTHER").
  Refusal Add(std::string item, bool first_item);
  int32_t size() const { return offset_; }

 private:
  Refusal Append(Member member);
  Refusal Inherit(const std::string& item, bool first_item);

  Machine& m_;
  StructDef& def_;
  bool is_class_;
  int32_t offset_ = 0;
};

// A structure's member names are unique; a class's later member of a name hides the earlier one.
Refusal MemberLayout::Append(Member member) {
  if (!is_class_) {
    for (int32_t i = def_.first; i < static_cast<int32_t>(m_.members.size()); ++i) {
      if (m_.members[i].name == member.name) return {ErrorCode::DuplicateMemberName, member.name};
    }
  }
  member.offset = offset_;
  offset_ += member.size;
  m_.members.push_back(std::move(member));
  return {};
}

Refusal MemberLayout::Add(std::string item, bool first_item) {
  int32_t size = 0;
  bool sized = false;
  if (item.ends_with(')')) {
    const size_t open = item.find('(');
    if (open == std::string::npos) return {ErrorCode::BadVariableName, item};
    size = TextToInt(item.substr(open + 1, item.size() - open - 2));
    sized = true;
    item = item.substr(0, open);
  }
  char access = '+';
  if (is_class_ && !item.empty() && (item.front() == '#' || item.front() == '+' || item.front() == '-')) {
    access = item.front();
    item.erase(0, 1);
  }
  if (item.find(' ') != std::string::npos) return {ErrorCode::BadVariableName, item};
  if (item.empty() || !IsIdentChar(static_cast<unsigned char>(item.front())))
    return {ErrorCode::BadVariableName, item};
  const char type =
      std::string_view("!#$%&@").find(item.back()) != std::string_view::npos ? item.back() : '*';
  Member member;
  member.name = item;
  member.type = type;
  member.access = access;
  if (sized) {
    if (size <= 0 || (type != '$' && type != '#')) return {ErrorCode::BadStructDefinition, item};
    member.size = type == '$' ? size + 1 : size;
    return Append(std::move(member));
  }
  switch (type) {
    case '!': member.size = 8; return Append(std::move(member));
    case '&': member.size = 4; return Append(std::move(member));
    case '%': member.size = 2; return Append(std::move(member));
    case '@': {
      if (!is_class_) return {ErrorCode::BadStructDefinition, item};
      const std::string method = def_.name + "." + item.substr(0, item.size() - 1);
      const auto line = m_.proc_lines.find(method);
      if (line == m_.proc_lines.end()) return {ErrorCode::MethodMissing, method};
      member.method_line = line->second;
      member.size = 4;
      return Append(std::move(member));
    }
    case '*': return Inherit(item, first_item);
    default: return {ErrorCode::BadStructDefinition, item};  // "$" and "#" need a size
  }
}

// Takes over the members of another definition: a class's private ones stay behind, and under a
// prefix its methods too.
Refusal MemberLayout::Inherit(const std::string& item, bool first_item) {
  const size_t bang = item.rfind('!');
  const std::string prefix = bang == std::string::npos ? std::string() : item.substr(0, bang + 1);
  const std::string other = bang == std::string::npos ? item : item.substr(bang + 1);
  const int32_t referenced = m_.FindStruct(other);
  if (referenced == 0) return {ErrorCode::BadStructDefinition, item};
  if (is_class_ && prefix.empty() && !first_item) return {ErrorCode::BaseClassNotFirst, other};
  if (!is_class_ && m_.structs[referenced].kind == 'o') return {ErrorCode::StructCannotInheritClass, other};
  const StructDef copy = m_.structs[referenced];
  for (int32_t i = copy.first; i <= copy.last; ++i) {
    Member inherited = m_.members[i];
    if (inherited.access == '-') continue;
    if (!prefix.empty() && inherited.type == '@') continue;
    inherited.name = prefix + inherited.name;
    if (Refusal refusal = Append(std::move(inherited)); refusal.code != ErrorCode::None) return refusal;
  }
  return {};
}

// The name of "NAME = list", upper-cased; the refusal when there is none or it carries a type.
Refusal DefinitionName(std::string_view text, size_t equals, std::string& name) {
  if (equals == std::string_view::npos) return {ErrorCode::StructNameExpected, {}};
  name = UpperUmlaut(Trim(text.substr(0, equals)));
  if (name.empty()) return {ErrorCode::StructNameExpected, {}};
  if (std::string_view("!#$%&").find(name.back()) != std::string_view::npos ||
      name.find(' ') != std::string::npos)
    return {ErrorCode::BadStructName, name};
  return {};
}

}  // namespace

// A definition either stands whole or leaves nothing behind: a refused list takes its members back.
int32_t Machine::DefineStructure(bool is_class, std::string_view text) {
  const size_t equals = PosTopLevel('=', text);
  std::string name;
  if (Refusal refusal = DefinitionName(text, equals, name); refusal.code != ErrorCode::None) {
    RaiseError(refusal.code, refusal.extra);
    return 0;
  }
  std::string_view list = Trim(text.substr(equals + 1));
  if (list.empty()) {
    RaiseError(ErrorCode::VariableNameExpected);
    return 0;
  }
  StructDef def;
  def.name = name;
  def.kind = is_class ? 'o' : 's';
  def.first = static_cast<int32_t>(members.size());
  MemberLayout layout(*this, def, is_class);
  Refusal refusal;
  for (bool first_item = true; !list.empty() && refusal.code == ErrorCode::None; first_item = false) {
    const size_t comma = PosOutsideBrackets(',', list);
    if (comma == 0) {
      refusal = {ErrorCode::BadVariableName, {}};
      break;
    }
    std::string item = UpperUmlaut(Trim(list.substr(0, comma)));
    list = comma == std::string_view::npos ? std::string_view() : Trim(list.substr(comma + 1));
    refusal = layout.Add(std::move(item), first_item);
  }
  if (refusal.code != ErrorCode::None) {
    members.resize(static_cast<size_t>(def.first));
    RaiseError(refusal.code, refusal.extra);
    return 0;
  }
  def.size = layout.size();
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

// The name a WITH line gives, worked out once per line while caches are on.
struct WithPlan {
  std::string name;
  bool valid = false;
};

void CmdWith(Call& call) {
  Machine& m = M(call);
  ArgumentSite& site = call.site();
  if (!site.plan || !m.caches) {
    auto plan = std::make_shared<WithPlan>();
    plan->name = UpperAscii(Trim(call.Rest()));
    plan->valid = plan->name.ends_with('#') || plan->name.find("#[") != std::string::npos;
    site.plan = std::move(plan);
  }
  const WithPlan& plan = *static_cast<const WithPlan*>(site.plan.get());
  if (!plan.valid) return call.Fail(ErrorCode::BadStructName, plan.name);
  m.with_stack.push_back(m.with1);
  m.with1 = plan.name;
}

void CmdEndWith(Call& call) {
  Machine& m = M(call);
  if (m.with_stack.empty()) return call.Fail(ErrorCode::WithMissing);
  m.with1 = std::move(m.with_stack.back());
  m.with_stack.pop_back();
}

// What the text of a NEW call gives, kept by the site while caches are on. The class found stays the
// first of its name, as structures are never removed.
struct NewPlan {
  std::string_view text;
  std::string name;
  std::string arguments;
  int32_t found = 0;
};

void FnNew(Call& call) {
  Machine& m = M(call);
  const std::string_view text = call.Rest();
  ArgumentSite& site = call.site();
  auto* plan = m.caches ? static_cast<NewPlan*>(site.plan.get()) : nullptr;
  if (!plan || plan->text.data() != text.data() || plan->text.size() != text.size()) {
    auto made = std::make_shared<NewPlan>();
    made->text = text;
    const size_t comma = PosTopLevel(',', text);
    made->name = UpperAscii(Trim(text.substr(0, comma)));
    made->arguments =
        comma == std::string_view::npos ? std::string() : std::string(Trim(text.substr(comma + 1)));
    plan = made.get();
    site.plan = std::move(made);
  }
  if (plan->found == 0) {
    for (int32_t i = 1; i < static_cast<int32_t>(m.structs.size()) && plan->found == 0; ++i) {
      if (m.structs[i].name == plan->name) plan->found = i;
    }
  }
  if (plan->found == 0) {
    call.Fail(ErrorCode::ClassNotFound, plan->name);
    return call.Return(Value());
  }
  Value result = Value::Integer(plan->found, m.format(), ValueType::Object);
  result.kind = 'n';
  result.SetText(plan->name);
  m.new_arguments = plan->arguments;
  call.Advance(text.size());
  call.Return(std::move(result));
}

// Evaluates an area argument while errors are only recorded; gives the value and the recorded error.
Value Silently(Call& call, ErrorCode& error) {
  Value value;
  error = call.Quietly([&] { value = call.Read(Delimiter::Close, Expect::Object); });
  return value;
}

void FnTypeOf(Call& call) {
  const std::string text = UpperAscii(Trim(call.Rest()));
  if (!text.ends_with('#') && text.find("#[") == std::string::npos) {
    call.Fail(ErrorCode::VariableNameExpected);
    return call.Return(std::string(" "));
  }
  ErrorCode error = ErrorCode::None;
  const Value value = Silently(call, error);
  if (error != ErrorCode::None && error != ErrorCode::AreaNotDimensioned &&
      error != ErrorCode::VariableNotDeclared)
    call.Fail(error, text);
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
  ErrorCode error = ErrorCode::None;
  const Value value = Silently(call, error);
  if (error != ErrorCode::None && error != ErrorCode::AreaNotDimensioned) call.Fail(error, text);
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

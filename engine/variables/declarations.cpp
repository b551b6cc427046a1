// DECLARE, VAR and PARAMETERS: variables exist only once declared; a declaration belongs to the scope
// of the running procedure.
#include <algorithm>
#include <string>

#include "common/text/strings.h"
#include "engine/core/assign.h"
#include "engine/core/machine.h"
#include "engine/program.h"

namespace quendra {
namespace {

Machine& M(Call& call) { return call.program().machine(); }

struct VarName {
  std::string name;
  std::string index;                  // empty for a scalar, "*" for empty brackets
  ErrorCode error = ErrorCode::None;  // BadVariableName for a malformed name
  std::string error_text;
  uint32_t symbol = 0;
  char suffix = ' ';  // the name's last character, once it is known to be well formed
  // An array's bounds as DECLARE reads them (the index text and a comma), kept parsed with the line.
  std::shared_ptr<Machine::OwnedSite> bounds;
};

// The next name of a comma list (ParseVarName); `rest` is shortened, `last` set with the last name.
VarName NextName(std::string_view& rest, bool& last) {
  VarName result;
  const size_t comma = PosTopLevel(',', rest);
  if (comma == 0) {
    result.error = ErrorCode::BadVariableName;
    last = true;
    return result;
  }
  std::string_view name;
  if (comma != std::string_view::npos && comma + 1 < rest.size()) {
    name = Trim(rest.substr(0, comma));
    rest = rest.substr(comma + 1);
  } else {
    name = Trim(rest);
    rest = {};
    last = true;
  }
  if (name.ends_with(']')) {
    const size_t open = name.find('[');
    if (open == std::string_view::npos || open < 1) {
      result.error = ErrorCode::BadVariableName;
      result.error_text = std::string(name);
      return result;
    }
    const std::string_view index = Trim(name.substr(open + 1, name.size() - open - 2));
    result.index.assign(index.empty() ? std::string_view("*") : index);
    name = Trim(name.substr(0, open));
  }
  result.name = UpperAnsi(name);
  if (result.name.empty() || std::string_view("!#$%&").find(result.name.back()) == std::string_view::npos ||
      result.name.find(' ') != std::string::npos) {
    result.error = ErrorCode::BadVariableName;
    result.error_text = result.name;
  }
  return result;
}

// The names of a DECLARE or PARAMETERS list as its line learned them. A list of at most fifteen
// distinct, well-formed scalar names ("plain") is also kept as symbols and suffixes: DECLARE binds those
// by their kind, and PARAMETERS without looking at anything else when the procedure has declared
// nothing yet.
struct NameList {
  struct Plain {
    uint32_t symbol;
    char suffix;
    Symbol* entry;  // the symbol itself (symbols never move)
  };
  std::vector<VarName> names;
  std::vector<Plain> plain;
  bool all_plain = false;
};

[[gnu::noinline]] void LearnNames(Machine& m, ArgumentSite& site) {
  auto list = std::make_shared<NameList>();
  std::vector<VarName>& names = list->names;
  std::string_view rest = site.text;
  bool last = Trim(rest).empty();
  while (!last) {
    VarName& name = names.emplace_back(NextName(rest, last));
    if (name.error == ErrorCode::None) {
      name.symbol = m.vars.Intern(name.name);
      name.suffix = name.name.back();
      if (!name.index.empty() && name.index != "*") {
        name.bounds = std::make_shared<Machine::OwnedSite>();
        name.bounds->text = name.index + ",";
        name.bounds->site.text = name.bounds->text;
      }
    }
  }
  list->all_plain = names.size() <= 15;
  for (const VarName& name : names) {
    const bool repeated =
        std::any_of(list->plain.begin(), list->plain.end(),
                    [&](const NameList::Plain& seen) { return seen.symbol == name.symbol; });
    if (name.error != ErrorCode::None || !name.index.empty() || repeated) list->all_plain = false;
    list->plain.push_back({name.symbol, name.suffix, &m.vars.symbol(name.symbol)});
  }
  site.plan = list;
}

// The names of a DECLARE or PARAMETERS list, read once per statement.
[[gnu::always_inline]] inline const NameList& ListOf(Machine& m, ArgumentSite& site) {
  if (!site.plan || !m.caches) [[unlikely]]
    LearnNames(m, site);
  return *static_cast<NameList*>(site.plan.get());
}

[[gnu::always_inline]] inline const std::vector<VarName>& NamesOf(Machine& m, ArgumentSite& site) {
  return ListOf(m, site).names;
}

struct VarPlan {
  std::string name;
  uint32_t symbol = 0;
  uint32_t expression = 0;
  ErrorCode error = ErrorCode::None;
};

void CmdVar(Call& call) {
  Machine& m = M(call);
  m.registers.kind = ' ';
  ArgumentSite& site = call.site();
  if (!site.plan || !m.caches) {
    auto plan = std::make_shared<VarPlan>();
    const std::string_view text = site.text;
    const size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
      plan->error = ErrorCode::TooFewParameters;
    } else {
      plan->name = UpperAnsi(Trim(text.substr(0, equals)));
      plan->expression = static_cast<uint32_t>(equals + 1);
      const std::string& name = plan->name;
      if (name.ends_with(']') || name.find("#.") != std::string::npos ||
          name.find("].") != std::string::npos || name.starts_with('.')) {
        plan->error = ErrorCode::VarTypeNotAllowed;
      } else if (name.empty() || std::string_view("!#$%&").find(name.back()) == std::string_view::npos ||
                 name.find(' ') != std::string::npos) {
        plan->error = ErrorCode::BadVariableName;
      }
      plan->symbol = m.vars.Intern(name);
    }
    site.plan = plan;
  }
  const VarPlan& plan = *static_cast<VarPlan*>(site.plan.get());
  if (plan.error == ErrorCode::TooFewParameters) return call.Fail(ErrorCode::TooFewParameters);
  if (plan.error != ErrorCode::None) return call.Fail(plan.error, plan.name);
  const char suffix = plan.name.back();
  m.EvaluateAt(call.frame(), site, plan.expression, Delimiter::Rest, Expect::Any, m.registers);
  if (m.vars.DeclaredSince(plan.symbol, m.calls[m.call_top].scope))
    return call.Fail(ErrorCode::DeclaredTwice, plan.name);
  if (suffix == '#') {
    if (m.registers.kind != 'n') {
      call.Fail(ErrorCode::OnlyNewAllowed, plan.name);
      return call.Fail(ErrorCode::BadVariableName, plan.name);
    }
    const int32_t struct_index = m.registers.integer;
    Area& area = Variables::Cell<Area>(m.vars.Declare(plan.symbol));
    CreateObject(m, call.frame(), area, struct_index, plan.name, std::string(m.new_arguments));
    return;
  }
  void* cell = m.vars.Declare(plan.symbol);
  switch (suffix) {
    case '$': Variables::Cell<std::string>(cell) = m.registers.text(); break;
    case '!': Variables::Cell<double>(cell) = m.registers.number; break;
    default: Variables::Cell<int32_t>(cell) = m.registers.integer; break;
  }
}

}  // namespace

namespace {

// Names beyond the fifteenth argument slot get empty values.
[[gnu::noinline]] const Value& EmptyValue() {
  static const Value kEmpty;
  return kEmpty;
}

// name[]: the caller's array of the same type, by reference.
[[gnu::noinline]] void ParameterArray(Machine& m, const VarName& name, const Value& value) {
  if (name.index != "*") {
    std::string written = name.name;
    written.append("[").append(name.index).append("]");
    return m.RaiseError(ErrorCode::WrongParameterType, written);
  }
  ArrayVar* source = value.type == ValueType::ArrayRef ? m.vars.Array(value.integer) : nullptr;
  if (!source) return m.RaiseError(ErrorCode::WrongParameterType, name.name + "[]");
  if (m.vars.ArrayDeclaredSince(name.symbol, m.calls[m.call_top].scope))
    return m.RaiseError(ErrorCode::DeclaredTwice, name.name + "[]");
  if (source->suffix != name.suffix) return m.RaiseError(ErrorCode::WrongParameterType, name.name + "[]");
  ArrayVar shared = *source;  // the same elements: passing by reference
  m.vars.DeclareArray(name.symbol, std::move(shared));
}

}  // namespace

namespace {

// Writes a parameter's cell whole, so that it needs no initial value first.
[[gnu::always_inline]] inline void BindParameter(Machine& m, uint32_t symbol, char suffix,
                                                 const Value& value) {
  void* cell = m.vars.Bind(symbol);
  switch (suffix) {
    case '%':
    case '&': Variables::Cell<int32_t>(cell) = value.integer; break;
    case '$': Variables::Cell<std::string>(cell) = value.text(); break;
    case '!': Variables::Cell<double>(cell) = value.number; break;
    default: {
      Area& area = Variables::Cell<Area>(cell);
      area = Area{value.kind == 'n' ? ' ' : value.kind, static_cast<uint32_t>(value.integer), 0,
                  value.area_size, value.struct_index};
      break;
    }
  }
}

}  // namespace

bool Machine::BindPlainParameters(ArgumentSite& site, Frame& frame) {
  if (!site.plan || !caches) return false;
  const NameList& list = *static_cast<const NameList*>(site.plan.get());
  // With nothing declared since the procedure began, no name can be declared twice.
  if (!list.all_plain || vars.Height() != calls[call_top].scope.bindings) return false;
  const Value* value = &frame.slots[1];
  for (const NameList::Plain& name : list.plain) {
    Symbol& entry = *name.entry;
    switch (name.suffix) {
      case '%':
        Variables::Cell<int32_t>(vars.BindOf<Kind::Integer>(name.symbol, entry)) = value->integer;
        break;
      case '&': Variables::Cell<int32_t>(vars.BindOf<Kind::Long>(name.symbol, entry)) = value->integer; break;
      case '!': Variables::Cell<double>(vars.BindOf<Kind::Float>(name.symbol, entry)) = value->number; break;
      case '$':
        Variables::Cell<std::string>(vars.BindOf<Kind::Text>(name.symbol, entry)) = value->text();
        break;
      default: BindParameter(*this, name.symbol, name.suffix, *value); break;
    }
    ++value;
  }
  return true;
}

void Machine::Parameters(ArgumentSite& site, Frame& frame) {
  if (BindPlainParameters(site, frame)) return;
  const bool saved = declaring;
  declaring = true;
  int slot = 0;
  for (const VarName& name : NamesOf(*this, site)) {
    ++slot;
    if (name.error != ErrorCode::None) [[unlikely]] {
      RaiseError(name.error, name.error_text);
      continue;
    }
    const Value& value = slot <= 15 ? frame.slots[slot] : EmptyValue();
    if (!name.index.empty()) [[unlikely]] {
      ParameterArray(*this, name, value);
      continue;
    }
    const uint32_t symbol = name.symbol;
    if (vars.DeclaredSince(symbol, calls[call_top].scope)) [[unlikely]] {
      RaiseError(ErrorCode::DeclaredTwice, name.name);
      continue;
    }
    BindParameter(*this, symbol, name.suffix, value);
  }
  declaring = saved;
}

namespace {

// Scalars only: each gets its kind's initial value in a cell of its kind's store.
void DeclarePlain(Machine& m, const NameList& list) {
  const ScopeMark& scope = m.calls[m.call_top].scope;
  for (size_t i = 0; i < list.plain.size(); ++i) {
    const NameList::Plain& name = list.plain[i];
    if (m.vars.DeclaredSince(name.symbol, scope)) [[unlikely]] {
      m.RaiseError(ErrorCode::DeclaredTwice, list.names[i].name);
      continue;
    }
    Symbol& entry = *name.entry;
    switch (name.suffix) {
      case '%': Variables::Cell<int32_t>(m.vars.BindOf<Kind::Integer>(name.symbol, entry)) = 0; break;
      case '&': Variables::Cell<int32_t>(m.vars.BindOf<Kind::Long>(name.symbol, entry)) = 0; break;
      case '!': Variables::Cell<double>(m.vars.BindOf<Kind::Float>(name.symbol, entry)) = 0; break;
      case '$': Variables::Cell<std::string>(m.vars.BindOf<Kind::Text>(name.symbol, entry)).clear(); break;
      default: m.vars.Declare(name.symbol); break;
    }
  }
}

constexpr Statement kStatements[] = {
    {"DECLARE", CmdDeclare, Effect::None, Direct::Declare},
    {"VAR", CmdVar},
    {"PARAMETERS", CmdParameters, Effect::None, Direct::Parameters},
};

}  // namespace

// The names were learned with the line: a local costs no lookup by its text.
void Machine::Declare(ArgumentSite& site, Frame& frame) {
  const NameList& list = ListOf(*this, site);
  if (list.names.empty()) return RaiseError(ErrorCode::VariableNameExpected);
  if (list.all_plain) [[likely]]
    return DeclarePlain(*this, list);
  const bool saved = declaring;
  declaring = true;
  for (const VarName& name : list.names) {
    if (name.error != ErrorCode::None) [[unlikely]] {
      RaiseError(name.error, name.error_text);
    } else if (name.index.empty()) {
      if (vars.DeclaredSince(name.symbol, calls[call_top].scope)) [[unlikely]] {
        RaiseError(ErrorCode::DeclaredTwice, name.name);
      } else {
        vars.Declare(name.symbol);
      }
    } else {
      DeclareArray(name.symbol, name.name, name.index, name.bounds ? &name.bounds->site : nullptr, frame);
    }
  }
  declaring = saved;
}

void CmdDeclare(Call& call) { call.program().machine().Declare(call.site(), call.frame()); }

void CmdParameters(Call& call) { call.program().machine().Parameters(call.site(), call.frame()); }

extern const Family kDeclarationFamily{.name = "declarations", .statements = kStatements};

}  // namespace quendra

// LET (also written without the keyword), INC/ADD, DEC/SUB and CLEAR. Targets are found by name at
// each run; what the text says about a target (its kind, its symbol, where the expression starts) is
// worked out once per statement.
#include <algorithm>
#include <string>

#include "common/text/numbers.h"
#include "common/text/strings.h"
#include "engine/core/assign.h"
#include "engine/core/machine.h"
#include "engine/expressions/nodes.h"
#include "engine/program.h"

namespace quendra {

std::shared_ptr<Target> ParseTarget(Machine& m, std::string_view written) {
  auto target = std::make_shared<Target>();
  const std::string upper = UpperAnsi(Trim(written));
  target->text = upper;
  target->relative = upper.starts_with('.');
  target->whole_array_member = upper.find("#[].") != std::string::npos;
  std::string_view name = upper;
  if (name.ends_with("[]")) {
    target->form = Target::Form::WholeArray;
    target->name = upper.substr(0, upper.size() - 2);
  } else if (name.ends_with(']') && name.find("].") == std::string_view::npos && !target->relative &&
             name.find("#.") == std::string_view::npos) {
    const size_t open = name.find('[');
    target->form = Target::Form::Element;
    target->name = std::string(Trim(name.substr(0, open == std::string_view::npos ? 0 : open)));
    // The indices keep their spelling: a literal in them must not be upper-cased.
    const std::string_view original = Trim(written);
    const size_t original_open = original.find('[');
    std::string index =
        open == std::string_view::npos || original_open == std::string_view::npos
            ? std::string()
            : std::string(original.substr(original_open + 1, original.size() - original_open - 2));
    const char suffix = target->name.empty() ? ' ' : target->name.back();
    const uint32_t symbol = m.vars.Intern(target->name);
    target->element =
        std::make_unique<ElementNode>(m.vars.symbol(symbol), symbol, suffix, target->name, index);
    if (open == std::string_view::npos || open == 0) target->form = Target::Form::Bad;
  } else if (target->relative || name.find("].") != std::string_view::npos ||
             name.find("#.") != std::string_view::npos) {
    target->form = Target::Form::Member;
  } else {
    target->form = Target::Form::Scalar;
    target->name = upper;
  }
  target->suffix = target->name.empty() ? ' ' : target->name.back();
  if (!target->name.empty()) target->symbol = m.vars.Intern(target->name);
  return target;
}

namespace {

LetPlan& PlanOf(Machine& m, ArgumentSite& site) {
  if (!site.plan) {
    auto plan = std::make_shared<LetPlan>();
    const std::string_view text = site.text;
    const size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
      plan->missing_equals = true;
    } else {
      plan->target = ParseTarget(m, text.substr(0, equals));
      plan->expression = static_cast<uint32_t>(equals + 1);
      const Target& target = *plan->target;
      plan->numeric_scalar = target.form == Target::Form::Scalar &&
                             (target.suffix == '%' || target.suffix == '&' || target.suffix == '!');
      plan->into_float = target.suffix == '!';
      plan->element = target.form == Target::Form::Element;
      plan->member = target.form == Target::Form::Member;
      plan->symbol = &m.vars.symbol(target.symbol);
    }
    site.plan = plan;
  }
  return *static_cast<LetPlan*>(site.plan.get());
}

}  // namespace

// Reads a print list from `at` and joins the items' texts, one blank after an item that ended with a
// comma when more text follows.
std::string ReadJoinedText(Machine& m, Frame& frame, ArgumentSite& site, uint32_t at) {
  std::string text;
  m.no_more_args = false;
  for (;;) {
    at = m.EvaluateAt(frame, site, at, Delimiter::Item, Expect::Any, m.registers);
    text += m.registers.text();
    if (m.no_more_args || at >= site.text.size()) break;
    if (m.delimiter == ',') text += ' ';
  }
  return text;
}

void CmdLet(Call& call) { call.program().machine().Let(call.site(), call.frame()); }

namespace {

// The first run of a LET, a target other than a numeric scalar, and everything without caches.
[[gnu::noinline]] void LetSlow(Machine& m, ArgumentSite& site, Frame& frame) {
  LetPlan& plan = PlanOf(m, site);
  if (plan.missing_equals) return m.RaiseError(ErrorCode::TooFewParameters);
  AssignTo(m, frame, *plan.target, site, plan.expression);
  const char suffix = plan.target->suffix;
  const bool numeric_element = plan.element && (suffix == '%' || suffix == '&' || suffix == '!');
  if ((plan.numeric_scalar || numeric_element) && m.caches) {
    for (const ParsedArgument& parse : site.parses) {
      if (parse.offset != plan.expression || parse.delimiter != ' ' || parse.expect != 0) continue;
      (numeric_element ? plan.element_root : plan.root) = parse.root.get();
      plan.found = parse.found;
      plan.no_more = parse.no_more;
    }
  }
}

}  // namespace

void Machine::Let(ArgumentSite& site, Frame& frame) {
  if (LetNumber(*this, site, frame)) return;
  auto* known = static_cast<LetPlan*>(site.plan.get());
  // An element or a member goes straight to its assignment once the target is known.
  if (known != nullptr && known->element && caches) {
    if (known->element_root != nullptr) return AssignNumberElement(*this, frame, *known, site);
    return AssignElement(*this, frame, *known->target, site, known->expression);
  }
  if (known != nullptr && known->member && caches)
    return AssignMember(*this, frame, *known->target, site, known->expression);
  LetSlow(*this, site, frame);
}

namespace {

// s$ = s$ + t$ + ... (items that are literals, variables other than s$, elements, or built-in functions
// whose arguments call nothing) appends to the cell, so that building a text piece by piece takes time
// in proportion to its length. Anything else, or an item that is no text (then "+" adds numbers), goes
// the ordinary way.
// Whether the parse of the right side has that form; fills the target's append fields.
bool LearnAppend(Machine& m, Target& target, ArgumentSite& site, uint32_t expression) {
  std::unique_ptr<ParsedArgument> scratch;
  const ParsedArgument& parse = m.ParseAt(site, expression, Delimiter::Item, Expect::Any, scratch);
  if (!parse.no_more) return false;
  std::vector<Node*> rights;
  Node* node = parse.root.get();
  // The operators group from the left: the target is the leftmost operand.
  while (auto* binary = dynamic_cast<BinaryNode*>(node)) {
    if (binary->op() != Op::Add) return false;
    rights.push_back(binary->right());
    node = binary->left();
  }
  auto* left = dynamic_cast<VariableNode*>(node);
  if (left == nullptr || left->symbol() != target.symbol || rights.empty()) return false;
  std::reverse(rights.begin(), rights.end());
  for (Node* right : rights) {
    auto* variable = dynamic_cast<VariableNode*>(right);
    // Behind the first item the text has grown: the target itself is read the ordinary way.
    if (variable != nullptr && rights.size() > 1 && variable->symbol() == target.symbol) return false;
    // A built-in function changes no text variable: only a procedure of the program could.
    auto* call = dynamic_cast<CallNode*>(right);
    if (call != nullptr && call->ReachesOnlyBuiltin(m)) continue;
    if (!dynamic_cast<TextNode*>(right) && variable == nullptr && !dynamic_cast<ElementNode*>(right))
      return false;
  }
  target.append_left = left;
  target.append_rights = std::move(rights);
  target.append_values.resize(target.append_rights.size());
  target.append_found = parse.found;
  return true;
}

bool AppendInPlace(Machine& m, Frame& frame, Target& target, ArgumentSite& site, uint32_t expression) {
  if (!m.caches) return false;
  if (target.append == Target::Append::Unknown)
    target.append = LearnAppend(m, target, site, expression) ? Target::Append::Yes : Target::Append::No;
  if (target.append == Target::Append::No) return false;
  void* cell = m.FindCell(target.symbol);
  if (cell == nullptr) return false;
  // The items change nothing, so reading them before the target gives what the ordinary way gives.
  bool texts = true;
  for (size_t i = 0; i < target.append_rights.size(); ++i) {
    Value& value = target.append_values[i];
    target.append_rights[i]->Eval(m, frame, value);
    texts = texts && value.type == ValueType::Text;
  }
  if (!texts) {
    // "+" with a number adds: work it out as the ordinary path would.
    Value sum;
    target.append_left->Eval(m, frame, sum);
    for (Value& value : target.append_values) {
      ApplyOperator(m, Op::Add, sum, value);
      sum = std::move(value);
    }
    Variables::Cell<std::string>(cell) = sum.text();
    m.registers = std::move(sum);
    m.registers_text = nullptr;
  } else {
    std::string& text = Variables::Cell<std::string>(cell);
    for (const Value& value : target.append_values) text += value.text();
    m.registers_text = &text;
  }
  m.delimiter = target.append_found;
  m.no_more_args = true;
  return true;
}

}  // namespace

void AssignTo(Machine& m, Frame& frame, Target& target, ArgumentSite& site, uint32_t expression) {
  switch (target.form) {
    case Target::Form::Scalar: {
      switch (target.suffix) {
        case '$': {
          if (AppendInPlace(m, frame, target, site, expression)) return;
          std::string text = ReadJoinedText(m, frame, site, expression);
          void* cell = m.FindCell(target.symbol);
          if (!cell) return m.RaiseError(ErrorCode::VariableNotDeclared, target.text);
          Variables::Cell<std::string>(cell) = std::move(text);
          return;
        }
        case '%':
        case '&':
        case '!': {
          m.EvaluateAt(frame, site, expression, Delimiter::Rest, Expect::Any, m.registers);
          void* cell = m.FindCell(target.symbol);
          if (!cell) return m.RaiseError(ErrorCode::VariableNotDeclared, target.text);
          if (target.suffix == '!') {
            Variables::Cell<double>(cell) = m.registers.number;
          } else {
            Variables::Cell<int32_t>(cell) = m.registers.integer;
          }
          return;
        }
        case '#': {
          m.EvaluateAt(frame, site, expression, Delimiter::Rest, Expect::Object, m.registers);
          void* cell = m.FindCell(target.symbol);
          if (!cell) return m.RaiseError(ErrorCode::VariableNotDeclared, target.text);
          AssignArea(m, frame, Variables::Cell<Area>(cell), m.registers, target.text, true, site);
          return;
        }
        default: return m.RaiseError(ErrorCode::VariableNotDeclared, target.text);
      }
    }
    case Target::Form::Element: return AssignElement(m, frame, target, site, expression);
    case Target::Form::WholeArray: return AssignWholeArray(m, frame, target, site, expression);
    case Target::Form::Member: return AssignMember(m, frame, target, site, expression);
    case Target::Form::Bad: return m.RaiseError(ErrorCode::BadVariableName, target.text);
  }
}

bool Machine::StoreValue(Frame& frame, std::string_view written, const Value& value) {
  std::shared_ptr<Target> target = ParseTarget(*this, written);
  if (target->form != Target::Form::Scalar) {
    // Elements and members go through the assignment with the value as a literal expression.
    return false;
  }
  void* cell = FindCell(target->symbol);
  if (!cell) return false;
  switch (target->suffix) {
    case '$': Variables::Cell<std::string>(cell) = value.text(); return true;
    case '!': Variables::Cell<double>(cell) = value.number; return true;
    case '%':
    case '&': Variables::Cell<int32_t>(cell) = value.integer; return true;
    default: (void)frame; return false;
  }
}

namespace {

struct IncPlan {
  uint32_t symbol = 0;
  const Symbol* entry = nullptr;
  char suffix = ' ';
  std::string name;
  uint32_t amount = 0;  // offset of n, 0 when not given
  // The parse of n once known (parses are kept for the site's life), and what it says of its end.
  Node* amount_root = nullptr;
  char found = ' ';
  bool no_more = false;
};

}  // namespace

namespace {

[[gnu::noinline]] void PlanStep(Machine& m, ArgumentSite& site) {
  auto plan = std::make_shared<IncPlan>();
  const std::string_view text = site.text;
  const size_t comma = text.find(',');
  plan->name = UpperAnsi(Trim(text.substr(0, comma)));
  plan->suffix = plan->name.empty() ? ' ' : plan->name.back();
  plan->symbol = m.vars.Intern(plan->name);
  plan->entry = &m.vars.symbol(plan->symbol);
  plan->amount = comma == std::string_view::npos ? 0 : static_cast<uint32_t>(comma + 1);
  site.plan = plan;
}

// The amount's first reading, which learns its parse.
[[gnu::noinline]] int32_t FirstAmount(Machine& m, Frame& frame, ArgumentSite& site, IncPlan& plan) {
  m.EvaluateAt(frame, site, plan.amount, Delimiter::Rest, Expect::Any, m.registers);
  for (const ParsedArgument& parse : site.parses) {
    if (!m.caches || parse.offset != plan.amount || parse.delimiter != ' ' || parse.expect != 0) continue;
    plan.amount_root = parse.root.get();
    plan.found = parse.found;
    plan.no_more = parse.no_more;
  }
  return m.registers.integer;
}

}  // namespace

void Machine::Step(ArgumentSite& site, Frame& frame, int sign) {
  if (!site.plan || !caches) [[unlikely]]
    PlanStep(*this, site);
  IncPlan& plan = *static_cast<IncPlan*>(site.plan.get());
  int32_t amount = 1;
  if (plan.amount_root != nullptr && caches) [[likely]] {
    // What EvaluateAt does, without finding the parse again.
    registers_text = nullptr;
    plan.amount_root->Eval(*this, frame, registers);
    delimiter = plan.found;
    if (plan.no_more) no_more_args = true;
    amount = registers.integer;
  } else if (plan.amount != 0) {
    amount = FirstAmount(*this, frame, site, plan);
  }
  if (plan.suffix != '%' && plan.suffix != '&') [[unlikely]]
    return RaiseError(ErrorCode::IntegerVariableExpected);
  void* cell = plan.entry->cell;
  if (!cell) [[unlikely]]
    return RaiseError(ErrorCode::VariableNotDeclared, plan.name);
  int32_t& value = Variables::Cell<int32_t>(cell);
  const uint32_t delta = static_cast<uint32_t>(amount);
  value = static_cast<int32_t>(sign > 0 ? static_cast<uint32_t>(value) + delta
                                        : static_cast<uint32_t>(value) - delta);
}

void CmdInc(Call& call) { call.program().machine().Step(call.site(), call.frame(), 1); }
void CmdDec(Call& call) { call.program().machine().Step(call.site(), call.frame(), -1); }

}  // namespace quendra

// Targets of assignments and the operations the engine's statements share across files.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/machine.h"
#include "engine/expressions/node.h"
#include "engine/variables/variables.h"

namespace quendra {

class Call;
class ElementNode;
class Node;
class VariableNode;
class Machine;
struct MemberPath;

// A LET target as written: a scalar, an element, a whole array or a member path.
struct Target {
  enum class Form : uint8_t { Scalar, Element, WholeArray, Member, Bad };
  Form form = Form::Scalar;
  std::string text;  // upper-cased as written
  std::string name;  // the variable or array name
  char suffix = ' ';
  uint32_t symbol = 0;
  bool relative = false;            // begins with "." (a member of the WITH object)
  bool whole_array_member = false;  // "arr#[].x", which cannot be assigned
  std::unique_ptr<ElementNode> element;
  std::shared_ptr<MemberPath> path;
  // s$ = s$ + x + ..., as the parse showed it the first time (kept only while caches are on): the
  // items appended, and their values on the way.
  enum class Append : uint8_t { Unknown, No, Yes } append = Append::Unknown;
  VariableNode* append_left = nullptr;
  std::vector<Node*> append_rights;
  std::vector<Value> append_values;
  char append_found = ' ';
};

// What LET learns about its statement (the site's plan).
struct LetPlan {
  std::shared_ptr<Target> target;
  uint32_t expression = 0;
  bool missing_equals = false;
  // A number into a scalar: after the first run the expression's parse is known and read directly.
  bool numeric_scalar = false;
  bool into_float = false;  // a ! target
  bool element = false;     // an array element
  bool member = false;      // a member path
  char found = ' ';         // what the parse says of its end
  bool no_more = false;
  Node* root = nullptr;  // the parse's tree, once known (parses are kept for the site's life)
  const Symbol* symbol = nullptr;
  // A number into an element: the parse's tree, once known (what the parse says of its end as above).
  Node* element_root = nullptr;
};

// LET of a number into a scalar after its first run: evaluates and stores, without finding the parse
// again. False when the statement takes the general path; the run loop inlines it.
inline bool LetNumber(Machine& m, ArgumentSite& site, Frame& frame) {
  m.registers.kind = ' ';
  const auto* plan = static_cast<const LetPlan*>(site.plan.get());
  if (plan == nullptr || plan->root == nullptr || !m.caches) [[unlikely]]
    return false;
  m.registers_text = nullptr;
  plan->root->Eval(m, frame, m.registers);
  m.delimiter = plan->found;
  if (plan->no_more) m.no_more_args = true;
  void* cell = plan->symbol->cell;
  if (cell == nullptr) [[unlikely]] {
    m.RaiseError(ErrorCode::VariableNotDeclared, plan->target->text);
  } else if (plan->into_float) {
    Variables::Cell<double>(cell) = m.registers.number;
  } else {
    Variables::Cell<int32_t>(cell) = m.registers.integer;
  }
  return true;
}

std::shared_ptr<Target> ParseTarget(Machine& machine, std::string_view written);
void AssignTo(Machine& machine, Frame& frame, Target& target, ArgumentSite& site, uint32_t expression);
void AssignElement(Machine& machine, Frame& frame, Target& target, ArgumentSite& site, uint32_t expression);
// The same for a number element whose right side's parse is known.
void AssignNumberElement(Machine& machine, Frame& frame, const LetPlan& plan, ArgumentSite& site);
void AssignWholeArray(Machine& machine, Frame& frame, Target& target, ArgumentSite& site,
                      uint32_t expression);
void AssignMember(Machine& machine, Frame& frame, Target& target, ArgumentSite& site, uint32_t expression);
// The memory-area assignment rules (object copy, NEW, address, block copy). `variable` is false for
// an array element, which refuses a plain number on an object.
void AssignArea(Machine& machine, Frame& frame, Area& area, const Value& value, const std::string& name,
                bool variable, ArgumentSite& site);
std::string ReadJoinedText(Machine& machine, Frame& frame, ArgumentSite& site, uint32_t at);
// Allocates the object of class `struct_index` into `area` and runs its constructor with the
// arguments NEW kept (`site` from `position`).
void CreateObject(Machine& machine, Frame& frame, Area& area, int32_t struct_index, const std::string& name,
                  const std::string& arguments);

}  // namespace quendra

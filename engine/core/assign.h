// Targets of assignments and the operations the engine's statements share across files.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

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
  // s$ = s$ + x, as the parse showed it the first time (kept only while caches are on).
  enum class Append : uint8_t { Unknown, No, Yes } append = Append::Unknown;
  VariableNode* append_left = nullptr;
  Node* append_right = nullptr;
  char append_found = ' ';
};

std::shared_ptr<Target> ParseTarget(Machine& machine, std::string_view written);
void AssignTo(Machine& machine, Frame& frame, Target& target, ArgumentSite& site, uint32_t expression);
void AssignElement(Machine& machine, Frame& frame, Target& target, ArgumentSite& site, uint32_t expression);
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

// Member paths of structures and objects ("p#.x%", ".balance&", "a#[i%].m"), resolved against the
// structure table at each use, with what stays the same between uses kept.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/expressions/node.h"
#include "engine/variables/variables.h"

namespace quendra {

class ElementNode;
class Machine;
class Memory;

// A member path resolved for one WITH name (or for the path itself when it is not relative).
struct MemberView {
  MemberView();
  ~MemberView();
  MemberView(MemberView&&) noexcept;
  MemberView& operator=(MemberView&&) noexcept;

  std::string for_with;
  bool split = false;
  std::string area;        // "P#" or the element text "A#[I%]"
  std::string member;      // "X%", "TL", "M@"
  char member_type = ' ';  // its type character, ' ' for a part
  bool element = false;
  std::unique_ptr<ElementNode> element_node;
  int64_t area_symbol = -1;
  // What the member's name found in the class `cached_struct` (and, for .SUPER., from the method at
  // `cached_method_line`): its index, or for a part the first member and the part's size.
  int32_t cached_struct = -1;
  int32_t cached_method_line = 0;
  int32_t cached_member = 0;
  int32_t cached_part_size = 0;

  // What the path (without .SUPER.) resolved to in the classes it met last, for the quick way: the
  // object a variable's newest binding or the element of an array site read in place holds. It holds
  // for an object of one of these classes (structures never change once defined; a class defined again
  // is a new structure) and, for a member that is not public, the same WITH object; anything else goes
  // the full way, which raises the errors. Only kept while caches are on: without them each use makes a
  // new path.
  struct Learnt {
    int32_t struct_index = 0;
    char type = ' ';
    bool is_public = false;
    int32_t offset = 0;
    int32_t size = 0;
    int32_t method_line = 0;
  };
  // An array of objects often holds several classes by turns.
  static constexpr uint8_t kClasses = 4;
  Learnt learnt[kClasses];
  uint8_t learnt_count = 0;
  uint8_t learnt_next = 0;  // the entry a new class takes once all are used
  const Symbol* area_entry = nullptr;
  Memory* memory = nullptr;  // the program's, which stays the same for its run
};

struct MemberPath {
  explicit MemberPath(std::string written);
  ~MemberPath();
  MemberPath(const MemberPath&) = delete;
  MemberPath& operator=(const MemberPath&) = delete;

  std::string path;    // upper case, as written
  bool relative;       // begins with "." (the WITH object)
  bool super = false;  // .SUPER.
  std::string rest;    // the path without .SUPER.

  // Resolved for the WITH name in force (`now`), and for up to kViews - 1 others used before (a
  // method that runs for several objects); `others` never grows past its first reservation, so
  // `now` stays valid.
  static constexpr size_t kViews = 4;
  MemberView first;
  std::vector<MemberView> others;
  MemberView* now = &first;
  size_t evict = 0;  // the one of `others` that a new WITH name takes next
  // A method's argument text: whether it holds "*." (for the text at `star_text`).
  const char* star_text = nullptr;
  bool star = false;
};

// Where a member lies. `member` is 0 for a part of embedded structure members (`part_size` bytes).
struct MemberRef {
  uint32_t address = 0;  // of the object or structure
  int32_t struct_index = 0;
  int32_t member = 0;
  int32_t part_first = 0;
  int32_t part_size = 0;
  const std::string* object = nullptr;  // the area's name, for the access check and WITH
};

// Finds the member; raises 243, 270, 273, 274 or 215 and gives false when it cannot.
bool ResolveMember(Machine& machine, Frame& frame, MemberPath& path, MemberRef& ref);

}  // namespace quendra

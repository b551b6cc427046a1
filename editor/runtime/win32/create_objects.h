// The run time's Create command: a window object (a control, a dialog, a tool bar, a status bar, a list
// view ...) or a handle (a font, a bitmap, an icon, a metafile, an image list) made from a kind name
// and its arguments, as an integer handle. The GUI thread makes every window; a kind that the run time
// does not know goes to the program's own extension procedures, and without one it is error 261.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <span>

#include "editor/runtime/frames.h"
#include "editor/runtime/options.h"
#include "editor/runtime/p_string.h"
#include "editor/runtime/p_variant.h"

namespace quendra::runtime {

// The translated form: the count of arguments and the arguments.
std::int32_t create_object_args(const p_string& kind, std::int32_t count, ArgumentList arguments);

template <typename... Args>
std::int32_t create_object(const p_string& kind, Args&&... args) {
  static_assert(sizeof...(Args) <= kMaxArguments, "31 arguments at most");
  const std::array<p_variant, sizeof...(Args)> values{p_variant(std::forward<Args>(args))...};
  std::array<const p_variant*, sizeof...(Args)> pointers{};
  for (std::size_t i = 0; i < values.size(); ++i) pointers[i] = &values[i];
  return create_object_args(kind, static_cast<std::int32_t>(sizeof...(Args)), pointers);
}

// The handle of a Create, typed.
template <typename Handle, typename... Args>
Handle create(const p_string& kind, Args&&... args) {
  return reinterpret_cast<Handle>(
      static_cast<std::intptr_t>(create_object(kind, std::forward<Args>(args)...)));
}

// The Create table of the program; the editor's is empty.
void set_create_extensions(KeywordExtensionTable table);

// The arguments of the current Create, slot 1 first. A slot that a call does not fill keeps the
// value of the last call that filled it, which a kind called with too few arguments uses.
class CreateArguments {
 public:
  explicit CreateArguments(std::int32_t count) : count_(count) {}
  std::int32_t count() const { return count_; }
  const p_variant& at(std::int32_t k) const;
  std::int32_t integer(std::int32_t k) const { return at(k).as_int(); }
  const p_string& text(std::int32_t k) const { return at(k).text(); }
  bool is_text(std::int32_t k) const { return at(k).type() == VariantType::String; }
  // An optional argument: its default when this call did not give it.
  std::int32_t optional(std::int32_t k, std::int32_t fallback) const {
    return k <= count_ ? integer(k) : fallback;
  }
  template <typename Handle>
  Handle handle(std::int32_t k) const {
    return reinterpret_cast<Handle>(static_cast<std::intptr_t>(integer(k)));
  }

 private:
  std::int32_t count_;
};

// A kind: its name, the least number of arguments, and what makes it.
struct CreateKind {
  const char* name;
  std::int32_t minimum;
  std::intptr_t (*make)(const CreateArguments& arguments);
};

// The kinds that make handles, beside those that make windows.
std::span<const CreateKind> handle_kinds();

}  // namespace quendra::runtime

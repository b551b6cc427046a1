// The sub-command families of toolbars, tree views and image lists: a sub-command name, compared
// without regard to case, and its arguments. A name that the family does not know goes to the
// program's extension table of the family, and without an entry there it is error 263.
#pragma once

#include <array>
#include <cstdint>

#include "editor/runtime/frames.h"
#include "editor/runtime/options.h"
#include "editor/runtime/p_string.h"
#include "editor/runtime/p_variant.h"

namespace quendra::runtime {

enum class KeywordFamily { Toolbar, TreeView, ImageList };

// The translated form: the argument count and the arguments after the name.
std::int32_t keyword_command_args(KeywordFamily family, const p_string& name, std::int32_t count,
                                  ArgumentList arguments);
void set_keyword_extensions(KeywordFamily family, KeywordExtensionTable table);

template <typename... Args>
std::int32_t keyword_command(KeywordFamily family, const p_string& name, Args&&... args) {
  static_assert(sizeof...(Args) <= kMaxArguments, "31 arguments at most");
  const std::array<p_variant, sizeof...(Args)> values{p_variant(std::forward<Args>(args))...};
  std::array<const p_variant*, sizeof...(Args)> pointers{};
  for (std::size_t i = 0; i < values.size(); ++i) pointers[i] = &values[i];
  return keyword_command_args(family, name, static_cast<std::int32_t>(sizeof...(Args)), pointers);
}

template <typename... Args>
std::int32_t toolbar_command(const p_string& name, Args&&... args) {
  return keyword_command(KeywordFamily::Toolbar, name, std::forward<Args>(args)...);
}

template <typename... Args>
std::int32_t treeview_command(const p_string& name, Args&&... args) {
  return keyword_command(KeywordFamily::TreeView, name, std::forward<Args>(args)...);
}

template <typename... Args>
std::int32_t imagelist_command(const p_string& name, Args&&... args) {
  return keyword_command(KeywordFamily::ImageList, name, std::forward<Args>(args)...);
}

}  // namespace quendra::runtime

// The dispatch of the families whose first argument names a sub-command (IMAGELIST("ADD", ...)): the
// name is upper-cased and looked up; an unknown one runs the program's SUBPROC of the family's prefix
// and the name, and without one is error 263.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "common/text/strings.h"
#include "engine/call.h"
#include "engine/registry/registry.h"

namespace quendra {

struct Subcommand {
  std::string_view name;
  Handler handler;
};

inline void DispatchSubcommand(Call& call, std::string_view prefix, std::span<const Subcommand> table) {
  const std::string name = UpperAscii(call.More() ? call.Text() : call.LastText());
  for (const Subcommand& entry : table) {
    if (entry.name == name) return entry.handler(call);
  }
  if (!call.RunSubproc(std::string(prefix) + name)) {
    call.Fail(ErrorCode::UnknownSubfunction, name);
    call.ReturnInt(0);
  }
}

}  // namespace quendra

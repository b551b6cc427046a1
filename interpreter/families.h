// The command families the interpreter is built from, and its message pump.
#pragma once

#include "engine/host/host.h"
#include "engine/registry/registry.h"

namespace quendra {

const Registry& InterpreterFamilies();
EventPump& WindowsPump();

}  // namespace quendra

// The pattern engine that the run time's string functions use: the common one, with the case rule of
// code page 1252.
#pragma once

#include "editor/runtime/pattern_engine.h"

namespace quendra::runtime {

// The run time's engine; start-up installs it with set_pattern_engine.
PatternEngine& common_pattern_engine();

}  // namespace quendra::runtime

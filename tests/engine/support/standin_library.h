#pragma once

#include "engine/registry/registry.h"

namespace quendra::testing {

// CHR$, ORD, LEN, UPPER$, MID$, INSTR and ASSIGN/REWRITE/CLOSE with PRINT # to real files; a CREATE
// that gives back what it was asked to make, with BUTTON and FONT joinable to its name.
extern const Family kStandInFamily;

}  // namespace quendra::testing

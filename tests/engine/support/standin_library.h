#pragma once

#include "engine/registry/registry.h"

namespace quendra::testing {

// CHR$, ORD, LEN, UPPER$, MID$, INSTR and ASSIGN/REWRITE/CLOSE with PRINT # to real files.
extern const Family kStandInFamily;

}  // namespace quendra::testing

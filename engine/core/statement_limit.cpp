// The statement limit of runs that must end whatever the program does (fuzzers, tests of untrusted
// text). It is counted on the executor's slow path, which a statement takes at the latest 256
// statements after the last one that took it, so the hot path pays nothing for it.
#include "engine/core/machine.h"
#include "engine/program.h"

namespace quendra {

void Program::SetStatementLimit(uint64_t checks) { machine_->statement_limit = checks; }

void Machine::CountTowardsLimit() {
  if (--statement_limit == 0) program.Exit(0);
}

}  // namespace quendra

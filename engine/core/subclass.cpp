#include "engine/core/subclass.h"

#include <utility>

#include "engine/core/machine.h"
#include "engine/expressions/node.h"
#include "engine/program.h"

namespace quendra {
namespace {

struct SubclassRun {
  const SubclassMessage* running = nullptr;
};

// Gives back what a subclass call changed, also when the procedure ends the program.
class SubclassScope {
 public:
  SubclassScope(Machine& m, SubclassRun& run, const SubclassMessage& message)
      : m_(m),
        run_(run),
        previous_(std::exchange(run.running, &message)),
        no_pump_(std::exchange(m.no_pump, true)),
        no_more_args_(std::exchange(m.no_more_args, true)),
        answered_(std::exchange(m.subclass_answered, false)) {
    ++m_.subclass_nesting;
  }
  ~SubclassScope() {
    --m_.subclass_nesting;
    run_.running = previous_;
    m_.no_pump = no_pump_;
    m_.ResumePumping();
    m_.no_more_args = no_more_args_;
    m_.subclass_answered = answered_;
  }
  SubclassScope(const SubclassScope&) = delete;
  SubclassScope& operator=(const SubclassScope&) = delete;

 private:
  Machine& m_;
  SubclassRun& run_;
  const SubclassMessage* previous_;
  bool no_pump_, no_more_args_, answered_;
};

}  // namespace

SubclassOutcome RunSubclassProc(Program& program, const SubclassMessage& message, bool waiting) {
  Machine& m = program.machine();
  SubclassOutcome outcome;
  if (!waiting || m.stop) return outcome;
  if (program.options().subclass_mode <= 0 && m.subclass_nesting > 0) return outcome;
  SubclassScope scope(m, program.State<SubclassRun>(), message);
  if (m.subclass_proc_line <= 0) {
    m.RaiseError(ErrorCode::SubclassProcMissing);
    return outcome;
  }
  Frame caller;
  ArgumentSite empty;
  m.CallProcedure(m.subclass_proc_line, caller, empty, 0, false);
  outcome.result = m.registers.integer;
  outcome.answered = m.subclass_answered;
  return outcome;
}

bool PumpSuspended(Program& program) { return program.machine().no_pump || program.options().fast_mode; }

const SubclassMessage* RunningSubclassMessage(Program& program) {
  return program.State<SubclassRun>().running;
}

}  // namespace quendra

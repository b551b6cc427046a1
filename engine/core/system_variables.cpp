// The engine's own system variables: the running procedure, loops, array fills, the recorded error,
// the last INPUT and the console cursor, and the constants of the platform.
#include <string>

#include "engine/core/machine.h"
#include "engine/program.h"

namespace quendra {
namespace {

Machine& M(Call& call) { return call.program().machine(); }

void SysPCount(Call& call) { call.ReturnInt(M(call).proc_arg_count); }
void SysLoop(Call& call) {
  Machine& m = M(call);
  call.ReturnLong(m.loops[m.loop_depth].counter);
}
void SysIndex(Call& call) {
  Machine& m = M(call);
  if (m.fill_index < 0) {
    call.Fail(ErrorCode::IndexOnlyInArrayAssignment);
    return call.ReturnLong(0);
  }
  call.ReturnLong(m.fill_index);
}
void SysErrNumber(Call& call) {
  Machine& m = M(call);
  const int number = m.error.number;
  m.error.number = 0;  // reading clears it
  call.ReturnInt(number);
}
void SysErrStr(Call& call) { call.Return(M(call).error.extra); }
void SysErrLine(Call& call) { call.ReturnInt(M(call).error.line); }
void SysErrFile(Call& call) { call.Return(M(call).error.file); }
void SysError(Call& call) {
  Machine& m = M(call);
  const int kind = m.error.kind;
  m.error.kind = 0;
  call.Return(std::to_string(kind));  // a text, as programs have always read it
}
void SysErrorLevel(Call& call) { call.ReturnInt(call.program().options().error_level); }
// The program file counts: PAR$(1) to PAR$(%PARCOUNT) are the arguments.
void SysParCount(Call& call) { call.ReturnInt(static_cast<int32_t>(call.program().arguments().size())); }
void SysInputText(Call& call) { call.Return(M(call).input_text); }
void SysInputFloat(Call& call) { call.Return(M(call).input_float); }
void SysInputLong(Call& call) { call.ReturnLong(M(call).input_long); }
void SysInputInt(Call& call) { call.ReturnInt(M(call).input_int); }
void SysCsrLin(Call& call) { call.ReturnInt(call.program().console().Row()); }
void SysPos(Call& call) { call.ReturnInt(call.program().console().Column()); }
void SysOne(Call& call) { call.ReturnInt(1); }
void SysZero(Call& call) { call.ReturnInt(0); }
void SysProgEnd(Call& call) { call.ReturnInt(-1); }
void SysVersion(Call& call) { call.Return(std::string("11.2a-NT")); }

constexpr SystemVariable kVariables[] = {
    {"%PCOUNT", SysPCount},
    {"&LOOP", SysLoop},
    {"&INDEX", SysIndex},
    {"%ERRNUMBER", SysErrNumber},
    {"$ERRSTR", SysErrStr},
    {"%ERRLINE", SysErrLine},
    {"$ERRFILE", SysErrFile},
    {"%ERROR", SysError},
    {"%ERRORLEVEL", SysErrorLevel},
    {"%PARCOUNT", SysParCount},
    {"$INPUT", SysInputText},
    {"!INPUT", SysInputFloat},
    {"&INPUT", SysInputLong},
    {"%INPUT", SysInputInt},
    {"%CSRLIN", SysCsrLin, Effect::Windows},
    {"%POS", SysPos, Effect::Windows},
    {"%WIN32", SysOne},
    {"%LFN", SysOne},
    {"%DOS32", SysZero},
    {"%DOS16", SysZero},
    {"%WIN16", SysZero},
    {"%OS2", SysZero},
    {"%LINUX", SysZero},
    {"%PROGEND", SysProgEnd},
    {"$TORVVER", SysVersion},
};

}  // namespace

extern const Family kSystemVariableFamily{.name = "system variables", .variables = kVariables};

}  // namespace quendra

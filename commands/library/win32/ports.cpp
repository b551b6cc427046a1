// Serial ports through the system's communication functions, and hardware I/O ports through the
// processor's own in and out instructions. A serial port is known by the handle that OPENCOM gives; the
// port opened last is the default one. Serial failures show only in the results, never as errors.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>

#include "commands/library/library_families.h"
#include "engine/call.h"

// The port instructions, each in a routine of its own between two labels, so that the fault handler
// below can tell a refused port instruction of ours from any other fault. cdecl: port, then value.
extern "C" {
int32_t QuendraPortInWord(int32_t port);
int32_t QuendraPortInByte(int32_t port);
void QuendraPortOutWord(int32_t port, int32_t value);
void QuendraPortOutByte(int32_t port, int32_t value);
extern const char QuendraPortCodeBegin[];
extern const char QuendraPortCodeEnd[];
}

asm(R"(
    .text
    .globl _QuendraPortCodeBegin, _QuendraPortCodeEnd
    .globl _QuendraPortInWord, _QuendraPortInByte, _QuendraPortOutWord, _QuendraPortOutByte
_QuendraPortCodeBegin:
_QuendraPortInWord:
    movl 4(%esp), %edx
    xorl %eax, %eax
    inw %dx, %ax
    ret
_QuendraPortInByte:
    movl 4(%esp), %edx
    xorl %eax, %eax
    inb %dx, %al
    ret
_QuendraPortOutWord:
    movl 4(%esp), %edx
    movl 8(%esp), %eax
    outw %ax, %dx
    ret
_QuendraPortOutByte:
    movl 4(%esp), %edx
    movl 8(%esp), %eax
    outb %al, %dx
    ret
_QuendraPortCodeEnd:
)");

namespace quendra {

namespace {

constexpr size_t kTransferLimit = 32768;
constexpr size_t kNameLimit = 32767;
constexpr int32_t kFailed = -1;
// What INP and INPB give where the system refuses direct port access: no port value is negative.
constexpr DWORD kRefusedRead = 0xFFFFFFFF;
constexpr BYTE kOperandSizePrefix = 0x66;
constexpr BYTE kInByte = 0xEC, kInWord = 0xED, kOutByte = 0xEE, kOutWord = 0xEF;

// Where Windows refuses the port instructions (all its NT versions without a driver), the processor
// raises a privileged-instruction fault. For our four instructions only, the handler steps over the
// instruction, and a read gives kRefusedRead; every other fault goes on to the other handlers.
LONG CALLBACK SkipRefusedPortInstruction(EXCEPTION_POINTERS* fault) {
  if (fault->ExceptionRecord->ExceptionCode != EXCEPTION_PRIV_INSTRUCTION) return EXCEPTION_CONTINUE_SEARCH;
  CONTEXT& context = *fault->ContextRecord;
  const auto* at = reinterpret_cast<const BYTE*>(context.Eip);
  if (at < reinterpret_cast<const BYTE*>(QuendraPortCodeBegin) ||
      at >= reinterpret_cast<const BYTE*>(QuendraPortCodeEnd)) {
    return EXCEPTION_CONTINUE_SEARCH;
  }
  const bool prefixed = at[0] == kOperandSizePrefix;
  const BYTE opcode = at[prefixed ? 1 : 0];
  if (opcode != kInByte && opcode != kInWord && opcode != kOutByte && opcode != kOutWord) {
    return EXCEPTION_CONTINUE_SEARCH;
  }
  if (opcode == kInByte || opcode == kInWord) context.Eax = kRefusedRead;
  context.Eip += prefixed ? 2 : 1;
  return EXCEPTION_CONTINUE_EXECUTION;
}

void GuardPortInstructions() {
  static const PVOID handler = AddVectoredExceptionHandler(1, SkipRefusedPortInstruction);
  (void)handler;
}

// --- Serial ports ---------------------------------------------------------------------------------------

struct PortState {
  HANDLE default_port = INVALID_HANDLE_VALUE;
  std::set<HANDLE> open;  // closed at program end unless the program closed them
};

HANDLE AsHandle(int32_t value) { return reinterpret_cast<HANDLE>(static_cast<intptr_t>(value)); }
int32_t AsNumber(HANDLE handle) { return static_cast<int32_t>(reinterpret_cast<intptr_t>(handle)); }
int32_t Status(BOOL ok) { return ok ? 0 : kFailed; }

// The bytes waiting in the port's input queue; 0 when it is no port.
size_t InQueue(HANDLE port) {
  COMSTAT status{};
  DWORD errors = 0;
  if (port == INVALID_HANDLE_VALUE || !ClearCommError(port, &errors, &status)) return 0;
  return status.cbInQue;
}

void FnOpencom(Call& call) {
  std::string name = call.Text();
  const int32_t in_queue = call.Int();
  const int32_t out_queue = call.LastInt();
  auto& ports = call.State<PortState>();
  if (!call.Ok()) return call.ReturnLong(kFailed);
  if (name.size() > kNameLimit) name.resize(kNameLimit);
  const HANDLE port =
      CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ports.default_port = port;
  if (port == INVALID_HANDLE_VALUE) return call.ReturnLong(kFailed);
  ports.open.insert(port);
  SetupComm(port, static_cast<DWORD>(in_queue), static_cast<DWORD>(out_queue));
  call.ReturnLong(AsNumber(port));
}

void FnSetcom(Call& call) {
  const bool handle_given = call.More();
  const HANDLE port = handle_given ? AsHandle(call.Int()) : call.State<PortState>().default_port;
  const std::string mode = call.LastText();
  if (!call.Ok()) return call.ReturnInt(kFailed);
  DCB control{};
  control.DCBlength = sizeof control;
  call.ReturnInt(Status(BuildCommDCBA(mode.c_str(), &control) && SetCommState(port, &control)));
}

// The flag word of the device-control block: its bit fields after the baud rate, as one number.
void SetFlagWord(DCB& control, int32_t flags) {
  static_assert(offsetof(DCB, BaudRate) + sizeof(DWORD) + sizeof(DWORD) == offsetof(DCB, wReserved));
  std::memcpy(reinterpret_cast<char*>(&control) + offsetof(DCB, BaudRate) + sizeof(DWORD), &flags,
              sizeof flags);
}

void FnSetcomext(Call& call) {
  const HANDLE port = AsHandle(call.Int());
  for (int unused = 0; unused < 3; ++unused) call.Int();  // evaluated, as they always were, and not used
  const int32_t flags = call.Int();
  const int32_t xon_limit = call.Int();
  const int32_t xoff_limit = call.LastInt();
  if (!call.Ok()) return call.ReturnInt(kFailed);
  DCB control{};
  control.DCBlength = sizeof control;
  if (!GetCommState(port, &control)) return call.ReturnInt(kFailed);
  if (flags != -1) SetFlagWord(control, flags);
  if (xon_limit != -1) control.XonLim = static_cast<WORD>(xon_limit);
  if (xoff_limit != -1) control.XoffLim = static_cast<WORD>(xoff_limit);
  call.ReturnInt(Status(SetCommState(port, &control)));
}

void FnSetcomtimeouts(Call& call) {
  const HANDLE port = AsHandle(call.Int());
  int32_t values[5];
  for (int i = 0; i < 4; ++i) values[i] = call.Int();
  values[4] = call.LastInt();
  if (!call.Ok()) return call.ReturnInt(kFailed);
  COMMTIMEOUTS timeouts{};
  if (!GetCommTimeouts(port, &timeouts)) return call.ReturnInt(kFailed);
  DWORD* fields[] = {&timeouts.ReadIntervalTimeout, &timeouts.ReadTotalTimeoutMultiplier,
                     &timeouts.ReadTotalTimeoutConstant, &timeouts.WriteTotalTimeoutMultiplier,
                     &timeouts.WriteTotalTimeoutConstant};
  for (int i = 0; i < 5; ++i) {
    if (values[i] >= 0) *fields[i] = static_cast<DWORD>(values[i]);  // a negative value keeps the setting
  }
  call.ReturnInt(Status(SetCommTimeouts(port, &timeouts)));
}

void FnWritecom(Call& call) {
  const HANDLE port = AsHandle(call.Int());
  const std::string text = call.LastText();
  if (!call.Ok()) return call.ReturnInt(0);
  DWORD written = 0;
  if (!WriteFile(port, text.data(), static_cast<DWORD>(std::min(text.size(), kTransferLimit)), &written,
                 nullptr)) {
    written = 0;
  }
  call.ReturnInt(static_cast<int32_t>(written));
}

// Reads what the given port has waiting, never more, so that it never waits for data.
void FnReadcom(Call& call) {
  const HANDLE port = AsHandle(call.Int());
  const int32_t count = call.LastInt();
  if (!call.Ok() || count <= 0) return call.Return(std::string());
  const size_t wanted = std::min({static_cast<size_t>(count), InQueue(port), kTransferLimit});
  std::string bytes(wanted, '\0');
  DWORD read = 0;
  if (wanted == 0 || !ReadFile(port, bytes.data(), static_cast<DWORD>(wanted), &read, nullptr)) read = 0;
  bytes.resize(read);
  call.Return(std::move(bytes));
}

void FnComerror(Call& call) {
  const HANDLE port = AsHandle(call.LastInt());
  DWORD errors = 0;
  if (!call.Ok() || !ClearCommError(port, &errors, nullptr)) return call.ReturnInt(kFailed);
  call.ReturnInt(static_cast<int32_t>(errors));
}

void FnClosecom(Call& call) {
  const HANDLE port = AsHandle(call.LastInt());
  // -1 is what a failed OPENCOM gave; as a handle it names the process itself, which "closes" fine.
  if (!call.Ok() || port == INVALID_HANDLE_VALUE) return call.ReturnInt(kFailed);
  call.State<PortState>().open.erase(port);
  call.ReturnInt(Status(CloseHandle(port)));
}

void ClosePorts(Program& program) {
  auto& ports = program.State<PortState>();
  for (const HANDLE port : ports.open) CloseHandle(port);
  ports.open.clear();
}

// --- I/O ports ------------------------------------------------------------------------------------------

uint16_t PortNumber(int32_t port) { return static_cast<uint16_t>(port); }

void FnInp(Call& call) {
  const int32_t port = call.LastInt();
  GuardPortInstructions();
  const int32_t value = QuendraPortInWord(PortNumber(port));
  call.ReturnInt(value == static_cast<int32_t>(kRefusedRead) ? kFailed : value & 0xFFFF);
}

void FnInpb(Call& call) {
  const int32_t port = call.LastInt();
  GuardPortInstructions();
  const int32_t value = QuendraPortInByte(PortNumber(port));
  call.ReturnInt(value == static_cast<int32_t>(kRefusedRead) ? kFailed : value & 0xFF);
}

void CmdOutp(Call& call) {
  const int32_t port = call.Int();
  const int32_t value = call.LastInt();
  if (!call.Ok()) return;
  GuardPortInstructions();
  QuendraPortOutWord(PortNumber(port), value & 0xFFFF);
}

void CmdOutpb(Call& call) {
  const int32_t port = call.Int();
  const int32_t value = call.LastInt();
  if (!call.Ok()) return;
  GuardPortInstructions();
  QuendraPortOutByte(PortNumber(port), value & 0xFF);
}

constexpr Statement kStatements[] = {
    {"OUTP", CmdOutp, Effect::Windows},
    {"OUTPB", CmdOutpb, Effect::Windows},
};

constexpr Function kFunctions[] = {
    {"OPENCOM", FnOpencom, Effect::Windows},
    {"SETCOM", FnSetcom, Effect::Windows},
    {"SETCOMEXT", FnSetcomext, Effect::Windows},
    {"SETCOMTIMEOUTS", FnSetcomtimeouts, Effect::Windows},
    {"WRITECOM", FnWritecom, Effect::Windows},
    {"READCOM$", FnReadcom, Effect::Windows},
    {"COMERROR", FnComerror, Effect::Windows},
    {"CLOSECOM", FnClosecom, Effect::Windows},
    {"INP", FnInp, Effect::Windows},
    {"INPB", FnInpb, Effect::Windows},
};

}  // namespace

extern const Family kPortFamily{
    .name = "ports", .statements = kStatements, .functions = kFunctions, .end = ClosePorts};

}  // namespace quendra

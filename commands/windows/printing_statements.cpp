// STARTPRINT, NEXTPAGE, ENDPRINT and the hard copies SCREENCOPY and WINCOPY, with %PRINTING and &PDC.
#include <windows.h>

#include <string>

#include "commands/windows/graphics_call.h"
#include "commands/windows/printing.h"
#include "commands/windows/windows_family.h"
#include "engine/call.h"
#include "engine/program.h"

namespace quendra {
namespace {

void PumpWindow() { PumpMessages(TheWindow()); }

// The pump between the page's two extents, unless fast mode switched pumping off.
void (*Pumping(Call& call))() { return call.program().options().fast_mode ? nullptr : PumpWindow; }

void Report(Call& call, ErrorCode message, std::string_view extra = {}) {
  if (message == ErrorCode::None) return;
  if (message == ErrorCode::HardCopyFailed) {
    call.Warn(message);
  } else {
    call.Fail(message, extra);
  }
}

void CmdStartPrint(Call& call) {
  Sync(call);
  std::string name = call.HasArguments() ? call.LastText() : std::string();
  if (Drawing().paint_redirected) {
    call.Fail(ErrorCode::ForbiddenWhilePainting, "STARTPRINT");
    return;
  }
  const bool dialog = !name.empty() && name.front() == '*';
  if (dialog) name.erase(0, 1);
  // Only ForbiddenWhilePrinting names the statement; PrintingImpossible comes without an extra text.
  const ErrorCode message = StartPrintJob(name, dialog, Pumping(call));
  Report(call, message, message == ErrorCode::ForbiddenWhilePrinting ? "STARTPRINT" : "");
}

void CmdNextPage(Call& call) {
  Sync(call);
  Report(call, NextPrintPage(Pumping(call)));
}

void CmdEndPrint(Call& call) { Report(call, EndPrintJob()); }

void CmdScreenCopy(Call& call) {
  if (RefuseWhilePrinting(call, "SCREENCOPY") || !RequireWindow(call)) return;
  int32_t x1 = 0, y1 = 0, x2, y2;
  if (call.HasArguments()) {
    x1 = call.Int();
    y1 = call.Read(Delimiter::Minus, Expect::Integer).integer;
    x2 = call.Int();
    y2 = call.LastInt();
  } else {
    RECT client = {};
    GetClientRect(TheWindow().window, &client);
    x2 = client.right;
    y2 = client.bottom;
  }
  Report(call, PrintScreenRegion(x1, y1, x2, y2, Pumping(call)));
}

void CmdWinCopy(Call& call) {
  if (RefuseWhilePrinting(call, "WINCOPY")) return;
  HWND window = reinterpret_cast<HWND>(static_cast<intptr_t>(call.LastInt()));
  Report(call, PrintWindowCopy(window, Pumping(call)));
}

void VarPrinting(Call& call) { call.ReturnInt(Drawing().printing ? 1 : 0); }
void VarPdc(Call& call) {
  call.ReturnLong(static_cast<int32_t>(reinterpret_cast<intptr_t>(Drawing().printer_dc)));
}

constexpr Statement kStatements[] = {
    {"STARTPRINT", CmdStartPrint, Effect::Windows}, {"NEXTPAGE", CmdNextPage, Effect::Windows},
    {"ENDPRINT", CmdEndPrint, Effect::Windows},     {"SCREENCOPY", CmdScreenCopy, Effect::Windows},
    {"WINCOPY", CmdWinCopy, Effect::Windows},
};

constexpr SystemVariable kVariables[] = {
    {"%PRINTING", VarPrinting, Effect::None},
    {"&PDC", VarPdc, Effect::None},
};

}  // namespace

const Family kPrintingFamily = {"PRINTING", kStatements, {}, kVariables, {}, nullptr, nullptr};

}  // namespace quendra

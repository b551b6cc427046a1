// A DDE server for the tests: answers the service "QUENDRATEST", topic "SYSTEM", writes every command it
// is sent into the file named on its command line, acknowledges it, and ends when the client terminates.
#include <windows.h>

#include <dde.h>

#include <cstdio>
#include <string>

namespace {

std::string g_output;

void Record(const char* command) {
  if (FILE* file = std::fopen(g_output.c_str(), "ab")) {
    std::fputs(command, file);
    std::fputs("\n", file);
    std::fclose(file);
  }
}

LRESULT CALLBACK ServerProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_DDE_INITIATE: {
      char service[64] = {}, topic[64] = {};
      GlobalGetAtomNameA(LOWORD(lparam), service, sizeof service);
      GlobalGetAtomNameA(HIWORD(lparam), topic, sizeof topic);
      if (lstrcmpiA(service, "QUENDRATEST") != 0 || lstrcmpiA(topic, "SYSTEM") != 0) return 0;
      // The answer carries atoms of its own; the client deletes its atoms after the broadcast.
      SendMessageA(reinterpret_cast<HWND>(wparam), WM_DDE_ACK, reinterpret_cast<WPARAM>(window),
                   MAKELPARAM(GlobalAddAtomA(service), GlobalAddAtomA(topic)));
      return 0;
    }
    case WM_DDE_EXECUTE: {
      const auto block = reinterpret_cast<HGLOBAL>(lparam);
      if (const auto* command = static_cast<const char*>(GlobalLock(block))) {
        Record(command);
        GlobalUnlock(block);
      }
      PostMessageA(reinterpret_cast<HWND>(wparam), WM_DDE_ACK, reinterpret_cast<WPARAM>(window),
                   PackDDElParam(WM_DDE_ACK, 0x8000, reinterpret_cast<UINT_PTR>(block)));
      return 0;
    }
    case WM_DDE_TERMINATE:
      Record("terminated");
      PostQuitMessage(0);
      return 0;
    default: return DefWindowProcA(window, message, wparam, lparam);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR command_line, int) {
  g_output = command_line;
  WNDCLASSA type = {};
  type.lpfnWndProc = ServerProc;
  type.hInstance = instance;
  type.lpszClassName = "QuendraTestDdeServer";
  RegisterClassA(&type);
  CreateWindowA(type.lpszClassName, "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, instance, nullptr);
  MSG message;
  // A time-out ends a server that no test talks to.
  SetTimer(nullptr, 0, 30000, nullptr);
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    if (message.message == WM_TIMER) break;
    DispatchMessageA(&message);
  }
  return 0;
}

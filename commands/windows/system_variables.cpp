// System variables that ask Windows: folders, versions, the process, the display and the main window's
// place on the screen.
#include <windows.h>

#include <mmsystem.h>
#include <shlobj.h>

#include <string>

#include "commands/windows/main_window.h"
#include "commands/windows/windows_family.h"
#include "engine/call.h"

namespace quendra {
namespace {

std::string WithBackslash(std::string folder) {
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  return folder;
}

template <typename Query>
std::string Folder(Query query, size_t capacity) {
  std::string folder(capacity, '\0');
  const UINT length = query(folder.data(), static_cast<UINT>(capacity));
  folder.resize(length < capacity ? length : 0);
  return folder;
}

void VarAppDataDir(Call& call) {
  char folder[MAX_PATH] = {};
  SHGetSpecialFolderPathA(nullptr, folder, CSIDL_APPDATA, FALSE);
  std::string text = folder;
  text.erase(text.find_last_not_of(' ') + 1);
  call.Return(WithBackslash(text));
}

void VarProgDir(Call& call) {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string text = path;
  call.Return(text.substr(0, text.rfind('\\') + 1));
}

void VarTempDir(Call& call) {
  call.Return(Folder([](char* out, UINT size) { return GetTempPathA(size, out); }, 256));
}

void VarWinPath(Call& call) { call.Return(Folder(GetWindowsDirectoryA, 151)); }
void VarSysPath(Call& call) { call.Return(Folder(GetSystemDirectoryA, 151)); }

void VarDrive(Call& call) {
  char folder[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, folder);
  call.Return(std::string(folder).substr(0, 2));
}

// GetVersion: the two low bytes are the Windows version (lowest first), the two high bytes the build.
void VarDosVer(Call& call) {
  const DWORD version = GetVersion();
  call.Return(std::to_string(version >> 24 & 0xFF) + "." + std::to_string(version >> 16 & 0xFF));
}
void VarWinVer(Call& call) {
  const DWORD version = GetVersion();
  call.Return(std::to_string(version & 0xFF) + "." + std::to_string(version >> 8 & 0xFF));
}

int32_t Handle(const void* handle) { return static_cast<int32_t>(reinterpret_cast<intptr_t>(handle)); }

void VarPid(Call& call) { call.ReturnLong(static_cast<int32_t>(GetCurrentProcessId())); }
void VarHInstance(Call& call) { call.ReturnInt(Handle(GetModuleHandleA(nullptr))); }
void VarGetTickCount(Call& call) { call.ReturnLong(static_cast<int32_t>(timeGetTime())); }
void VarWinError(Call& call) {
  call.ReturnInt(static_cast<int32_t>(GetLastError()));
  SetLastError(0);
}
void VarDesktop(Call& call) { call.ReturnInt(Handle(GetDesktopWindow())); }

int DisplayCaps(int index) {
  HDC display = CreateICA("Display", nullptr, nullptr, nullptr);
  if (!display) return 0;
  const int value = index == BITSPIXEL ? GetDeviceCaps(display, BITSPIXEL) * GetDeviceCaps(display, PLANES)
                                       : GetDeviceCaps(display, index);
  DeleteDC(display);
  return value;
}
void VarBitsPixel(Call& call) { call.ReturnInt(DisplayCaps(BITSPIXEL)); }
void VarMaxX(Call& call) { call.ReturnInt(DisplayCaps(HORZRES)); }
void VarMaxY(Call& call) { call.ReturnInt(DisplayCaps(VERTRES)); }
void VarCyMenu(Call& call) { call.ReturnInt(GetSystemMetrics(SM_CYMENU)); }
void VarCyCaption(Call& call) { call.ReturnInt(GetSystemMetrics(SM_CYCAPTION)); }

RECT MainWindowRect() {
  RECT rect = {};
  GetWindowRect(TheWindow().window, &rect);
  return rect;
}
void VarWinTop(Call& call) { call.ReturnInt(MainWindowRect().top); }
void VarWinBottom(Call& call) { call.ReturnInt(MainWindowRect().bottom); }
void VarWinRight(Call& call) { call.ReturnInt(MainWindowRect().right); }
void VarWinLeft(Call& call) { call.ReturnInt(MainWindowRect().left); }

constexpr SystemVariable kVariables[] = {
    {"$APPDATADIR", VarAppDataDir, Effect::Windows},
    {"$PROGDIR", VarProgDir, Effect::None},
    {"$TEMPDIR", VarTempDir, Effect::None},
    {"$WINPATH", VarWinPath, Effect::None},
    {"$SYSPATH", VarSysPath, Effect::None},
    {"$DRIVE", VarDrive, Effect::None},
    {"$DOSVER", VarDosVer, Effect::None},
    {"$WINVER", VarWinVer, Effect::None},
    {"&PID", VarPid, Effect::None},
    {"%HINSTANCE", VarHInstance, Effect::None},
    {"&GETTICKCOUNT", VarGetTickCount, Effect::None},
    {"%WINERROR", VarWinError, Effect::None},
    {"%DESKTOP", VarDesktop, Effect::None},
    {"%BITSPIXEL", VarBitsPixel, Effect::None},
    {"%MAXX", VarMaxX, Effect::None},
    {"%MAXY", VarMaxY, Effect::None},
    {"%CYMENU", VarCyMenu, Effect::None},
    {"%CYCAPTION", VarCyCaption, Effect::None},
    {"%WINTOP", VarWinTop, Effect::Windows},
    {"%WINBOTTOM", VarWinBottom, Effect::Windows},
    {"%WINRIGHT", VarWinRight, Effect::Windows},
    {"%WINLEFT", VarWinLeft, Effect::Windows},
};

}  // namespace

const Family kSystemFamily = {"SYSTEM", {}, {}, kVariables, {}, nullptr, nullptr};

}  // namespace quendra

#include "common/win32/handle_kinds.h"

#include <commctrl.h>

#include <vector>

namespace quendra::win32 {

std::optional<std::string> WindowClassOf(HANDLE handle, int limit) {
  const auto window = static_cast<HWND>(handle);
  if (!IsWindow(window)) return std::nullopt;
  std::vector<char> name(static_cast<size_t>(limit) + 1);
  GetClassNameA(window, name.data(), limit + 1);
  return std::string(name.data());
}

const char* GdiObjectKind(HANDLE handle) {
  switch (GetObjectType(static_cast<HGDIOBJ>(handle))) {
    case OBJ_BITMAP: return "BitMap";
    case OBJ_ENHMETAFILE: return "MetaFile";
    case OBJ_DC: return "DC";
    case OBJ_MEMDC: return "MemDC";
    case OBJ_ENHMETADC: return "MetaDC";
    default: return nullptr;
  }
}

bool IsModule(HANDLE handle) {
  char file[MAX_PATH] = {};
  return GetModuleFileNameA(static_cast<HMODULE>(handle), file, sizeof file) > 0;
}

bool IsIcon(HANDLE handle) {
  ICONINFO info = {};
  if (!GetIconInfo(static_cast<HICON>(handle), &info)) return false;
  if (info.hbmMask) DeleteObject(info.hbmMask);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  return true;
}

bool IsImageList(HANDLE handle) {
  int width = 0, height = 0;
  return ImageList_GetIconSize(static_cast<HIMAGELIST>(handle), &width, &height) != FALSE;
}

}  // namespace quendra::win32

// Where the pictures of the CREATE kinds come from: picture sources, sized targets and metafile files.
#include <windows.h>

#include <string>

#include "commands/windows/opengl.h"
#include "commands/windows/picture_handles.h"
#include "commands/windows/pictures.h"
#include "common/formats/wmf_file.h"
#include "common/text/strings.h"
#include "common/win32/pictures.h"

namespace quendra {
namespace {

std::string Extension(const std::string& path) {
  const size_t dot = path.find_last_of('.');
  return dot == std::string::npos ? std::string() : UpperAscii(path.substr(dot));
}

// A fresh copy of a DC's area; the temporary bitmap goes with it.
HBITMAP CopyOfArea(HDC dc, int width, int height) {
  HBITMAP temporary = CopyRegion(dc, 0, 0, width, height);
  return temporary ? static_cast<HBITMAP>(CopyImage(temporary, IMAGE_BITMAP, 0, 0, LR_COPYDELETEORG))
                   : nullptr;
}

HBITMAP CopyOfWindow(HWND window, HDC dc) {
  RECT client = {};
  GetClientRect(window, &client);
  return CopyOfArea(dc, client.right, client.bottom);
}

HBITMAP ClipboardCopy() {
  if (!OpenClipboard(TheWindow().window)) return nullptr;
  auto* bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
  HBITMAP copy = bitmap ? static_cast<HBITMAP>(CopyImage(bitmap, IMAGE_BITMAP, 0, 0, 0)) : nullptr;
  CloseClipboard();
  return copy;
}

SourcePicture NamedPicture(const std::string& name) {
  const std::string word = UpperAscii(name);
  DrawingState& drawing = Drawing();
  WindowState& window = TheWindow();
  if (word == "&MEMBMP") {
    // A copy the program may delete: the memory bitmap itself stays the memory bitmap's.
    return {drawing.memory_bitmap
                ? static_cast<HBITMAP>(CopyImage(drawing.memory_bitmap, IMAGE_BITMAP, 0, 0, 0))
                : nullptr};
  }
  if (word == "&SCRBMP") return {window.window ? CopyOfWindow(window.window, window.draw_dc) : nullptr};
  if (word == "&DSKBMP") {
    HWND desktop = GetDesktopWindow();
    HDC dc = GetDC(desktop);
    HBITMAP bitmap = CopyOfWindow(desktop, dc);
    ReleaseDC(desktop, dc);
    return {bitmap};
  }
  if (word == "&OGLBMP") {
    if (!drawing.opengl_window) return {nullptr, ErrorCode::OpenGLNotInitialised};
    return {OglWindowBitmap()};
  }
  if (word == "&CLPBMP") return {ClipboardCopy()};
  return {
      static_cast<HBITMAP>(LoadImageA(window.instance, name.c_str(), IMAGE_BITMAP, 0, 0, LR_DEFAULTSIZE))};
}

}  // namespace

SourcePicture LoadPictureSource(int32_t module, const std::string& name, COLORREF background) {
  if (module == -1) {
    if (Extension(name) == ".PNG") return {LoadPngFile(name, background)};
    const LoadedPicture loaded = LoadPictureOle(name, background);
    return {loaded.bitmap, loaded.error};
  }
  if (module == 0) return NamedPicture(name);
  auto* instance = reinterpret_cast<HINSTANCE>(static_cast<intptr_t>(module));
  return {static_cast<HBITMAP>(LoadImageA(instance, name.c_str(), IMAGE_BITMAP, 0, 0, LR_DEFAULTSIZE))};
}

SizedTarget SizedPictureTarget(int32_t picture_width, int32_t picture_height, int32_t width, int32_t height,
                               int32_t keep) {
  if (keep <= 0) return {width, height, -1.0};
  const FittedSize fitted = FitInto(picture_width, picture_height, width, height);
  return {fitted.width, fitted.height, fitted.scale};
}

void SetMetafileSize(HENHMETAFILE metafile) {
  ENHMETAHEADER header = {};
  if (!GetEnhMetaFileHeader(metafile, sizeof header, &header)) return;
  HDC display = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  const int horizontal = GetDeviceCaps(display, HORZSIZE), vertical = GetDeviceCaps(display, VERTSIZE);
  if (horizontal > 0 && vertical > 0) {
    Drawing().metafile_x = GetDeviceCaps(display, HORZRES) * header.rclFrame.right / (horizontal * 100) + 1;
    Drawing().metafile_y = GetDeviceCaps(display, VERTRES) * header.rclFrame.bottom / (vertical * 100) + 1;
  }
  DeleteDC(display);
}

LoadedMetafile LoadMetafileFile(const std::string& path) {
  const std::string extension = Extension(path);
  if (extension == ".WMF") {
    const auto file = ReadWholeFile(path);
    if (!file) return {nullptr, ErrorCode::FileNotReadable};
    const auto wmf = ParsePlaceableWmf(*file);
    if (!wmf) return {nullptr, ErrorCode::MetafileNotLoadable};
    HDC display = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    HENHMETAFILE metafile = ConvertPlaceableMetafile(wmf->data, wmf->ExtentX(), wmf->ExtentY(), display);
    DeleteDC(display);
    return {metafile, metafile ? ErrorCode::None : ErrorCode::MetafileNotLoadable};
  }
  if (extension == ".EMF") {
    if (!ReadWholeFile(path)) return {nullptr, ErrorCode::FileNotReadable};
    HENHMETAFILE metafile = GetEnhMetaFileA(path.c_str());
    return {metafile, metafile ? ErrorCode::None : ErrorCode::MetafileNotLoadable};
  }
  return {nullptr, ErrorCode::MetafileNotLoadable};
}

HDC NewMetafile(const std::string& file, const std::string& description, int32_t width, int32_t height) {
  std::string name = file;
  if (!name.empty() && Extension(name) != ".EMF") name += ".emf";
  std::string block = "Quendra";
  block += '\0';
  block += description;
  block += std::string(2, '\0');
  HDC display = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  const RECT frame = {0, 0, GetDeviceCaps(display, HORZSIZE) * width * 100 / GetDeviceCaps(display, HORZRES),
                      GetDeviceCaps(display, VERTSIZE) * height * 100 / GetDeviceCaps(display, VERTRES)};
  HDC dc = CreateEnhMetaFileA(display, name.empty() ? nullptr : name.c_str(), &frame, block.c_str());
  DeleteDC(display);
  return dc;
}

}  // namespace quendra

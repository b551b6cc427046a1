#include "commands/windows/pictures.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "common/formats/bmp_file.h"
#include "common/text/strings.h"
#include "common/win32/handles.h"
#include "common/win32/pictures.h"

namespace quendra {
namespace {

using OwnedPalette = Owner<HPALETTE, DeleteObject>;

std::string Extension(const std::string& path) {
  const size_t dot = path.find_last_of('.');
  const size_t slash = path.find_last_of("\\/");
  if (dot == std::string::npos || (slash != std::string::npos && slash > dot)) return {};
  return UpperAscii(path.substr(dot));
}

OwnedPalette PaletteOf(const uint8_t* table, uint32_t count) {
  std::vector<uint8_t> memory(sizeof(LOGPALETTE) + count * sizeof(PALETTEENTRY));
  auto* palette = reinterpret_cast<LOGPALETTE*>(memory.data());
  palette->palVersion = 0x300;
  palette->palNumEntries = static_cast<WORD>(count);
  for (uint32_t i = 0; i < count; ++i) {
    palette->palPalEntry[i] = {table[4 * i + 2], table[4 * i + 1], table[4 * i], 0};
  }
  return OwnedPalette(CreatePalette(palette));
}

int32_t ColorsOf(int32_t bits) { return bits >= 24 ? 16777216 : 1 << std::max(bits, 0); }

// Selects the bitmap into a DC of its own for copying from it.
class BitmapDC {
 public:
  explicit BitmapDC(HBITMAP bitmap, HDC like = nullptr)
      : dc_(CreateCompatibleDC(like)), select_(dc_.get(), bitmap) {}
  HDC get() const { return dc_.get(); }

 private:
  OwnedDC dc_;
  ScopedSelect select_;
};

SIZE SizeOf(HBITMAP bitmap) {
  BITMAP object = {};
  GetObjectA(bitmap, sizeof object, &object);
  return {object.bmWidth, object.bmHeight};
}

}  // namespace

ReferenceDC::ReferenceDC() : window_(TheWindow().window), dc_(GetDC(window_)) {}
ReferenceDC::~ReferenceDC() { ReleaseDC(window_, dc_); }

HBITMAP LoadBitmapFile(const std::string& path) {
  const auto file = ReadWholeFile(path);
  if (!file) return nullptr;
  const auto layout = ParseBmp(*file);
  if (!layout) return nullptr;
  DrawingState& drawing = Drawing();
  drawing.picture_bits = layout->ReportedBits();
  drawing.picture_colors = ColorsOf(drawing.picture_bits);
  ReferenceDC dc;
  SetStretchBltMode(dc.get(), COLORONCOLOR);
  OwnedPalette palette;
  HPALETTE previous = nullptr;
  if (layout->bits <= 8 && layout->color_count > 0) {
    palette = PaletteOf(&(*file)[layout->color_offset], layout->color_count);
    previous = SelectPalette(dc.get(), palette.get(), FALSE);
    RealizePalette(dc.get());
  }
  // Header, masks and colour table lie one after another in the file, as BITMAPINFO expects them.
  const auto* info = reinterpret_cast<const BITMAPINFO*>(&(*file)[kBmpFileHeaderSize]);
  HBITMAP bitmap = CreateDIBitmap(dc.get(), &info->bmiHeader, CBM_INIT, &(*file)[layout->pixel_offset], info,
                                  DIB_RGB_COLORS);
  if (previous) SelectPalette(dc.get(), previous, FALSE);
  return bitmap;
}

bool SaveBitmapFile(const std::string& path, HBITMAP bitmap) {
  BITMAP object = {};
  if (!GetObjectA(bitmap, sizeof object, &object)) return false;
  const auto layout = PlanBmpWrite(object.bmWidth, object.bmHeight, object.bmPlanes * object.bmBitsPixel);
  if (!layout) return false;
  std::vector<uint8_t> file(layout->file_size);
  const auto headers = BmpHeaders(object.bmWidth, object.bmHeight, *layout);
  std::memcpy(file.data(), headers.data(), headers.size());
  // GetDIBits fills the info header's colour table behind it: room for 256 entries.
  std::vector<uint8_t> info_memory(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
  std::memcpy(info_memory.data(), &headers[kBmpFileHeaderSize], kBmpInfoHeaderSize);
  auto* info = reinterpret_cast<BITMAPINFO*>(info_memory.data());
  ReferenceDC dc;
  if (GetDIBits(dc.get(), bitmap, 0, object.bmHeight, &file[layout->pixel_offset], info, DIB_RGB_COLORS) !=
      object.bmHeight) {
    return false;  // nothing written: the file is left as it was
  }
  std::memcpy(&file[kBmpFileHeaderSize + kBmpInfoHeaderSize], info->bmiColors, layout->color_table_size);
  return WriteWholeFile(path, file);
}

HBITMAP LoadPngFile(const std::string& path, COLORREF background) {
  const auto file = ReadWholeFile(path);
  if (!file) return nullptr;
  const auto image = DecodePng(*file);
  return image ? BitmapFromPixels(*image, background) : nullptr;
}

bool SavePngFile(const std::string& path, HBITMAP bitmap) {
  ReferenceDC dc;
  const auto pixels = PixelsOfBitmap(bitmap, dc.get());
  if (!pixels) return false;
  const auto file = EncodePng(*pixels);
  return file && WriteWholeFile(path, *file);
}

bool SaveJpegFile(const std::string& path, HBITMAP bitmap, int quality) {
  ReferenceDC dc;
  const auto pixels = PixelsOfBitmap(bitmap, dc.get());
  if (!pixels) return false;
  const auto file = EncodeJpeg(*pixels, std::clamp(quality, 1, 100));
  return file && WriteWholeFile(path, *file);
}

LoadedPicture LoadPictureOle(const std::string& path, COLORREF background) {
  const auto file = ReadWholeFile(path);
  if (!file) return {nullptr, ErrorCode::FileNotReadable};
  if (file->empty()) return {nullptr, ErrorCode::BadFile};
  return {LoadOlePicture(*file, background), ErrorCode::None};
}

LoadedPicture LoadPictureFile(const std::string& path, COLORREF background, bool own_bmp_reader) {
  const std::string extension = Extension(path);
  if (extension == ".PNG") return {LoadPngFile(path, background), ErrorCode::None};
  if (own_bmp_reader && (extension == ".BMP" || extension == ".RLE")) {
    return {LoadBitmapFile(path), ErrorCode::None};
  }
  return LoadPictureOle(path, background);
}

bool SavePicture(const std::string& path, HBITMAP bitmap, const int32_t* quality) {
  if (quality) return SaveJpegFile(path, bitmap, std::clamp(*quality, 1, 100));
  if (Extension(path) == ".PNG") return SavePngFile(path, bitmap);
  return SaveBitmapFile(path, bitmap);
}

void SetPictureInfo(HBITMAP bitmap) {
  BITMAP object = {};
  DrawingState& drawing = Drawing();
  if (!GetObjectA(bitmap, sizeof object, &object)) {
    ClearPictureInfo();
    return;
  }
  drawing.picture_width = object.bmWidth;
  drawing.picture_height = object.bmHeight;
  drawing.picture_bits = object.bmBitsPixel;
  drawing.picture_colors = ColorsOf(object.bmBitsPixel);
}

void ClearPictureInfo() {
  DrawingState& drawing = Drawing();
  drawing.picture_width = drawing.picture_height = drawing.picture_bits = drawing.picture_colors = 0;
}

void DrawTransparentFromDC(HDC target, HDC source, int source_x, int source_y, int x, int y, int width,
                           int height, int32_t key) {
  if (width < 1 || height < 1) return;
  const COLORREF key_color =
      key == -1 ? GetPixel(source, source_x, source_y + height - 1) : static_cast<COLORREF>(key);
  // The source region in a work copy, so that the source itself is left as it was.
  OwnedDC source_copy(CreateCompatibleDC(target));
  OwnedBitmap source_bitmap(CreateCompatibleBitmap(target, width, height));
  ScopedSelect source_select(source_copy.get(), source_bitmap.get());
  BitBlt(source_copy.get(), 0, 0, width, height, source, source_x, source_y, SRCCOPY);

  OwnedDC mask(CreateCompatibleDC(target)), inverse(CreateCompatibleDC(target));
  OwnedBitmap mask_bitmap(CreateBitmap(width, height, 1, 1, nullptr));
  OwnedBitmap inverse_bitmap(CreateBitmap(width, height, 1, 1, nullptr));
  ScopedSelect mask_select(mask.get(), mask_bitmap.get());
  ScopedSelect inverse_select(inverse.get(), inverse_bitmap.get());
  SetBkColor(source_copy.get(), key_color);  // key-coloured pixels become 1 in the mask
  BitBlt(mask.get(), 0, 0, width, height, source_copy.get(), 0, 0, SRCCOPY);
  BitBlt(inverse.get(), 0, 0, width, height, mask.get(), 0, 0, NOTSRCCOPY);

  OwnedDC work(CreateCompatibleDC(target));
  OwnedBitmap work_bitmap(CreateCompatibleBitmap(target, width, height));
  ScopedSelect work_select(work.get(), work_bitmap.get());
  BitBlt(work.get(), 0, 0, width, height, target, x, y, SRCCOPY);
  // Monochrome sources expand through the DC's colours: 1 white, 0 black.
  SetBkColor(work.get(), RGB(255, 255, 255));
  SetTextColor(work.get(), RGB(0, 0, 0));
  BitBlt(work.get(), 0, 0, width, height, mask.get(), 0, 0, SRCAND);
  SetBkColor(source_copy.get(), RGB(255, 255, 255));
  SetTextColor(source_copy.get(), RGB(0, 0, 0));
  BitBlt(source_copy.get(), 0, 0, width, height, inverse.get(), 0, 0, SRCAND);
  BitBlt(work.get(), 0, 0, width, height, source_copy.get(), 0, 0, SRCPAINT);
  BitBlt(target, x, y, width, height, work.get(), 0, 0, SRCCOPY);
}

void DrawTransparentBitmap(HDC target, HBITMAP bitmap, int x, int y, int width, int height, int32_t key) {
  BitmapDC source(bitmap, target);
  SetMapMode(source.get(), GetMapMode(target));
  DrawTransparentFromDC(target, source.get(), 0, 0, x, y, width, height, key);
}

void DrawPicture(HBITMAP bitmap, int x, int y, int32_t mode, int32_t key) {
  WindowState& window = TheWindow();
  DrawingState& drawing = Drawing();
  const SIZE size = SizeOf(bitmap);
  const bool memory = bitmap == drawing.memory_bitmap && drawing.memory_dc;
  const bool both = window.draw_dc2 && window.draw_dc2 != window.draw_dc;
  if (mode == -1) {
    if (memory) {
      DrawTransparentFromDC(window.draw_dc, drawing.memory_dc, 0, 0, x, y, size.cx, size.cy, key);
    } else {
      DrawTransparentBitmap(window.draw_dc, bitmap, x, y, size.cx, size.cy, key);
    }
    if (both) BitBlt(window.draw_dc2, x, y, size.cx, size.cy, window.draw_dc, x, y, SRCCOPY);
    return;
  }
  const DWORD rop = CopyModeToRop(mode);
  if (memory) {
    OnBothDCs([&](HDC dc) { BitBlt(dc, x, y, size.cx, size.cy, drawing.memory_dc, 0, 0, rop); });
    return;
  }
  BitmapDC source(bitmap);
  OnBothDCs([&](HDC dc) { BitBlt(dc, x, y, size.cx, size.cy, source.get(), 0, 0, rop); });
}

void PrintBitmapRegion(HDC target, HBITMAP bitmap, int source_x, int source_y, int source_width,
                       int source_height, int x, int y, int width, int height, DWORD rop) {
  const SIZE size = SizeOf(bitmap);
  BITMAPINFO info = {};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), size.cx, size.cy, 1, 24, BI_RGB};
  std::vector<uint8_t> rows(static_cast<size_t>(size.cx) * size.cy * 4);
  info.bmiHeader.biSizeImage = static_cast<DWORD>(rows.size());
  HDC screen = GetDC(nullptr);
  const int read = GetDIBits(screen, bitmap, 0, size.cy, rows.data(), &info, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  if (read != size.cy) return;
  StretchDIBits(target, x, y, width, height, source_x, source_y, source_width, source_height, rows.data(),
                &info, DIB_RGB_COLORS, rop);
}

ErrorCode RemakeMemoryBitmap(int32_t width, int32_t height, const COLORREF* color) {
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap = width > 0 && height > 0 ? CreateCompatibleBitmap(screen, width, height) : nullptr;
  ReleaseDC(nullptr, screen);
  if (!bitmap) return ErrorCode::BitmapNotLoadable;
  const ErrorCode message = UseAsMemoryBitmap(bitmap);
  DrawingState& drawing = Drawing();
  if (message != ErrorCode::None) return message;
  if (!color) {
    PatBlt(drawing.memory_dc, 0, 0, width, height, WHITENESS);
    return ErrorCode::None;
  }
  // The brush becomes the program's current brush, in the memory DC only, for drawing after STARTPAINT -1.
  // The drawing DCs keep the brush they have; it goes once they let it go.
  HBRUSH brush = CreateSolidBrush(*color);
  SelectObject(drawing.memory_dc, brush);
  if (drawing.brush) drawing.kept_brushes.push_back(drawing.brush);
  drawing.brush = brush;
  drawing.brush_record = {BS_SOLID, *color, 0};
  DeleteKeptBrushes();
  PatBlt(drawing.memory_dc, 0, 0, width, height, PATCOPY);
  return ErrorCode::None;
}

ErrorCode UseAsMemoryBitmap(HBITMAP bitmap) {
  if (!bitmap || GetObjectType(bitmap) != OBJ_BITMAP) return ErrorCode::BitmapNotLoadable;
  DrawingState& drawing = Drawing();
  HDC dc = CreateCompatibleDC(nullptr);
  if (!dc) return ErrorCode::BitmapNotLoadable;
  HGDIOBJ original = SelectObject(dc, bitmap);
  if (!original) {  // selected elsewhere, or not for this display
    DeleteDC(dc);
    return ErrorCode::BitmapNotLoadable;
  }
  HDC old_dc = drawing.memory_dc;
  HBITMAP old_bitmap = drawing.memory_bitmap;
  HGDIOBJ old_original = drawing.memory_dc_original;
  drawing.memory_dc = dc;
  drawing.memory_bitmap = bitmap;
  drawing.memory_dc_original = original;
  // A redirection into the memory bitmap goes on in the new one.
  WindowState& window = TheWindow();
  if (old_dc && drawing.paint_redirected && drawing.paint_dc == old_dc) {
    drawing.paint_dc = dc;
    if (window.draw_dc == old_dc) PointDrawingAt(dc);
  }
  if (old_dc) {
    SelectObject(old_dc, old_original);
    SelectObject(old_dc, GetStockObject(WHITE_BRUSH));
    DeleteDC(old_dc);
  }
  if (old_bitmap && old_bitmap != bitmap) DeleteObject(old_bitmap);
  return ErrorCode::None;
}

}  // namespace quendra

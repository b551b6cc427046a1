// Loading, saving and drawing pictures: the BMP reader and writer, PNG and JPEG through their codecs,
// everything else through OLE, transparent copies, and the memory bitmap. The picture information of
// the drawing state is set here. Failures come back as message numbers for the statements to raise.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "commands/windows/drawing.h"

namespace quendra {

// A bitmap that a load made (null on failure) and the error the OLE road raises (300, 309).
struct LoadedPicture {
  HBITMAP bitmap = nullptr;
  ErrorCode error = ErrorCode::None;
};

HBITMAP LoadBitmapFile(const std::string& path);
bool SaveBitmapFile(const std::string& path, HBITMAP bitmap);
HBITMAP LoadPngFile(const std::string& path, COLORREF background);
bool SavePngFile(const std::string& path, HBITMAP bitmap);
bool SaveJpegFile(const std::string& path, HBITMAP bitmap, int quality);
LoadedPicture LoadPictureOle(const std::string& path, COLORREF background);
// By extension: ".PNG" the PNG reader, ".BMP" and ".RLE" the BMP reader (when `own_bmp_reader`), else OLE.
LoadedPicture LoadPictureFile(const std::string& path, COLORREF background, bool own_bmp_reader);
// SAVEPIC: JPEG with a quality (clamped to 1..100) whatever the name, else PNG for ".PNG", else BMP.
bool SavePicture(const std::string& path, HBITMAP bitmap, const int32_t* quality);

void SetPictureInfo(HBITMAP bitmap);
void ClearPictureInfo();

// Key colour -1: the source's bottom-left pixel.
void DrawTransparentBitmap(HDC target, HBITMAP bitmap, int x, int y, int width, int height, int32_t key);
void DrawTransparentFromDC(HDC target, HDC source, int source_x, int source_y, int x, int y, int width,
                           int height, int32_t key);

// DRAWPIC's drawing (not printing): the whole bitmap at x, y on the drawing DCs; mode -1 transparent.
void DrawPicture(HBITMAP bitmap, int x, int y, int32_t mode, int32_t key);
// The printing road of the picture statements: the bitmap's region as a 24-bit DIB stretched onto the DC.
void PrintBitmapRegion(HDC target, HBITMAP bitmap, int source_x, int source_y, int source_width,
                       int source_height, int x, int y, int width, int height, DWORD rop);

// MCLS: a new memory bitmap of width by height, white or filled with the colour's brush. On failure the
// old one stays (228).
ErrorCode RemakeMemoryBitmap(int32_t width, int32_t height, const COLORREF* color);
// MLOADBMP: the bitmap becomes the memory bitmap (it is the memory bitmap's from now on).
ErrorCode UseAsMemoryBitmap(HBITMAP bitmap);

// The main window's DC when there is one, else the screen's: for GetDIBits and CreateDIBitmap.
class ReferenceDC {
 public:
  ReferenceDC();
  ~ReferenceDC();
  ReferenceDC(const ReferenceDC&) = delete;
  ReferenceDC& operator=(const ReferenceDC&) = delete;
  HDC get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

}  // namespace quendra

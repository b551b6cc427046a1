#include "common/win32/pictures.h"

#include <windows.h>

#include <objbase.h>
#include <ocidl.h>
#include <olectl.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "common/win32/handles.h"

// libjpeg's header needs FILE and size_t declared first.
#include <jpeglib.h>
#include <png.h>

namespace quendra {
namespace {

// Larger pictures are refused rather than allocated: 2^28 pixels are a gigabyte of BGRA.
constexpr uint64_t kMaxPixels = uint64_t{1} << 28;

struct ScreenDC {
  HDC dc = GetDC(nullptr);
  ~ScreenDC() { ReleaseDC(nullptr, dc); }
};

BITMAPINFO TopDownInfo(int32_t width, int32_t height, WORD bits) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = bits;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

uint8_t Blend(uint8_t value, uint8_t back, uint8_t alpha) {
  return static_cast<uint8_t>((value * alpha + back * (255 - alpha) + 127) / 255);
}

struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

[[noreturn]] void JpegFailed(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

// Kept free of C++ objects: libjpeg reports failures with longjmp.
bool CompressJpeg(const PixelImage& image, int quality, unsigned char** output, unsigned long* size) {
  jpeg_compress_struct info;
  JpegError error;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = JpegFailed;
  if (setjmp(error.jump)) {
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, output, size);
  info.image_width = static_cast<JDIMENSION>(image.width);
  info.image_height = static_cast<JDIMENSION>(image.height);
  info.input_components = 3;
  info.in_color_space = JCS_EXT_BGR;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  const size_t stride = static_cast<size_t>(image.width) * 3;
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(&image.pixels[info.next_scanline * stride]);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

}  // namespace

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path) {
  OwnedHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  LARGE_INTEGER size = {};
  if (!file || !GetFileSizeEx(file.get(), &size) || size.QuadPart > std::numeric_limits<int32_t>::max()) {
    return std::nullopt;
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(size.QuadPart));
  DWORD read = 0;
  if (!bytes.empty() &&
      (!ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) ||
       read != bytes.size())) {
    return std::nullopt;
  }
  return bytes;
}

bool WriteWholeFile(const std::string& path, ByteSpan bytes) {
  HANDLE file =
      CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok =
      bytes.empty() || (WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                        written == bytes.size());
  return CloseHandle(file) && ok;
}

std::optional<PixelImage> DecodePng(ByteSpan file) {
  png_image png = {};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, file.data(), file.size())) return std::nullopt;
  if (png.width == 0 || png.height == 0 || uint64_t{png.width} * png.height > kMaxPixels) {
    png_image_free(&png);
    return std::nullopt;
  }
  png.format = PNG_FORMAT_BGRA;
  PixelImage image;
  image.width = static_cast<int32_t>(png.width);
  image.height = static_cast<int32_t>(png.height);
  image.pixels.resize(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
    png_image_free(&png);
    return std::nullopt;
  }
  return image;
}

HBITMAP BitmapFromPixels(const PixelImage& image, COLORREF background) {
  std::vector<uint8_t> pixels(static_cast<size_t>(image.width) * image.height * 4);
  const uint8_t back[3] = {GetBValue(background), GetGValue(background), GetRValue(background)};
  for (size_t i = 0, j = 0; j < pixels.size(); i += image.channels, j += 4) {
    const uint8_t alpha = image.channels == 4 ? image.pixels[i + 3] : 255;
    for (int c = 0; c < 3; ++c) pixels[j + c] = Blend(image.pixels[i + c], back[c], alpha);
  }
  ScreenDC screen;
  HBITMAP bitmap = CreateCompatibleBitmap(screen.dc, image.width, image.height);
  const BITMAPINFO info = TopDownInfo(image.width, image.height, 32);
  if (bitmap && !SetDIBits(screen.dc, bitmap, 0, image.height, pixels.data(), &info, DIB_RGB_COLORS)) {
    DeleteObject(bitmap);
    return nullptr;
  }
  return bitmap;
}

std::optional<PixelImage> PixelsOfBitmap(HBITMAP bitmap, HDC dc) {
  BITMAP object = {};
  if (!GetObjectA(bitmap, sizeof object, &object) || object.bmWidth < 1 || object.bmHeight < 1) {
    return std::nullopt;
  }
  const size_t stride = (static_cast<size_t>(object.bmWidth) * 3 + 3) / 4 * 4;
  std::vector<uint8_t> rows(stride * object.bmHeight);
  BITMAPINFO info = TopDownInfo(object.bmWidth, object.bmHeight, 24);
  if (GetDIBits(dc, bitmap, 0, object.bmHeight, rows.data(), &info, DIB_RGB_COLORS) != object.bmHeight) {
    return std::nullopt;
  }
  PixelImage image;
  image.width = object.bmWidth;
  image.height = object.bmHeight;
  image.channels = 3;
  image.pixels.resize(static_cast<size_t>(image.width) * 3 * image.height);
  for (int32_t y = 0; y < image.height; ++y) {
    std::memcpy(&image.pixels[static_cast<size_t>(y) * image.width * 3], &rows[y * stride],
                static_cast<size_t>(image.width) * 3);
  }
  return image;
}

std::optional<std::vector<uint8_t>> EncodePng(const PixelImage& image) {
  png_image png = {};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = image.channels == 4 ? PNG_FORMAT_BGRA : PNG_FORMAT_BGR;
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.pixels.data(), 0, nullptr))
    return std::nullopt;
  std::vector<uint8_t> file(size);
  if (!png_image_write_to_memory(&png, file.data(), &size, 0, image.pixels.data(), 0, nullptr)) {
    return std::nullopt;
  }
  file.resize(size);
  return file;
}

std::optional<std::vector<uint8_t>> EncodeJpeg(const PixelImage& image, int quality) {
  if (image.channels != 3 || image.width < 1 || image.height < 1) return std::nullopt;
  unsigned char* output = nullptr;
  unsigned long size = 0;
  const bool ok = CompressJpeg(image, quality, &output, &size);
  std::optional<std::vector<uint8_t>> file;
  if (ok) file.emplace(output, output + size);
  std::free(output);
  return file;
}

HBITMAP LoadOlePicture(ByteSpan file, COLORREF background) {
  static const bool initialised = SUCCEEDED(OleInitialize(nullptr));
  (void)initialised;
  if (file.empty()) return nullptr;
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, file.size());
  if (!memory) return nullptr;
  std::memcpy(GlobalLock(memory), file.data(), file.size());
  GlobalUnlock(memory);
  IStream* stream = nullptr;
  if (FAILED(CreateStreamOnHGlobal(memory, TRUE, &stream))) {
    GlobalFree(memory);
    return nullptr;
  }
  IPicture* picture = nullptr;
  const HRESULT loaded = OleLoadPicture(stream, static_cast<LONG>(file.size()), FALSE, IID_IPicture,
                                        reinterpret_cast<void**>(&picture));
  stream->Release();
  if (FAILED(loaded) || !picture) return nullptr;
  OLE_XSIZE_HIMETRIC himetric_width = 0;
  OLE_YSIZE_HIMETRIC himetric_height = 0;
  picture->get_Width(&himetric_width);
  picture->get_Height(&himetric_height);
  ScreenDC screen;
  const int width = MulDiv(GetDeviceCaps(screen.dc, LOGPIXELSX), himetric_width, 2540);
  const int height = MulDiv(GetDeviceCaps(screen.dc, LOGPIXELSY), himetric_height, 2540);
  HBITMAP bitmap = width > 0 && height > 0 ? CreateCompatibleBitmap(screen.dc, width, height) : nullptr;
  if (bitmap) {
    OwnedDC dc(CreateCompatibleDC(screen.dc));
    ScopedSelect select(dc.get(), bitmap);
    if (background == RGB(255, 255, 255)) {
      PatBlt(dc.get(), 0, 0, width, height, WHITENESS);
    } else {
      OwnedBrush brush(CreateSolidBrush(background));
      ScopedSelect brush_select(dc.get(), brush.get());
      PatBlt(dc.get(), 0, 0, width, height, PATCOPY);
    }
    picture->Render(dc.get(), 0, 0, width, height, 0, himetric_height, himetric_width, -himetric_height,
                    nullptr);
  }
  picture->Release();
  return bitmap;
}

HBITMAP CopyRegion(HDC source, int x, int y, int width, int height) {
  HBITMAP bitmap = CreateCompatibleBitmap(source, width, height);
  if (!bitmap) return nullptr;
  OwnedDC dc(CreateCompatibleDC(source));
  ScopedSelect select(dc.get(), bitmap);
  BitBlt(dc.get(), 0, 0, width, height, source, x, y, SRCCOPY);
  return bitmap;
}

FittedSize FitInto(int32_t picture_width, int32_t picture_height, int32_t width, int32_t height) {
  const double rx = static_cast<double>(picture_width) / width,
               ry = static_cast<double>(picture_height) / height;
  FittedSize fitted = {width, height, 1.0};
  if (rx > ry) {
    fitted.scale = 1.0 / rx;
    fitted.height = static_cast<int32_t>(std::lround(picture_height / rx));
  } else {
    fitted.scale = 1.0 / ry;
    fitted.width = static_cast<int32_t>(std::lround(picture_width / ry));
  }
  // A side that rounds to 0 would ask CopyImage for the original size.
  fitted.width = std::max(fitted.width, 1);
  fitted.height = std::max(fitted.height, 1);
  return fitted;
}

HENHMETAFILE ConvertPlaceableMetafile(ByteSpan data, int32_t extent_x, int32_t extent_y, HDC reference) {
  const METAFILEPICT picture = {MM_ANISOTROPIC, extent_x, extent_y, nullptr};
  return SetWinMetaFileBits(static_cast<UINT>(data.size()), data.data(), reference, &picture);
}

}  // namespace quendra

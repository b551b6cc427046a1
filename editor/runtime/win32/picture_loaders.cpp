#include "editor/runtime/win32/picture_loaders.h"

#include <optional>
#include <string>
#include <vector>

#include "common/text/strings.h"
#include "common/win32/handles.h"
#include "common/win32/pictures.h"
#include "editor/runtime/errors.h"
#include "editor/runtime/options.h"
#include "editor/runtime/win32/drawing.h"
#include "editor/runtime/win32/gui_thread.h"

namespace quendra::runtime {
namespace {

// The size of a placeable metafile's header, which the conversion does not take.
constexpr std::size_t kPlaceableHeader = 22;

bool ends_with(std::string_view name, std::string_view extension) {
  return name.size() >= 4 && LowerAnsi(name.substr(name.size() - extension.size())) == extension;
}

// The whole file; warning 228 when it is empty or cannot be read.
std::optional<std::vector<std::uint8_t>> picture_file(std::string_view file) {
  auto bytes = ReadWholeFile(std::string(file));
  if (!bytes || bytes->empty()) {
    report_warning(ErrorCode::BitmapNotLoadable, file);
    return std::nullopt;
  }
  return bytes;
}

HBITMAP copy_of_window(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  const ScopedDC dc(window);
  return CopyRegion(dc.get(), 0, 0, client.right, client.bottom);
}

HBITMAP copy_of_clipboard() {
  const ScopedClipboard clipboard(gui_state().main_window);
  if (!clipboard || !IsClipboardFormatAvailable(CF_BITMAP)) return nullptr;
  // The clipboard's own bitmap stays the clipboard's.
  return static_cast<HBITMAP>(CopyImage(GetClipboardData(CF_BITMAP), IMAGE_BITMAP, 0, 0, 0));
}

HBITMAP bitmap_resource(HINSTANCE module, std::string_view name) {
  return static_cast<HBITMAP>(
      LoadImageA(module, std::string(name).c_str(), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
}

// A top-down 24-bit DIB section of the image blended over white.
HBITMAP blended_section(const PixelImage& image) {
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), image.width, -image.height, 1, 24, BI_RGB};
  void* bits = nullptr;
  const HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!section) return nullptr;
  const std::size_t stride = (static_cast<std::size_t>(image.width) * 3 + 3) & ~std::size_t{3};
  auto* rows = static_cast<std::uint8_t*>(bits);
  for (std::int32_t y = 0; y < image.height; ++y) {
    const std::uint8_t* in = &image.pixels[static_cast<std::size_t>(y) * image.width * 4];
    std::uint8_t* out = rows + y * stride;
    for (std::int32_t x = 0; x < image.width; ++x, in += 4, out += 3)
      for (int c = 0; c < 3; ++c) out[c] = blend_over_white(in[c], in[3]);  // blue, green, red
  }
  return section;
}

}  // namespace

HBITMAP load_picture(std::intptr_t source, std::string_view name) {
  if (source == -1) return ends_with(name, ".png") ? load_png_picture(name) : load_ole_picture(name);
  if (source == 0) return load_special_picture(name);
  return bitmap_resource(reinterpret_cast<HINSTANCE>(source), name);
}

HBITMAP load_ole_picture(std::string_view file) {
  const auto bytes = picture_file(file);
  if (!bytes) return nullptr;
  return LoadOlePicture(*bytes, static_cast<COLORREF>(window_switches().picture_background.load()));
}

HBITMAP load_png_picture(std::string_view file) {
  const auto bytes = picture_file(file);
  if (!bytes) return nullptr;
  const auto image = DecodePng(*bytes);
  return image ? blended_section(*image) : nullptr;
}

HBITMAP load_special_picture(std::string_view name) {
  const std::string lower = LowerAnsi(name);
  if (lower == "&membmp") return copy_memory_bitmap();
  if (lower == "&scrbmp") return gui_state().main_window ? copy_of_window(gui_state().main_window) : nullptr;
  if (lower == "&dskbmp") return copy_of_window(GetDesktopWindow());
  if (lower == "&oglbmp") {
    report_error(ErrorCode::OpenGLNotInitialised);
    return nullptr;
  }
  if (lower == "&clpbmp") return copy_of_clipboard();
  return bitmap_resource(gui_state().instance, name);
}

HENHMETAFILE load_metafile(std::string_view file) {
  if (ends_with(file, ".emf")) return GetEnhMetaFileA(std::string(file).c_str());
  if (!ends_with(file, ".wmf")) return nullptr;
  const auto bytes = ReadWholeFile(std::string(file));
  if (!bytes) {
    report_error(ErrorCode::FileNotReadable, file);
    return nullptr;
  }
  // A file no longer than its header holds no picture to convert.
  if (bytes->size() <= kPlaceableHeader) return nullptr;
  const ScopedDC screen(nullptr);
  // Extents 0: the system sizes the picture for the reference device.
  return ConvertPlaceableMetafile(ByteSpan(*bytes).subspan(kPlaceableHeader), 0, 0, screen.get());
}

}  // namespace quendra::runtime

// The Create kinds that make handles: fonts, image lists, bitmaps, icons, metafiles, and dialogs from
// a module's templates.
#include <windows.h>

#include <shellapi.h>

#include <string>

#include "common/win32/handles.h"
#include "common/win32/pictures.h"
#include "editor/runtime/errors.h"
#include "editor/runtime/win32/create_objects.h"
#include "editor/runtime/win32/drawing.h"
#include "editor/runtime/win32/gui_requests.h"
#include "editor/runtime/win32/gui_thread.h"
#include "editor/runtime/win32/picture_loaders.h"

namespace quendra::runtime {
namespace {

template <typename Handle>
std::intptr_t handle(Handle value) {
  return reinterpret_cast<std::intptr_t>(value);
}

std::intptr_t font(const CreateArguments& a) {
  return handle(make_font(a.text(1), a.integer(2), a.integer(3), a.integer(4), a.integer(5), a.integer(6)));
}

std::intptr_t image_list(const CreateArguments& a) {
  ImageListBlock block;
  block.width = a.integer(1);
  block.height = a.integer(2);
  block.bitmap = reinterpret_cast<HBITMAP>(static_cast<std::intptr_t>(a.optional(3, 0)));
  block.mask = static_cast<COLORREF>(a.optional(4, -1));  // -1 is CLR_INVALID: no mask
  send_request(block);
  return handle(block.result);
}

// Warning 228 with the name when no bitmap results.
HBITMAP picture_or_warning(HBITMAP bitmap, const p_string& name) {
  if (!bitmap) report_warning(ErrorCode::BitmapNotLoadable, name.view());
  return bitmap;
}

std::intptr_t picture(const CreateArguments& a) {
  return handle(picture_or_warning(load_picture(a.integer(1), a.text(2).view()), a.text(2)));
}

SIZE bitmap_size(HBITMAP bitmap) {
  BITMAP info{};
  GetObjectA(bitmap, sizeof info, &info);
  return {info.bmWidth, info.bmHeight};
}

std::intptr_t sized_picture(const CreateArguments& a) {
  const HBITMAP loaded = load_picture(a.integer(1), a.text(2).view());
  if (!loaded) return handle(picture_or_warning(nullptr, a.text(2)));
  std::int32_t width = a.integer(3), height = a.integer(4);
  if (a.integer(5) > 0) {
    const SIZE size = bitmap_size(loaded);
    const FittedSize fitted = FitInto(size.cx, size.cy, width, height);
    width = fitted.width;
    height = fitted.height;
  }
  const auto copy = static_cast<HBITMAP>(CopyImage(loaded, IMAGE_BITMAP, width, height, LR_COPYDELETEORG));
  if (!copy) DeleteObject(loaded);  // the copy deletes it only when it succeeds
  return handle(picture_or_warning(copy, a.text(2)));
}

std::intptr_t picture_copy(const CreateArguments& a) {
  const auto source = a.handle<HBITMAP>(1);
  if (a.count() == 1) return handle(CopyImage(source, IMAGE_BITMAP, 0, 0, 0));
  const ScopedDC screen(nullptr);
  const OwnedDC dc(CreateCompatibleDC(screen.get()));
  const ScopedSelect select(dc.get(), source);
  return handle(CopyRegion(dc.get(), a.optional(2, 0), a.optional(3, 0), a.optional(4, 0), a.optional(5, 0)));
}

std::intptr_t new_picture(const CreateArguments& a) {
  const ScopedDC screen(nullptr);
  const HBITMAP bitmap = CreateCompatibleBitmap(screen.get(), a.integer(1), a.integer(2));
  if (!bitmap) return 0;
  const OwnedDC dc(CreateCompatibleDC(screen.get()));
  const ScopedSelect select(dc.get(), bitmap);
  const OwnedBrush brush(CreateSolidBrush(static_cast<COLORREF>(a.integer(3))));
  const RECT whole{0, 0, a.integer(1), a.integer(2)};
  FillRect(dc.get(), &whole, brush.get());
  return handle(bitmap);
}

std::intptr_t icon(const CreateArguments& a) {
  const std::string name = a.text(1).str();
  const HICON made = a.count() == 1
                         ? LoadIconA(gui_state().instance, name.c_str())
                         : ExtractIconA(gui_state().instance, name.c_str(), static_cast<UINT>(a.integer(2)));
  // ExtractIcon answers 1 for a file that is no icon source.
  if (!made || made == reinterpret_cast<HICON>(1)) {
    report_warning(ErrorCode::IconMissing, name);
    return 0;
  }
  return handle(made);
}

std::intptr_t metafile(const CreateArguments& a) {
  const HENHMETAFILE loaded = load_metafile(a.text(1).view());
  if (!loaded) report_error(ErrorCode::MetafileNotLoadable, a.text(1).view());
  return handle(loaded);
}

std::intptr_t template_dialog(const CreateArguments& a) {
  ResourceDialogBlock block;
  block.instance = a.handle<HINSTANCE>(1);
  block.parent = a.handle<HWND>(2);
  block.template_name =
      a.is_text(3) ? a.text(3).c_str() : MAKEINTRESOURCEA(static_cast<WORD>(a.integer(3) & 0xFFFF));
  send_request(block);
  return handle(block.result);
}

constexpr CreateKind kHandleKinds[] = {
    {"font", 6, font},
    {"imagelist", 2, image_list},
    {"hpic", 2, picture},
    {"hsizedpic", 5, sized_picture},
    {"hpiccopy", 1, picture_copy},
    {"hnewpic", 3, new_picture},
    {"hicon", 1, icon},
    {"hmetafile", 0, metafile},
    {"extdialog", 3, template_dialog},
};

}  // namespace

std::span<const CreateKind> handle_kinds() { return kHandleKinds; }

}  // namespace quendra::runtime

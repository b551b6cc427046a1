// The picture statements: drawing picture files, resources and bitmaps, copying regions between
// bitmaps, the drawing DCs and the memory bitmap, saving, and the clipboard. While printing, pictures go
// to the page as 24-bit DIBs scaled by PRINTRES.
#include <windows.h>

#include <string>

#include "commands/windows/drawing.h"
#include "commands/windows/graphics_call.h"
#include "commands/windows/opengl.h"
#include "commands/windows/pictures.h"
#include "commands/windows/windows_family.h"
#include "common/win32/handles.h"
#include "common/win32/pictures.h"
#include "engine/call.h"
#include "engine/program.h"

namespace quendra {
namespace {

struct Region {
  int32_t x, y, width, height;
};

// x, y - w, h followed by ">" (copies) or the end.
Region ReadRegion(Call& call, bool then_target) {
  Region region;
  region.x = call.Int();
  region.y = call.Read(Delimiter::Minus, Expect::Integer).integer;
  region.width = call.Int();
  region.height = then_target ? call.Read(Delimiter::Greater, Expect::Integer).integer : call.LastInt();
  return region;
}

// The point before "; mode".
POINT ReadPoint(Call& call) {
  const int32_t x = call.Int();
  return {x, call.Read(Delimiter::Item, Expect::Integer).integer};
}

// mode[, colour]: the key colour of a transparent copy, -1 for the source's bottom-left pixel.
struct Mode {
  int32_t mode, key;
};
Mode ReadMode(Call& call, bool with_key) {
  if (!with_key || !call.More()) return {call.LastInt(), -1};
  const int32_t mode = call.Int();
  return {mode, static_cast<int32_t>(Color(call, call.LastInt()))};
}

HBITMAP AsBitmap(int32_t value) { return reinterpret_cast<HBITMAP>(static_cast<intptr_t>(value)); }
bool IsBitmap(int32_t value) { return value && GetObjectType(AsBitmap(value)) == OBJ_BITMAP; }

COLORREF Background(Call& call) { return static_cast<COLORREF>(call.program().options().pic_back_color); }

// The source of DRAWPIC and DRAWSIZEDPIC; `owned` when the statement loaded it and deletes it afterwards.
struct Source {
  HBITMAP bitmap = nullptr;
  bool owned = false;
  std::string text;
  int32_t file_bits = 0, file_colors = 0;  // what the BMP reader found in the file
};

Source ReadSource(Call& call) {
  const Value first = call.Any();
  Source source;
  source.text = first.text();
  if (first.IsText()) {
    Drawing().picture_bits = 0;
    const LoadedPicture loaded = LoadPictureFile(source.text, Background(call), true);
    if (loaded.error != ErrorCode::None) call.Fail(loaded.error, source.text);
    source.bitmap = loaded.bitmap;
    source.owned = true;
    source.file_bits = Drawing().picture_bits;
    source.file_colors = Drawing().picture_colors;
  } else if (IsBitmap(first.integer)) {
    source.bitmap = AsBitmap(first.integer);
  } else {
    const std::string name = call.Text();
    source.text = name;
    auto* module = reinterpret_cast<HINSTANCE>(static_cast<intptr_t>(first.integer));
    const IntegerParse number = ParseInteger(name);
    source.bitmap = number.whole ? LoadBitmapA(module, MAKEINTRESOURCEA(number.value))
                                 : LoadBitmapA(module, name.c_str());
    source.owned = true;
  }
  return source;
}

void ReleaseSource(Source& source) {
  if (source.owned && source.bitmap) DeleteObject(source.bitmap);
}

bool MissingPicture(Call& call, Source& source) {
  if (source.bitmap) return false;
  if (call.Ok()) call.Warn(ErrorCode::BitmapNotLoadable, source.text);
  ClearPictureInfo();
  Drawing().picture_scale = 0.0;
  return true;
}

SIZE SizeOf(HBITMAP bitmap) {
  BITMAP object = {};
  GetObjectA(bitmap, sizeof object, &object);
  return {object.bmWidth, object.bmHeight};
}

// Copies a rectangle of the first drawing DC to the second, when they differ.
void CopyToSecond(int x, int y, int width, int height) {
  const WindowState& window = TheWindow();
  if (window.draw_dc2 && window.draw_dc2 != window.draw_dc) {
    BitBlt(window.draw_dc2, x, y, width, height, window.draw_dc, x, y, SRCCOPY);
  }
}

void CmdDrawPic(Call& call) {
  Sync(call);
  Source source = ReadSource(call);
  const POINT at = ReadPoint(call);
  const Mode mode = ReadMode(call, true);
  if (MissingPicture(call, source)) return;
  SetPictureInfo(source.bitmap);
  DrawingState& drawing = Drawing();
  drawing.picture_scale = 1.0;
  if (source.file_bits) {  // a BMP file's own depth holds over the bitmap's
    drawing.picture_bits = source.file_bits;
    drawing.picture_colors = source.file_colors;
  }
  if (drawing.printing) {
    if (mode.mode == -1) {
      ReleaseSource(source);
      call.Fail(ErrorCode::ForbiddenWhilePrinting, "DRAWPIC mit Transparenz");
      return;
    }
    const SIZE size = SizeOf(source.bitmap);
    PrintBitmapRegion(TheWindow().draw_dc, source.bitmap, 0, 0, size.cx, size.cy, Scaled(at.x), Scaled(at.y),
                      Scaled(size.cx), Scaled(size.cy), SRCCOPY);
  } else {
    DrawPicture(source.bitmap, at.x, at.y, mode.mode, mode.key);
  }
  ReleaseSource(source);
}

void CmdDrawSizedPic(Call& call) {
  Sync(call);
  Source source = ReadSource(call);
  const Region target = [&] {
    Region r;
    r.x = call.Int();
    r.y = call.Read(Delimiter::Minus, Expect::Integer).integer;
    r.width = call.Int();
    r.height = call.Read(Delimiter::Item, Expect::Integer).integer;
    return r;
  }();
  const int32_t mode = call.LastInt();
  if (MissingPicture(call, source)) return;
  SetPictureInfo(source.bitmap);
  DrawingState& drawing = Drawing();
  drawing.picture_scale = -1.0;
  const SIZE size = SizeOf(source.bitmap);
  WindowState& window = TheWindow();
  if (drawing.printing) {
    PrintBitmapRegion(window.draw_dc, source.bitmap, 0, 0, size.cx, size.cy, Scaled(target.x),
                      Scaled(target.y), Scaled(target.width), Scaled(target.height), CopyModeToRop(mode));
  } else {
    OwnedDC dc(CreateCompatibleDC(window.draw_dc));
    ScopedSelect select(dc.get(), source.bitmap);
    SetStretchBltMode(window.draw_dc, COLORONCOLOR);
    StretchBlt(window.draw_dc, target.x, target.y, target.width, target.height, dc.get(), 0, 0, size.cx,
               size.cy, CopyModeToRop(mode));
    CopyToSecond(target.x, target.y, target.width, target.height);
  }
  ReleaseSource(source);
}

// A bitmap given to COPYPIC in a DC of its own: the memory bitmap as it is, any other as a copy, so the
// program's bitmap is never changed (and may be selected elsewhere).
class CopySource {
 public:
  explicit CopySource(HBITMAP bitmap) {
    DrawingState& drawing = Drawing();
    if (bitmap == drawing.memory_bitmap && drawing.memory_dc) {
      dc_ = drawing.memory_dc;
      return;
    }
    copy_.reset(static_cast<HBITMAP>(CopyImage(bitmap, IMAGE_BITMAP, 0, 0, 0)));
    own_dc_.reset(CreateCompatibleDC(nullptr));
    previous_ = SelectObject(own_dc_.get(), copy_.get());
    dc_ = own_dc_.get();
  }
  ~CopySource() {
    if (own_dc_) SelectObject(own_dc_.get(), previous_);
  }
  HDC get() const { return dc_; }

 private:
  OwnedBitmap copy_;
  OwnedDC own_dc_;
  HGDIOBJ previous_ = nullptr;
  HDC dc_ = nullptr;
};

void CopyPicture(Call& call, bool sized) {
  Sync(call);
  const int32_t handle = call.Int();
  const Region from = ReadRegion(call, true);
  POINT to;
  Region target;
  Mode mode;
  if (sized) {
    target.x = call.Int();
    target.y = call.Read(Delimiter::Minus, Expect::Integer).integer;
    target.width = call.Int();
    target.height = call.Read(Delimiter::Item, Expect::Integer).integer;
    mode = {call.LastInt(), -1};
  } else {
    to = ReadPoint(call);
    target = {to.x, to.y, from.width, from.height};
    mode = ReadMode(call, true);
  }
  HBITMAP bitmap = AsBitmap(handle);
  SetPictureInfo(bitmap);
  WindowState& window = TheWindow();
  if (Drawing().printing) {
    PrintBitmapRegion(window.draw_dc, bitmap, from.x, from.y, from.width, from.height, Scaled(target.x),
                      Scaled(target.y), Scaled(target.width), Scaled(target.height),
                      CopyModeToRop(mode.mode));
    return;
  }
  CopySource source(bitmap);
  if (sized) {
    SetStretchBltMode(window.draw_dc, COLORONCOLOR);
    StretchBlt(window.draw_dc, target.x, target.y, target.width, target.height, source.get(), from.x, from.y,
               from.width, from.height, CopyModeToRop(mode.mode));
    CopyToSecond(target.x, target.y, target.width, target.height);
  } else if (mode.mode == -1) {
    DrawTransparentFromDC(window.draw_dc, source.get(), from.x, from.y, target.x, target.y, from.width,
                          from.height, mode.key);
    CopyToSecond(target.x, target.y, from.width, from.height);
  } else {
    const DWORD rop = CopyModeToRop(mode.mode);
    OnBothDCs([&](HDC dc) {
      BitBlt(dc, target.x, target.y, from.width, from.height, source.get(), from.x, from.y, rop);
    });
  }
}

void CmdCopyPic(Call& call) { CopyPicture(call, false); }
void CmdCopySizedPic(Call& call) { CopyPicture(call, true); }

// The copies within the window's picture and from and to the memory bitmap are refused while printing.
bool ScreenCopyAllowed(Call& call, bool needs_window) {
  if (RefuseWhilePrinting(call)) return false;
  return !needs_window || RequireWindow(call);
}

void CopyFromDC(Call& call, HDC source_dc, bool sized, bool within) {
  const Region from = ReadRegion(call, true);
  Region target;
  Mode mode;
  if (sized) {
    target.x = call.Int();
    target.y = call.Read(Delimiter::Minus, Expect::Integer).integer;
    target.width = call.Int();
    target.height = call.Read(Delimiter::Item, Expect::Integer).integer;
    mode = {call.LastInt(), -1};
  } else {
    const POINT to = ReadPoint(call);
    target = {to.x, to.y, from.width, from.height};
    mode = ReadMode(call, true);
  }
  WindowState& window = TheWindow();
  const DWORD rop = CopyModeToRop(mode.mode);
  if (sized) {
    SetStretchBltMode(window.draw_dc, COLORONCOLOR);
    StretchBlt(window.draw_dc, target.x, target.y, target.width, target.height,
               source_dc ? source_dc : window.draw_dc, from.x, from.y, from.width, from.height, rop);
    CopyToSecond(target.x, target.y, target.width, target.height);
  } else if (mode.mode == -1) {
    HDC source = source_dc ? source_dc : (window.draw_dc2 ? window.draw_dc2 : window.draw_dc);
    DrawTransparentFromDC(window.draw_dc, source, from.x, from.y, target.x, target.y, from.width, from.height,
                          mode.key);
    CopyToSecond(target.x, target.y, from.width, from.height);
  } else if (within) {
    OnBothDCs(
        [&](HDC dc) { BitBlt(dc, target.x, target.y, from.width, from.height, dc, from.x, from.y, rop); });
  } else {
    OnBothDCs([&](HDC dc) {
      BitBlt(dc, target.x, target.y, from.width, from.height, source_dc, from.x, from.y, rop);
    });
  }
}

void CmdMCopyBmp(Call& call) {
  if (ScreenCopyAllowed(call, true)) CopyFromDC(call, Drawing().memory_dc, false, false);
}
void CmdMCopySizedBmp(Call& call) {
  if (ScreenCopyAllowed(call, true)) CopyFromDC(call, Drawing().memory_dc, true, false);
}
void CmdCopyBmp(Call& call) {
  if (ScreenCopyAllowed(call, false)) CopyFromDC(call, nullptr, false, true);
}
void CmdCopySizedBmp(Call& call) {
  if (ScreenCopyAllowed(call, false)) CopyFromDC(call, nullptr, true, true);
}

void CmdCopyBmpToMem(Call& call) {
  if (!ScreenCopyAllowed(call, true)) return;
  const Region from = ReadRegion(call, true);
  const int32_t x = call.Int(), y = call.LastInt();
  BitBlt(Drawing().memory_dc, x, y, from.width, from.height, TheWindow().draw_dc, from.x, from.y, SRCCOPY);
}

void CmdMCls(Call& call) {
  Sync(call);
  const int32_t width = call.Int();
  const int32_t height = call.More() ? call.Int() : call.LastInt();
  COLORREF color = 0;
  const bool with_color = call.HasArguments();
  if (with_color) color = Color(call, call.LastInt());
  if (RemakeMemoryBitmap(width, height, with_color ? &color : nullptr) != ErrorCode::None) {
    call.Warn(ErrorCode::BitmapNotLoadable, "Memory Bitmap");
  }
}

void CmdMLoadBmp(Call& call) {
  Sync(call);
  const Value source = call.LastAny();
  HBITMAP bitmap = nullptr;
  std::string name;
  if (source.IsText()) {
    name = source.text();
    const LoadedPicture loaded = LoadPictureFile(name, Background(call), false);
    if (loaded.error != ErrorCode::None) {
      call.Fail(loaded.error, name);
      return;
    }
    bitmap = loaded.bitmap;
  } else if (IsBitmap(source.integer)) {
    bitmap = AsBitmap(source.integer);
  }
  if (!bitmap || UseAsMemoryBitmap(bitmap) != ErrorCode::None) {
    if (bitmap && source.IsText()) DeleteObject(bitmap);
    call.Warn(ErrorCode::BitmapNotLoadable, name);
    return;
  }
  SetPictureInfo(bitmap);
  Drawing().picture_scale = 1.0;
}

void CmdSaveBmp(Call& call) {
  if (!ScreenCopyAllowed(call, true)) return;
  const std::string file = call.Text();
  const Region region = ReadRegion(call, false);
  WindowState& window = TheWindow();
  const HWND opengl = Drawing().opengl_window;
  OwnedBitmap bitmap;
  if (opengl && opengl == window.window) {
    // The rendered frame, which SwapBuffers then shows.
    bitmap.reset(OglFrameBitmap(region.x, region.y, region.width, region.height));
    HDC dc = GetDC(opengl);
    SwapBuffers(dc);
    ReleaseDC(opengl, dc);
  } else {
    bitmap.reset(CopyRegion(window.draw_dc2, region.x, region.y, region.width, region.height));
  }
  if (!bitmap || !SaveBitmapFile(file, bitmap.get())) call.Warn(ErrorCode::BitmapNotSaved, file);
}

void CmdSavePic(Call& call) {
  const std::string file = call.Text();
  const int32_t handle = call.More() ? call.Int() : call.LastInt();
  int32_t quality = 0;
  const bool with_quality = call.HasArguments();
  if (with_quality) quality = call.LastInt();
  if (!SavePicture(file, AsBitmap(handle), with_quality ? &quality : nullptr)) {
    call.Warn(ErrorCode::BitmapNotSaved, file);
  }
}

void CmdSaveBmpToClip(Call& call) {
  if (!ScreenCopyAllowed(call, true)) return;
  const Region region = ReadRegion(call, false);
  WindowState& window = TheWindow();
  HBITMAP bitmap = CopyRegion(window.draw_dc, region.x, region.y, region.width, region.height);
  if (!bitmap) return;
  if (!OpenClipboard(window.window)) {
    DeleteObject(bitmap);
    return;
  }
  EmptyClipboard();
  if (!SetClipboardData(CF_BITMAP, bitmap)) DeleteObject(bitmap);  // else the clipboard's from now on
  CloseClipboard();
}

void CmdClipLoadBmp(Call& call) {
  if (RefuseWhilePrinting(call)) return;
  const POINT at = ReadPoint(call);
  const Mode mode = ReadMode(call, true);
  WindowState& window = TheWindow();
  DrawingState& drawing = Drawing();
  drawing.picture_scale = 1.0;
  if (!OpenClipboard(window.window)) return;
  auto* bitmap =
      static_cast<HBITMAP>(IsClipboardFormatAvailable(CF_BITMAP) ? GetClipboardData(CF_BITMAP) : nullptr);
  if (!bitmap) {
    ClearPictureInfo();
    CloseClipboard();
    return;
  }
  SetPictureInfo(bitmap);
  const SIZE size = SizeOf(bitmap);
  {
    OwnedDC dc(CreateCompatibleDC(window.draw_dc));
    ScopedSelect select(dc.get(), bitmap);
    if (mode.mode == -1) {
      DrawTransparentFromDC(window.draw_dc, dc.get(), 0, 0, at.x, at.y, size.cx, size.cy, mode.key);
      CopyToSecond(at.x, at.y, size.cx, size.cy);
    } else {
      const DWORD rop = CopyModeToRop(mode.mode);
      OnBothDCs([&](HDC target) { BitBlt(target, at.x, at.y, size.cx, size.cy, dc.get(), 0, 0, rop); });
    }
  }
  CloseClipboard();
}

constexpr Statement kStatements[] = {
    {"DRAWPIC", CmdDrawPic, Effect::Windows},           {"LOADBMP", CmdDrawPic, Effect::Windows},
    {"DRAWEXTBMP", CmdDrawPic, Effect::Windows},        {"DRAWSIZEDPIC", CmdDrawSizedPic, Effect::Windows},
    {"LOADSIZEDBMP", CmdDrawSizedPic, Effect::Windows}, {"DRAWSIZEDEXTBMP", CmdDrawSizedPic, Effect::Windows},
    {"COPYPIC", CmdCopyPic, Effect::Windows},           {"COPYSIZEDPIC", CmdCopySizedPic, Effect::Windows},
    {"MCOPYBMP", CmdMCopyBmp, Effect::Windows},         {"MCOPYSIZEDBMP", CmdMCopySizedBmp, Effect::Windows},
    {"COPYBMP", CmdCopyBmp, Effect::Windows},           {"COPYSIZEDBMP", CmdCopySizedBmp, Effect::Windows},
    {"COPYBMPTOMEM", CmdCopyBmpToMem, Effect::Windows}, {"MCLS", CmdMCls, Effect::Windows},
    {"MLOADBMP", CmdMLoadBmp, Effect::Windows},         {"SAVEBMP", CmdSaveBmp, Effect::Windows},
    {"SAVEPIC", CmdSavePic, Effect::Windows},           {"SAVEBMPTOCLIP", CmdSaveBmpToClip, Effect::Windows},
    {"CLIPLOADBMP", CmdClipLoadBmp, Effect::Windows},
};

}  // namespace

const Family kPicturesFamily = {"PICTURES", kStatements, {}, {}, {}, nullptr, nullptr};

}  // namespace quendra

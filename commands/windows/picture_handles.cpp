// The CREATE kinds of pictures and metafiles, the metafile functions, PLAYMETAFILE and CHOOSECOLOR.
#include "commands/windows/picture_handles.h"

#include <windows.h>

#include <commdlg.h>
#include <shellapi.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "commands/shared/file_error.h"
#include "commands/windows/graphics_call.h"
#include "commands/windows/pictures.h"
#include "commands/windows/windows_family.h"
#include "common/formats/wmf_file.h"
#include "common/text/strings.h"
#include "common/win32/handles.h"
#include "common/win32/late_bound.h"
#include "common/win32/pictures.h"
#include "engine/call.h"
#include "engine/program.h"

namespace quendra {
namespace {
int32_t AsInt(const void* handle) { return static_cast<int32_t>(reinterpret_cast<intptr_t>(handle)); }

void SetPictureInfoOrClear(HBITMAP bitmap) {
  if (bitmap) {
    SetPictureInfo(bitmap);
  } else {
    ClearPictureInfo();
  }
}

// The result of a kind: the handle, or 0 with warning 228.
void ReturnBitmap(Call& call, HBITMAP bitmap, const std::string& name) {
  SetPictureInfoOrClear(bitmap);
  if (!bitmap && call.Ok()) call.Warn(ErrorCode::BitmapNotLoadable, name);
  call.ReturnLong(AsInt(bitmap));
}

COLORREF Background(Call& call) { return static_cast<COLORREF>(call.program().options().pic_back_color); }

}  // namespace

void KindHIcon(Call& call) {
  const std::string name = call.More() ? call.Text() : call.LastText();
  HICON icon = nullptr;
  if (call.HasArguments()) {
    const int32_t index = call.LastInt();
    icon = ExtractIconA(TheWindow().instance, name.c_str(), static_cast<UINT>(index));
    if (icon == reinterpret_cast<HICON>(1)) icon = nullptr;  // the file holds no icons
  } else {
    icon = LoadIconA(TheWindow().instance, name.c_str());
  }
  if (!icon) call.Warn(ErrorCode::IconMissing, name);
  call.ReturnLong(AsInt(icon));
}

void KindHPic(Call& call) {
  const int32_t module = call.Int();
  const std::string name = call.LastText();
  const SourcePicture source = LoadPictureSource(module, name, Background(call));
  if (source.error != ErrorCode::None) {
    ClearPictureInfo();
    call.Fail(source.error, source.error == ErrorCode::OpenGLNotInitialised ? "" : name);
    call.ReturnLong(0);
    return;
  }
  if (source.bitmap) Drawing().picture_scale = 1.0;
  ReturnBitmap(call, source.bitmap, name);
}

void KindHSizedPic(Call& call) {
  const int32_t module = call.Int();
  const std::string name = call.Text();
  const int32_t width = call.Int(), height = call.Int(), keep = call.LastInt();
  const SourcePicture source = LoadPictureSource(module, name, Background(call));
  if (source.error != ErrorCode::None) {
    ClearPictureInfo();
    call.Fail(source.error, name);
    call.ReturnLong(0);
    return;
  }
  OwnedBitmap loaded(source.bitmap);
  if (!loaded || (keep > 0 && (width < 1 || height < 1))) {
    ReturnBitmap(call, nullptr, name);
    return;
  }
  BITMAP object = {};
  GetObjectA(loaded.get(), sizeof object, &object);
  const SizedTarget target = SizedPictureTarget(object.bmWidth, object.bmHeight, width, height, keep);
  Drawing().picture_scale = target.scale;
  HBITMAP sized =
      target.width > 0 && target.height > 0
          ? static_cast<HBITMAP>(CopyImage(loaded.get(), IMAGE_BITMAP, target.width, target.height, 0))
          : nullptr;
  ReturnBitmap(call, sized, name);
}

void KindHPicCopy(Call& call) {
  const int32_t handle = call.More() ? call.Int() : call.LastInt();
  auto* bitmap = reinterpret_cast<HBITMAP>(static_cast<intptr_t>(handle));
  HBITMAP copy = nullptr;
  if (call.HasArguments()) {
    const int32_t x = call.Int(), y = call.Int(), width = call.Int(), height = call.LastInt();
    if (GetObjectType(bitmap) == OBJ_BITMAP) {
      HDC screen = GetDC(nullptr);
      OwnedDC source(CreateCompatibleDC(screen)), target(CreateCompatibleDC(screen));
      HBITMAP region = CreateCompatibleBitmap(screen, width, height);
      ReleaseDC(nullptr, screen);
      // The memory bitmap is read where it is; any other bitmap in a DC of its own.
      const bool memory = bitmap == Drawing().memory_bitmap && Drawing().memory_dc;
      HGDIOBJ previous = memory ? nullptr : SelectObject(source.get(), bitmap);
      if (region) {
        ScopedSelect select(target.get(), region);
        BitBlt(target.get(), 0, 0, width, height, memory ? Drawing().memory_dc : source.get(), x, y, SRCCOPY);
      }
      if (previous) SelectObject(source.get(), previous);
      copy = region ? static_cast<HBITMAP>(CopyImage(region, IMAGE_BITMAP, 0, 0, LR_COPYDELETEORG)) : nullptr;
    }
  } else if (GetObjectType(bitmap) == OBJ_BITMAP) {
    copy = static_cast<HBITMAP>(CopyImage(bitmap, IMAGE_BITMAP, 0, 0, 0));  // always a copy of its own
  }
  if (copy) Drawing().picture_scale = 1.0;
  ReturnBitmap(call, copy, "hPicCopy");
}

void KindHNewPic(Call& call) {
  const int32_t width = call.Int(), height = call.Int();
  const COLORREF color = Color(call, call.LastInt());
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap = width > 0 && height > 0 ? CreateCompatibleBitmap(screen, width, height) : nullptr;
  if (bitmap) {
    OwnedDC dc(CreateCompatibleDC(screen));
    OwnedBrush brush(CreateSolidBrush(color));
    ScopedSelect select(dc.get(), bitmap);
    ScopedSelect select_brush(dc.get(), brush.get());
    PatBlt(dc.get(), 0, 0, width, height, PATCOPY);
  }
  ReleaseDC(nullptr, screen);
  HBITMAP result =
      bitmap ? static_cast<HBITMAP>(CopyImage(bitmap, IMAGE_BITMAP, 0, 0, LR_COPYDELETEORG)) : nullptr;
  if (result) Drawing().picture_scale = 1.0;
  ReturnBitmap(call, result, "hNewPic");
}

void KindHMetafile(Call& call) {
  const std::string file = call.LastText();
  const LoadedMetafile loaded = LoadMetafileFile(file);
  if (!loaded.metafile) {
    call.Fail(loaded.error, file);
    call.ReturnLong(0);
    return;
  }
  SetMetafileSize(loaded.metafile);
  call.State<FileError>().code = 0;
  call.ReturnLong(AsInt(loaded.metafile));
}

namespace {

void FnChooseColor(Call& call) {
  const int32_t owner = call.Int();
  const int32_t initial = call.LastInt();
  COLORREF custom[16] = {};
  CHOOSECOLORA dialog = {};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = reinterpret_cast<HWND>(static_cast<intptr_t>(owner));
  dialog.rgbResult = static_cast<COLORREF>(initial);
  dialog.lpCustColors = custom;
  dialog.Flags = CC_FULLOPEN | CC_RGBINIT;
  call.ReturnLong(ColorDialog(&dialog) ? static_cast<int32_t>(dialog.rgbResult) : -1);
}

void FnNewMetafile(Call& call) {
  const std::string file = call.Text(), description = call.Text();
  const int32_t width = call.Int(), height = call.LastInt();
  HDC dc = NewMetafile(file, description, width, height);
  if (!dc) call.Fail(ErrorCode::MetafileNotLoadable, file);
  call.ReturnLong(AsInt(dc));
}

void FnCloseMetafile(Call& call) {
  auto* dc = reinterpret_cast<HDC>(static_cast<intptr_t>(call.LastInt()));
  if (GetObjectType(dc) != OBJ_ENHMETADC) {
    call.Fail(ErrorCode::BadFunctionValue);
    call.ReturnLong(0);
    return;
  }
  HENHMETAFILE metafile = CloseEnhMetaFile(dc);
  if (metafile) SetMetafileSize(metafile);
  call.State<FileError>().code = 0;
  call.ReturnLong(AsInt(metafile));
}

void CmdPlayMetafile(Call& call) {
  Sync(call);
  const int32_t handle = call.Int();
  const int32_t x = Scaled(call.Int()), y = Scaled(call.Int()), width = Scaled(call.Int());
  const int32_t height = Scaled(call.LastInt());
  if (HandleKind(handle) != "METAFILE") {
    call.Fail(ErrorCode::BadFunctionValue);
    return;
  }
  auto* metafile = reinterpret_cast<HENHMETAFILE>(static_cast<intptr_t>(handle));
  const RECT frame = {x, y, x + width - 1, y + height - 1};  // programs rely on the end one short
  OnBothDCs([&](HDC dc) { PlayEnhMetaFile(dc, metafile, &frame); });
}

constexpr Statement kStatements[] = {
    {"PLAYMETAFILE", CmdPlayMetafile, Effect::Windows},
};

constexpr Function kFunctions[] = {
    {"CHOOSECOLOR", FnChooseColor, Effect::Windows},
    {"NEWMETAFILE", FnNewMetafile, Effect::Windows},
    {"CLOSEMETAFILE", FnCloseMetafile, Effect::Windows},
};

std::string KindOfHandle(int32_t handle) { return HandleKindName(handle); }

void InstallHandleKinds(Program& program) { program.set_handle_kinds(KindOfHandle); }

}  // namespace

const Family kPictureHandlesFamily = {"PICTUREHANDLES",   kStatements, kFunctions, {}, {},
                                      InstallHandleKinds, nullptr};

}  // namespace quendra

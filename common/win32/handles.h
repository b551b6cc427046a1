// Owners for Win32 handles, and guards for what has to be put back.
#pragma once

#include <windows.h>

#include <utility>

namespace quendra {

// Closes its handle with `Close`. Null and INVALID_HANDLE_VALUE both mean "none".
template <typename Handle, auto Close>
class Owner {
 public:
  Owner() = default;
  explicit Owner(Handle handle) : handle_(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
  Owner(Owner&& other) noexcept : handle_(other.release()) {}
  Owner& operator=(Owner other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
  }
  ~Owner() {
    if (handle_) Close(handle_);
  }

  Handle get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }
  Handle release() { return std::exchange(handle_, nullptr); }
  void reset(Handle handle = nullptr) { *this = Owner(handle); }

 private:
  Handle handle_ = nullptr;
};

using OwnedHandle = Owner<HANDLE, CloseHandle>;
using OwnedSearch = Owner<HANDLE, FindClose>;
using OwnedGlobal = Owner<HGLOBAL, GlobalFree>;
using OwnedModule = Owner<HMODULE, FreeLibrary>;
using OwnedKey = Owner<HKEY, RegCloseKey>;
using OwnedDC = Owner<HDC, DeleteDC>;
using OwnedBitmap = Owner<HBITMAP, DeleteObject>;
using OwnedBrush = Owner<HBRUSH, DeleteObject>;
using OwnedFont = Owner<HFONT, DeleteObject>;
using OwnedPen = Owner<HPEN, DeleteObject>;
using OwnedMetafile = Owner<HENHMETAFILE, DeleteEnhMetaFile>;
using OwnedIcon = Owner<HICON, DestroyIcon>;
using OwnedMenu = Owner<HMENU, DestroyMenu>;
using OwnedAccelerators = Owner<HACCEL, DestroyAcceleratorTable>;

// Keeps a GDI object selected into a device context.
class ScopedSelect {
 public:
  ScopedSelect(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  ScopedSelect(const ScopedSelect&) = delete;
  ~ScopedSelect() { SelectObject(dc_, previous_); }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// Borrows the device context of a window's client area, or of the screen for a null window.
class ScopedDC {
 public:
  explicit ScopedDC(HWND window) : window_(window), dc_(GetDC(window)) {}
  ScopedDC(const ScopedDC&) = delete;
  ~ScopedDC() { ReleaseDC(window_, dc_); }

  HDC get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// Keeps a movable global memory block locked; `get` is null when it could not be locked.
class ScopedGlobalLock {
 public:
  explicit ScopedGlobalLock(HGLOBAL block) : block_(block), data_(GlobalLock(block)) {}
  ScopedGlobalLock(const ScopedGlobalLock&) = delete;
  ~ScopedGlobalLock() {
    if (data_) GlobalUnlock(block_);
  }

  void* get() const { return data_; }

 private:
  HGLOBAL block_;
  void* data_;
};

// Keeps the clipboard open, when another program does not hold it.
class ScopedClipboard {
 public:
  explicit ScopedClipboard(HWND owner) : open_(OpenClipboard(owner)) {}
  ScopedClipboard(const ScopedClipboard&) = delete;
  ~ScopedClipboard() {
    if (open_) CloseClipboard();
  }

  explicit operator bool() const { return open_; }

 private:
  bool open_;
};

}  // namespace quendra

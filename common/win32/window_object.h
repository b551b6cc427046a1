// A small window-object layer: an application object that owns the message loop, and a window object
// whose derived types set their creation attributes in their constructor and bind hooks to messages.
//
// What must stay true: a window object outlives its window, or destroys it; no exception leaves a
// window procedure (one thrown by a hook ends the message loop and comes out of Application::Run).
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace quendra {

// A message as a response hook receives it.
struct Message {
  UINT number;
  WPARAM wparam;
  LPARAM lparam;
};

// What CreateWindowEx is given. A derived constructor may overwrite any of it.
struct CreationAttributes {
  std::string title;  // code page 1252
  DWORD style;
  int left = CW_USEDEFAULT;
  int top = CW_USEDEFAULT;
  int width = CW_USEDEFAULT;
  int height = CW_USEDEFAULT;
};

class WindowObject {
 public:
  // Without a parent the default style is an overlapped window, with one a visible child.
  WindowObject(WindowObject* parent, std::string_view title);
  WindowObject(const WindowObject&) = delete;
  WindowObject& operator=(const WindowObject&) = delete;
  virtual ~WindowObject();

  // Makes the window from the creation attributes; throws std::system_error when Windows refuses.
  void Create();
  HWND handle() const { return handle_; }
  // Destroying the window then ends the application's message loop.
  void EndApplicationOnDestroy() { ends_application_ = true; }

 protected:
  using PaintHook = std::function<void(HDC, const PAINTSTRUCT&)>;
  using ResponseHook = std::function<void(const Message&)>;

  // Called between BeginPaint and EndPaint.
  template <typename Derived>
  void BindPaint(void (Derived::*paint)(HDC, const PAINTSTRUCT&)) {
    paint_ = [this, paint](HDC dc, const PAINTSTRUCT& info) {
      (static_cast<Derived*>(this)->*paint)(dc, info);
    };
  }
  // Called instead of the default handling of `number`; the message then counts as handled.
  template <typename Derived>
  void Respond(UINT number, void (Derived::*response)(const Message&)) {
    responses_[number] = [this, response](const Message& message) {
      (static_cast<Derived*>(this)->*response)(message);
    };
  }

  CreationAttributes attributes;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT number, WPARAM wparam, LPARAM lparam);
  LRESULT Handle(const Message& message);
  void Paint();

  WindowObject* parent_;
  HWND handle_ = nullptr;
  bool ends_application_ = false;
  PaintHook paint_;
  std::unordered_map<UINT, ResponseHook> responses_;
};

class Application {
 public:
  explicit Application(std::string name) : name_(std::move(name)) {}
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  virtual ~Application() = default;

  const std::string& name() const { return name_; }
  // Creates and shows the main window, then runs the message loop until that window is gone.
  // Returns the code of the quit message; rethrows what a hook threw.
  int Run(int show = SW_SHOWDEFAULT);

 protected:
  virtual std::unique_ptr<WindowObject> CreateMainWindow() = 0;

 private:
  std::string name_;
};

}  // namespace quendra

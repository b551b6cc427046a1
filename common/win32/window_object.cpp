#include "common/win32/window_object.h"

#include <cstdlib>
#include <exception>
#include <system_error>
#include <utility>

namespace quendra {
namespace {

constexpr char kClassName[] = "QuendraWindowObject";

// What a hook threw, kept until the message loop has ended.
thread_local std::exception_ptr pending_failure;

[[noreturn]] void ThrowLastError(const char* what) {
  throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), what);
}

void RegisterWindowClass(WNDPROC procedure) {
  WNDCLASSEXA window_class = {sizeof window_class};
  const HINSTANCE instance = GetModuleHandleA(nullptr);
  if (GetClassInfoExA(instance, kClassName, &window_class)) return;
  window_class.lpfnWndProc = procedure;
  window_class.hInstance = instance;
  window_class.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
  window_class.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  window_class.lpszClassName = kClassName;
  if (!RegisterClassExA(&window_class)) ThrowLastError("RegisterClassEx");
}

class ScopedPaint {
 public:
  explicit ScopedPaint(HWND window) : window_(window) { BeginPaint(window, &info_); }
  ScopedPaint(const ScopedPaint&) = delete;
  ~ScopedPaint() { EndPaint(window_, &info_); }

  const PAINTSTRUCT& info() const { return info_; }

 private:
  HWND window_;
  PAINTSTRUCT info_ = {};
};

}  // namespace

WindowObject::WindowObject(WindowObject* parent, std::string_view title)
    : attributes{std::string(title), parent ? DWORD{WS_CHILD | WS_VISIBLE} : DWORD{WS_OVERLAPPEDWINDOW}},
      parent_(parent) {}

// The window's last messages must not reach hooks of a derived object that is already gone.
WindowObject::~WindowObject() {
  if (!handle_) return;
  SetWindowLongPtrA(handle_, GWLP_USERDATA, 0);
  DestroyWindow(handle_);
}

void WindowObject::Create() {
  RegisterWindowClass(Procedure);
  const HWND parent = parent_ ? parent_->handle() : nullptr;
  if (!CreateWindowExA(0, kClassName, attributes.title.c_str(), attributes.style, attributes.left,
                       attributes.top, attributes.width, attributes.height, parent, nullptr,
                       GetModuleHandleA(nullptr), this)) {
    ThrowLastError("CreateWindowEx");
  }
}

LRESULT CALLBACK WindowObject::Procedure(HWND window, UINT number, WPARAM wparam, LPARAM lparam) {
  if (number == WM_NCCREATE) {
    auto* object = static_cast<WindowObject*>(reinterpret_cast<CREATESTRUCTA*>(lparam)->lpCreateParams);
    object->handle_ = window;
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
  }
  auto* object = reinterpret_cast<WindowObject*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (!object) return DefWindowProcA(window, number, wparam, lparam);
  try {
    return object->Handle({number, wparam, lparam});
  } catch (...) {
    pending_failure = std::current_exception();
    PostQuitMessage(EXIT_FAILURE);
    return 0;
  }
}

LRESULT WindowObject::Handle(const Message& message) {
  if (message.number == WM_PAINT && paint_) {
    Paint();
    return 0;
  }
  if (const auto response = responses_.find(message.number); response != responses_.end()) {
    response->second(message);
    return 0;
  }
  if (message.number == WM_DESTROY && ends_application_) PostQuitMessage(EXIT_SUCCESS);
  if (message.number == WM_NCDESTROY) {
    SetWindowLongPtrA(handle_, GWLP_USERDATA, 0);
    const HWND window = std::exchange(handle_, nullptr);
    return DefWindowProcA(window, message.number, message.wparam, message.lparam);
  }
  return DefWindowProcA(handle_, message.number, message.wparam, message.lparam);
}

void WindowObject::Paint() {
  const ScopedPaint paint(handle_);
  paint_(paint.info().hdc, paint.info());
}

int Application::Run(int show) {
  const std::unique_ptr<WindowObject> main_window = CreateMainWindow();
  main_window->EndApplicationOnDestroy();
  main_window->Create();
  ShowWindow(main_window->handle(), show);
  UpdateWindow(main_window->handle());
  MSG message;
  BOOL got;
  while ((got = GetMessageA(&message, nullptr, 0, 0)) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  if (got < 0) ThrowLastError("GetMessage");
  if (pending_failure) std::rethrow_exception(std::exchange(pending_failure, nullptr));
  return static_cast<int>(message.wParam);
}

}  // namespace quendra

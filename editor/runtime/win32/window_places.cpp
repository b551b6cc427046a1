#include "editor/runtime/win32/window_places.h"

#include <commctrl.h>

#include "editor/runtime/win32/gui_requests.h"
#include "editor/runtime/win32/request_handlers.h"

namespace quendra::runtime {

void place_windows(std::span<const WindowPlace> places) {
  WindowPlaceBlock block;
  block.places = places;
  send_request(block);
}

LRESULT serve_place_windows(LPARAM argument) {
  const auto& block = *reinterpret_cast<const WindowPlaceBlock*>(argument);
  for (const WindowPlace& place : block.places)
    MoveWindow(place.window, place.x, place.y, place.width, place.height, TRUE);
  return 0;
}

void show_window_at(const WindowPlace& place, int show_command) {
  WindowShowBlock block;
  block.place = place;
  block.show_command = show_command;
  send_request(block);
}

LRESULT serve_show_window_at(LPARAM argument) {
  const auto& block = *reinterpret_cast<const WindowShowBlock*>(argument);
  const WindowPlace& place = block.place;
  SetWindowPos(place.window, nullptr, place.x, place.y, place.width, place.height, SWP_NOZORDER);
  ShowWindow(place.window, block.show_command);
  SetForegroundWindow(place.window);
  return 0;
}

void set_status_texts(HWND status_bar, std::span<const StatusText> parts) {
  StatusTextBlock block;
  block.status_bar = status_bar;
  block.parts = parts;
  send_request(block);
}

LRESULT serve_set_status_texts(LPARAM argument) {
  const auto& block = *reinterpret_cast<const StatusTextBlock*>(argument);
  for (const StatusText& part : block.parts)
    SendMessageA(block.status_bar, SB_SETTEXTA, static_cast<WPARAM>(part.part),
                 reinterpret_cast<LPARAM>(part.text));
  return 0;
}

void put_window_procedure(HWND window, WNDPROC procedure, WNDPROC& former) {
  WindowProcedureBlock block;
  block.window = window;
  block.procedure = procedure;
  block.former = &former;
  send_request(block);
}

LRESULT serve_put_window_procedure(LPARAM argument) {
  const auto& block = *reinterpret_cast<const WindowProcedureBlock*>(argument);
  *block.former = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(block.window, GWLP_WNDPROC));
  SetWindowLongPtrA(block.window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(block.procedure));
  return 0;
}

}  // namespace quendra::runtime

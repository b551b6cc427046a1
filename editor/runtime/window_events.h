// What the run time's window procedures make of commands, notifications and scroll bars: the event
// record they publish and how it reaches the program. The procedures apply the result; nothing here
// touches a window.
//
// Menu, accelerator and toolbar commands, clicks and close requests are posted: the program gets each
// of them, also when it is busy. Other events count only while it waits.
#pragma once

#include <cstdint>
#include <optional>

#include "editor/runtime/event_channel.h"

namespace quendra::runtime {

// Which procedure sees the message: the main window's, a resource dialog's, or a dialog window's.
enum class WindowRole { Main, ResourceDialog, DialogWindow };

enum class Delivery { None, Pulse, Post, Hold, Notify };

struct WindowEvent {
  Delivery delivery = Delivery::None;
  EventRecord record;
  std::optional<Address> focus_to;  // give this window the keyboard focus (0: no window)
  bool default_processing = false;
  bool yield = false;           // let the program thread run before going on
  bool post_char_copy = false;  // post WM_CHAR with the key and lParam 0 to the window
};

struct CommandMessage {
  WindowRole role = WindowRole::Main;
  bool dialog_style = false;  // of the main window: the style it was created with
  std::int32_t message_mode = 1;
  std::uint32_t wparam = 0;
  Address control = 0;  // 0: a menu or an accelerator
};

struct NotifyMessage {
  WindowRole role = WindowRole::Main;
  std::int32_t message_mode = 1;
  bool without_manifest = false;
  Address source = 0;
  std::int32_t code = 0;
};

// Control notification codes that the run time tells apart.
constexpr std::int32_t kNotifyClick = -2;
constexpr std::int32_t kNotifyRightClick = -5;
constexpr std::int32_t kHotItemChange = -1249;
constexpr std::int32_t kTabSelectionChanging = -552;

constexpr std::uint32_t kF1Key = 0x70;

// The events of the run time's windows. What a message records without waking the program waits in
// the pending record for the next event that does; the last message and the notification source and
// code stay from one event to the next.
class WindowEvents {
 public:
  WindowEvent command(const CommandMessage& message);
  WindowEvent notify(const NotifyMessage& message);

  // The main window's keys: a key down, then the typed character, or the copy that the window posted
  // itself (lParam 0) for a key without one.
  WindowEvent key_down(bool dialog_style, std::uint32_t virtual_key);
  WindowEvent character(std::uint32_t code, std::uint32_t lparam);
  // A child's mouse button or other event; create and destroy are none. A click is posted.
  WindowEvent parent_notify(WindowRole role, bool dialog_style, std::uint32_t wparam,
                            bool over_edit_or_scroll_bar);
  // The close box, Alt+F4 or Escape of a window that reports it: a close request.
  WindowEvent close_request(Address window);
  // Help asked for an item: the item's handle, negated, stands for the focus.
  WindowEvent help(Address item);
  WindowEvent resized();
  // The end of a scroll: reported as a click on the bar.
  WindowEvent scroll_ended(Address bar);
  // A window painted without the back buffer; the next wait returns.
  WindowEvent painted();
  // Enter in a window that reports it with WM_USER.
  WindowEvent enter_key(WindowRole role);
  // A wake without anything of its own: a timer, a mouse button, message 0xFFFF.
  WindowEvent wake();
  // A new main window starts without a key down.
  void reset_keys() { key_down_ = false; }
  // The end of a move or a drag of the border: a new size, or what was painted meanwhile.
  WindowEvent drag_ended(bool size_changed, bool painted);

  void set_last_message(const WindowMessage& message) { pending_.last_message = message; }
  const EventRecord& pending() const { return pending_; }

 private:
  WindowEvent start(Address source) const;
  // Keeps what was recorded without a wake; after a delivery the next event starts afresh.
  WindowEvent finish(WindowEvent event);

  EventRecord pending_;
  bool key_down_ = false;
};

// A scroll bar's new position for a scroll request, and whether it is drawn again.
struct ScrollStep {
  std::int32_t position;
  bool redraw;
  bool ended;  // the end of a scroll: reported to the program as a click on the bar
};

enum class ScrollRequest : std::uint32_t {
  LineUp = 0,
  LineDown = 1,
  PageUp = 2,
  PageDown = 3,
  ThumbPosition = 4,
  ThumbTrack = 5,
  Top = 6,
  Bottom = 7,
  EndScroll = 8,
};

ScrollStep scroll_step(ScrollRequest request, std::int32_t position, std::int32_t minimum,
                       std::int32_t maximum, std::int32_t thumb);

}  // namespace quendra::runtime

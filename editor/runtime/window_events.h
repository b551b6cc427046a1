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
  bool yield = false;  // let the program thread run before going on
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

// The fields that stay from one event to the next as the procedures last wrote them.
class WindowEvents {
 public:
  WindowEvent command(const CommandMessage& message);
  WindowEvent notify(const NotifyMessage& message);

  void set_last_message(const WindowMessage& message) { persistent_.last_message = message; }
  const EventRecord& persistent() const { return persistent_; }

 private:
  WindowEvent start(Address source) const;

  EventRecord persistent_;  // last message, notification source and code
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

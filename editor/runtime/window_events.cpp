#include "editor/runtime/window_events.h"

#include <cstdlib>

namespace quendra::runtime {
namespace {

constexpr std::int32_t kClicked = static_cast<std::int32_t>(EventKind::Clicked);

std::int32_t low_word(std::uint32_t value) { return static_cast<std::int16_t>(value & 0xFFFF); }
std::uint32_t high_word(std::uint32_t value) { return value >> 16; }

// The notification codes that a control sends with WM_COMMAND.
constexpr std::uint32_t kCodeSelectionChange = 1, kCodeDoubleClick = 2, kCodeSetFocus = 9,
                        kCodeKillFocus = 10;
constexpr std::uint32_t kCodeEditChange = 256, kCodeEditUpdate = 768;
constexpr std::uint32_t kCancelCommand = 2;

void from_control(WindowEvent& event, const CommandMessage& message, bool reported) {
  EventRecord& record = event.record;
  const std::uint32_t code = high_word(message.wparam);
  switch (code) {
    case 0:  // a click
      record.focus_window = record.clicked_control = message.control;
      record.event_kind = kClicked;
      event.focus_to = message.control;
      event.delivery = Delivery::Post;
      event.yield = true;
      return;
    case kCodeSelectionChange:
    case kCodeSetFocus:
    case kCodeKillFocus:
      record.focus_window = message.control;
      if (message.role != WindowRole::Main || message.dialog_style)
        record.event_kind = static_cast<std::int32_t>(EventKind::SelectionChanged);
      event.delivery = Delivery::Pulse;
      return;
    case kCodeDoubleClick:
      record.event_kind = static_cast<std::int32_t>(EventKind::ListDoubleClick);
      event.delivery = Delivery::Pulse;
      return;
    case kCodeEditChange:
    case kCodeEditUpdate: record.focus_window = message.control; [[fallthrough]];
    default:
      if (reported) event.delivery = Delivery::Pulse;
      event.default_processing = message.role != WindowRole::ResourceDialog;
  }
}

// A menu command, an accelerator or a close request.
void from_menu(WindowEvent& event, const CommandMessage& message) {
  EventRecord& record = event.record;
  // The low 8 bits make the cancel button's id, so command 258 is a cancel too, as it always was.
  const bool cancel =
      (message.wparam & 0xFF) == kCancelCommand &&
      (message.role != WindowRole::Main || (message.dialog_style && high_word(message.wparam) == 0));
  if (cancel) {
    event.focus_to = 0;
    record.event_kind = static_cast<std::int32_t>(EventKind::Close);
    record.menu_item = kCloseCommand;
  } else {
    record.menu_item = low_word(message.wparam);
  }
  event.delivery = Delivery::Post;
}

}  // namespace

WindowEvent WindowEvents::start(Address source) const {
  WindowEvent event;
  event.record = pending_;
  event.record.source = source;
  return event;
}

WindowEvent WindowEvents::finish(WindowEvent event) {
  if (event.delivery == Delivery::None) {
    pending_ = event.record;
    return event;
  }
  EventRecord next;
  next.last_message = pending_.last_message;
  next.notify_source = pending_.notify_source;
  next.notify_code = pending_.notify_code;
  pending_ = next;
  return event;
}

WindowEvent WindowEvents::key_down(bool dialog_style, std::uint32_t) {
  key_down_ = true;
  WindowEvent event = start(0);
  if (dialog_style)
    event.delivery = Delivery::Pulse;
  else
    event.post_char_copy = true;
  return finish(event);
}

WindowEvent WindowEvents::character(std::uint32_t code, std::uint32_t lparam) {
  WindowEvent event = start(0);
  if (!key_down_) {
    event.delivery = Delivery::Pulse;
  } else if (lparam != 0) {
    event.record.event_kind = static_cast<std::int32_t>(code);  // a typed character, told with the copy
  } else {
    if (code != kF1Key) event.record.event_kind = 0;  // a key without a character
    event.delivery = Delivery::Pulse;
  }
  key_down_ = false;
  return finish(event);
}

WindowEvent WindowEvents::parent_notify(WindowRole role, bool dialog_style, std::uint32_t wparam,
                                        bool over_edit_or_scroll_bar) {
  constexpr std::uint32_t kChildCreated = 1, kChildDestroyed = 2;
  constexpr std::uint32_t kLeftButton = 0x201, kRightButton = 0x204, kMiddleButton = 0x207;
  const std::uint32_t child_event = wparam & 0xFFFF;
  if (child_event == kChildCreated || child_event == kChildDestroyed) return {};
  WindowEvent event = start(0);
  event.record.parent_notify = static_cast<std::int32_t>(child_event);
  if (role == WindowRole::Main && !dialog_style && over_edit_or_scroll_bar) return finish(event);
  const bool click =
      child_event == kLeftButton || child_event == kRightButton || child_event == kMiddleButton;
  event.delivery = click ? Delivery::Post : Delivery::Pulse;
  return finish(event);
}

WindowEvent WindowEvents::close_request(Address window) {
  WindowEvent event = start(window);
  event.focus_to = window;
  event.record.event_kind = static_cast<std::int32_t>(EventKind::Close);
  event.record.menu_item = kCloseCommand;
  event.delivery = Delivery::Post;
  return finish(event);
}

WindowEvent WindowEvents::help(Address item) {
  WindowEvent event = start(0);
  event.record.focus_window = static_cast<Address>(-static_cast<std::intptr_t>(item));
  event.record.event_kind = static_cast<std::int32_t>(EventKind::Help);
  event.delivery = Delivery::Pulse;
  return finish(event);
}

WindowEvent WindowEvents::resized() {
  WindowEvent event = start(0);
  event.record.event_kind = static_cast<std::int32_t>(EventKind::Size);
  event.delivery = Delivery::Pulse;
  event.default_processing = true;
  return finish(event);
}

WindowEvent WindowEvents::scroll_ended(Address bar) {
  WindowEvent event = start(bar);
  event.record.event_kind = kClicked;
  event.focus_to = bar;
  event.delivery = Delivery::Pulse;
  return finish(event);
}

WindowEvent WindowEvents::painted() {
  WindowEvent event = start(0);
  event.delivery = Delivery::Hold;
  return finish(event);
}

WindowEvent WindowEvents::enter_key(WindowRole role) {
  WindowEvent event = start(0);
  event.record.event_kind = static_cast<std::int32_t>(EventKind::Enter);
  // In a dialog Enter acts as a button does, so it is queued like a click.
  event.delivery = role == WindowRole::Main ? Delivery::Pulse : Delivery::Post;
  return finish(event);
}

WindowEvent WindowEvents::wake() {
  WindowEvent event = start(0);
  event.delivery = Delivery::Pulse;
  return finish(event);
}

WindowEvent WindowEvents::drag_ended(bool size_changed, bool painted) {
  WindowEvent event = start(0);
  if (size_changed) {
    event.record.event_kind = static_cast<std::int32_t>(EventKind::Size);
    event.delivery = Delivery::Hold;
    event.yield = true;
  } else if (painted) {
    event.record.menu_item = 0;
    event.delivery = Delivery::Hold;
  }
  event.default_processing = true;
  return finish(event);
}

WindowEvent WindowEvents::command(const CommandMessage& message) {
  WindowEvent event = start(message.control);
  const bool reported = message.role == WindowRole::Main ? message.message_mode != 0 || !message.dialog_style
                                                         : message.message_mode != 0;
  // Toolbar buttons have negative commands: negated, they read as positive ones.
  if (reported) event.record.menu_item = -low_word(message.wparam);
  if (message.control)
    from_control(event, message, reported);
  else
    from_menu(event, message);
  return finish(event);
}

WindowEvent WindowEvents::notify(const NotifyMessage& message) {
  if (message.code == kHotItemChange) return {};
  pending_.notify_source = message.source;
  pending_.notify_code = message.code;
  WindowEvent event = start(message.source);
  const bool tab = message.code >= -552 && message.code <= -550;
  if (tab || message.code >= -10) {
    if (message.role == WindowRole::DialogWindow && message.code == kTabSelectionChanging) return event;
    if (message.code == kNotifyClick || message.code == kNotifyRightClick)
      event.record.clicked_control = message.source;
    event.record.notify_flag = 1;
    event.delivery = Delivery::Notify;
    return event;
  }
  if (message.message_mode == 2 || message.without_manifest) {
    event.record.notify_flag = 1;
    event.delivery = Delivery::Pulse;
  }
  return event;
}

ScrollStep scroll_step(ScrollRequest request, std::int32_t position, std::int32_t minimum,
                       std::int32_t maximum, std::int32_t thumb) {
  const std::int32_t page = std::abs(maximum - minimum) / 10;
  switch (request) {
    case ScrollRequest::LineUp: return {position != 0 ? position - 1 : position, true, false};
    case ScrollRequest::LineDown: return {position < maximum ? position + 1 : position, true, false};
    case ScrollRequest::PageUp: return {position - page, true, false};
    case ScrollRequest::PageDown: return {position + page, true, false};
    case ScrollRequest::ThumbPosition: return {thumb, true, false};
    case ScrollRequest::ThumbTrack: return {position, false, false};
    case ScrollRequest::Top: return {minimum, true, false};
    case ScrollRequest::Bottom: return {maximum, true, false};
    case ScrollRequest::EndScroll: return {position, true, true};
  }
  return {position, true, false};
}

}  // namespace quendra::runtime

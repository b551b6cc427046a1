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
  event.record.last_message = persistent_.last_message;
  event.record.notify_source = persistent_.notify_source;
  event.record.notify_code = persistent_.notify_code;
  event.record.source = source;
  return event;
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
  return event;
}

WindowEvent WindowEvents::notify(const NotifyMessage& message) {
  if (message.code == kHotItemChange) return {};
  persistent_.notify_source = message.source;
  persistent_.notify_code = message.code;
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

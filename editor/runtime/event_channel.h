// Events from the GUI thread's window procedures to the program thread. Each event is one record; the
// program's wait copies it whole, so a later message cannot change what the program reads until it
// waits again.
//
// What must stay true:
// - Commands (menus, accelerators, toolbar buttons), clicks and close requests are queued and come out
//   one per wait in the order they arrived: none is lost while the program is busy.
// - Other events count only while the program waits; one that comes while it is busy is dropped.
// - Control notifications wait in the queue too, at most two at a time, and only once the program has
//   waited for the first time.
// - Deciding whether the program waits and handing it the event is one step under one lock, so an
//   event cannot fall between the program's test and its wait.
// - The program's window-procedure callback runs on the GUI thread only while the program thread is
//   parked in a wait, and the program thread does not leave the wait before the callback is done.
//   Nothing ever suspends the program thread.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>

#include "editor/runtime/p_variant.h"

namespace quendra::runtime {

// The kinds of event_kind that are not a typed character's code.
enum class EventKind : std::int32_t {
  None = 0,
  SelectionChanged = 1,
  Close = 2,
  ListDoubleClick = 3,
  Size = 4,
  Help = 5,
  Enter = 13,
  Clicked = 255,
};

// The command id of a close request of the main window.
constexpr std::int32_t kCloseCommand = -2;

struct WindowMessage {
  Address window = 0;
  std::uint32_t message = 0;
  std::uint32_t wparam = 0;
  std::uint32_t lparam = 0;

  bool operator==(const WindowMessage&) const = default;
};

struct EventRecord {
  std::int32_t event_kind = 0;  // an EventKind, or the code of a typed character
  std::int32_t menu_item = 0;
  Address clicked_control = 0;
  std::int32_t notify_flag = 0;
  Address notify_source = 0;
  std::int32_t notify_code = 0;
  std::int32_t notify_position = 0;  // the text position of a margin click
  std::int32_t parent_notify = 0;
  WindowMessage last_message;
  Address focus_window = 0;  // set by a help request, which names its window itself
  Address source = 0;        // the window the event came from; destroying it discards the event

  bool operator==(const EventRecord&) const = default;
};

class EventChannel {
 public:
  // GUI thread. A command, click or close request: handed to a waiting program, otherwise queued.
  void post(const EventRecord& event);
  // Any other event: handed over only while the program waits; false when it was dropped.
  bool pulse(const EventRecord& event);
  // An event that the next wait returns even when the program is busy now (a paint, a size at the end
  // of a drag): one such event waits at a time, and a later one takes its place.
  void hold(const EventRecord& event);
  // A control notification: handed to a waiting program, otherwise queued when fewer than two are
  // waiting and the program has waited before.
  void notify(const EventRecord& event);
  // After an accelerator: true, and the keys typed after it are to be held, unless the program waits
  // with nothing handed to it (then the accelerator brought it nothing to take first). The program's
  // next wait that finds nothing queued calls the release hook.
  bool hold_keys_unless_idle();
  void set_release_hook(void (*release)());
  // A notification that stands for the state of the controls (a save point, a moved caret): handed to
  // a waiting program, otherwise it waits in the queue in one place, the latest taking the place of
  // the one before, and does not count against the two notifications.
  void notify_merged(const EventRecord& event);
  // Forgets what is queued from a window that goes away.
  void discard_from(Address window);

  // The callback gate: true, with the program thread held in its wait, when the program thread is
  // parked; then leave_callback must follow. A callback inside a running one only where allowed.
  bool enter_callback(bool nested_allowed = false);
  void leave_callback();
  // While the user moves or sizes a window: the program thread does not leave a wait, nor start one
  // that returns, before the move ends. The callback may still run.
  void begin_hold();
  void end_hold();

  // Program thread. Returns the next event: a queued one at once, otherwise the next one that comes.
  EventRecord wait();
  // Parks the program thread around a wait of its own (a pop-up menu's request), so that the
  // callback may run meanwhile; unpark waits until a running callback is done.
  void park();
  void unpark();
  // The oldest queued event without waiting, for a program that runs on the GUI thread.
  std::optional<EventRecord> take_queued();
  // Drops everything queued, after the program waited for something else (a started process).
  void discard_queued();

  bool has_waited() const;
  std::size_t queued() const;

 private:
  enum class Entry { Command, Notification, Held, Merged };
  struct Queued {
    EventRecord event;
    Entry entry{};
  };

  bool deliver_locked(const EventRecord& event);
  void replace_or_queue_locked(const EventRecord& event, Entry entry);
  EventRecord pop_locked();

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Queued> queue_;
  int queued_notifications_ = 0;
  bool has_waited_ = false;
  bool waiting_ = false;  // in wait(), ready to take an event
  bool parked_ = false;   // in wait() or between park() and unpark()
  int callbacks_ = 0;     // running callbacks
  int holds_ = 0;         // moves and sizings under way
  bool keys_held_ = false;
  void (*release_keys_)() = nullptr;
  bool delivered_ = false;
  EventRecord delivery_;
};

// The run time's one channel.
EventChannel& event_channel();

}  // namespace quendra::runtime

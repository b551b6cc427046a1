#include "editor/runtime/event_channel.h"

#include <algorithm>
#include <utility>

namespace quendra::runtime {

namespace {
constexpr int kMaxQueuedNotifications = 2;
}

bool EventChannel::deliver_locked(const EventRecord& event) {
  if (!waiting_ || delivered_) return false;
  delivery_ = event;
  delivered_ = true;
  waiting_ = false;
  changed_.notify_all();
  return true;
}

void EventChannel::post(const EventRecord& event) {
  const std::lock_guard lock(mutex_);
  if (!deliver_locked(event)) queue_.push_back({event, Entry::Command});
}

bool EventChannel::pulse(const EventRecord& event) {
  const std::lock_guard lock(mutex_);
  return deliver_locked(event);
}

void EventChannel::notify(const EventRecord& event) {
  const std::lock_guard lock(mutex_);
  if (deliver_locked(event)) return;
  if (!has_waited_ || queued_notifications_ >= kMaxQueuedNotifications) return;
  queue_.push_back({event, Entry::Notification});
  ++queued_notifications_;
}

void EventChannel::replace_or_queue_locked(const EventRecord& event, Entry entry) {
  const auto waiting = std::ranges::find(queue_, entry, &Queued::entry);
  if (waiting != queue_.end())
    waiting->event = event;
  else
    queue_.push_back({event, entry});
}

void EventChannel::hold(const EventRecord& event) {
  const std::lock_guard lock(mutex_);
  if (!deliver_locked(event)) replace_or_queue_locked(event, Entry::Held);
}

void EventChannel::notify_merged(const EventRecord& event) {
  const std::lock_guard lock(mutex_);
  if (!deliver_locked(event) && has_waited_) replace_or_queue_locked(event, Entry::Merged);
}

void EventChannel::discard_from(Address window) {
  const std::lock_guard lock(mutex_);
  std::erase_if(queue_, [&](const Queued& entry) {
    const bool drop = entry.event.source == window;
    if (drop && entry.entry == Entry::Notification) --queued_notifications_;
    return drop;
  });
}

bool EventChannel::enter_callback(bool nested_allowed) {
  const std::lock_guard lock(mutex_);
  if (!parked_ || (callbacks_ > 0 && !nested_allowed)) return false;
  ++callbacks_;
  return true;
}

void EventChannel::leave_callback() {
  const std::lock_guard lock(mutex_);
  if (callbacks_ > 0) --callbacks_;
  changed_.notify_all();
}

EventRecord EventChannel::pop_locked() {
  const Queued next = queue_.front();
  queue_.pop_front();
  if (next.entry == Entry::Notification) --queued_notifications_;
  return next.event;
}

std::optional<EventRecord> EventChannel::take_queued() {
  const std::lock_guard lock(mutex_);
  has_waited_ = true;
  if (queue_.empty()) return std::nullopt;
  return pop_locked();
}

bool EventChannel::hold_keys_unless_idle() {
  const std::lock_guard lock(mutex_);
  if (waiting_ && !delivered_) return false;
  keys_held_ = true;
  return true;
}

void EventChannel::set_release_hook(void (*release)()) {
  const std::lock_guard lock(mutex_);
  release_keys_ = release;
}

void EventChannel::begin_hold() {
  const std::lock_guard lock(mutex_);
  ++holds_;
}

void EventChannel::end_hold() {
  const std::lock_guard lock(mutex_);
  if (holds_ > 0) --holds_;
  changed_.notify_all();
}

EventRecord EventChannel::wait() {
  std::unique_lock lock(mutex_);
  has_waited_ = true;
  parked_ = true;
  if (!queue_.empty()) {
    delivery_ = pop_locked();
    delivered_ = true;
  } else {
    waiting_ = true;
    delivered_ = false;
    if (std::exchange(keys_held_, false) && release_keys_) release_keys_();
  }
  changed_.wait(lock, [&] { return delivered_ && callbacks_ == 0 && holds_ == 0; });
  parked_ = false;
  delivered_ = false;
  return delivery_;
}

void EventChannel::park() {
  const std::lock_guard lock(mutex_);
  parked_ = true;
}

void EventChannel::unpark() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return callbacks_ == 0 && holds_ == 0; });
  parked_ = false;
}

void EventChannel::discard_queued() {
  const std::lock_guard lock(mutex_);
  queue_.clear();
  queued_notifications_ = 0;
}

bool EventChannel::has_waited() const {
  const std::lock_guard lock(mutex_);
  return has_waited_;
}

std::size_t EventChannel::queued() const {
  const std::lock_guard lock(mutex_);
  return queue_.size();
}

EventChannel& event_channel() {
  static EventChannel channel;
  return channel;
}

}  // namespace quendra::runtime

#include "editor/runtime/event_channel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace quendra::runtime {
namespace {

EventRecord command(std::int32_t id, Address source = 1) {
  EventRecord event;
  event.menu_item = id;
  event.source = source;
  return event;
}

EventRecord notification(std::int32_t code, Address source = 1) {
  EventRecord event;
  event.notify_flag = 1;
  event.notify_code = code;
  event.notify_source = source;
  event.source = source;
  return event;
}

EventRecord sized() {
  EventRecord event;
  event.event_kind = static_cast<std::int32_t>(EventKind::Size);
  return event;
}

// Spins until the program thread is parked in its wait: the callback gate then opens.
void until_parked(EventChannel& channel) {
  while (!channel.enter_callback()) std::this_thread::yield();
  channel.leave_callback();
}

TEST(EventChannel, CommandsWhileTheProgramIsBusyComeOutInOrder) {
  EventChannel channel;
  channel.post(command(1));
  channel.post(command(2));
  EXPECT_FALSE(channel.pulse(sized()));  // nobody waits: dropped
  channel.post(command(3));
  EXPECT_EQ(channel.wait().menu_item, 1);
  EXPECT_EQ(channel.wait().menu_item, 2);
  EXPECT_EQ(channel.wait().menu_item, 3);
  EXPECT_EQ(channel.queued(), 0u);
}

TEST(EventChannel, TakingWithoutWaiting) {
  EventChannel channel;
  EXPECT_FALSE(channel.take_queued());
  EXPECT_TRUE(channel.has_waited());
  channel.post(command(4));
  EXPECT_EQ(channel.take_queued()->menu_item, 4);
  EXPECT_FALSE(channel.take_queued());
}

TEST(EventChannel, OneHeldEventWaitsAndTheLatestCounts) {
  EventChannel channel;
  EventRecord first = sized();
  first.notify_code = 1;
  EventRecord second = sized();
  second.notify_code = 2;
  channel.hold(first);
  channel.post(command(3));
  channel.hold(second);
  EXPECT_EQ(channel.queued(), 2u);
  EXPECT_EQ(channel.wait().notify_code, 2);  // in the place of the first
  EXPECT_EQ(channel.wait().menu_item, 3);
}

TEST(EventChannel, ThePulseOfAWaitingProgramArrives) {
  EventChannel channel;
  std::thread gui([&] {
    until_parked(channel);
    while (!channel.pulse(sized())) std::this_thread::yield();
  });
  EXPECT_EQ(channel.wait().event_kind, static_cast<std::int32_t>(EventKind::Size));
  gui.join();
}

TEST(EventChannel, AtMostTwoNotificationsWaitAndNoneBeforeTheFirstWait) {
  EventChannel channel;
  channel.notify(notification(-2));
  EXPECT_EQ(channel.queued(), 0u);
  channel.post(command(7));
  EXPECT_EQ(channel.wait().menu_item, 7);
  channel.notify(notification(-2));
  channel.post(command(8));
  channel.notify(notification(-5));
  channel.notify(notification(-16));  // a third: dropped
  EXPECT_EQ(channel.queued(), 3u);
  EXPECT_EQ(channel.wait().notify_code, -2);
  EXPECT_EQ(channel.wait().menu_item, 8);
  const EventRecord last = channel.wait();
  EXPECT_EQ(last.notify_code, -5);
  EXPECT_EQ(last.notify_flag, 1);
  EXPECT_EQ(channel.queued(), 0u);
}

// Save points and caret moves wait in one place, the latest counting, beside the two notifications.
TEST(EventChannel, MergedNotificationsKeepOnePlace) {
  EventChannel channel;
  channel.notify_merged(notification(2002));
  EXPECT_EQ(channel.queued(), 0u);  // none before the first wait
  channel.post(command(1));
  channel.wait();
  channel.notify_merged(notification(2002));
  channel.notify(notification(-2));
  channel.notify_merged(notification(2007));
  channel.notify(notification(-5));
  EXPECT_EQ(channel.queued(), 3u);
  EXPECT_EQ(channel.wait().notify_code, 2007);
  EXPECT_EQ(channel.wait().notify_code, -2);
  EXPECT_EQ(channel.wait().notify_code, -5);
}

TEST(EventChannel, DestroyingAWindowDiscardsItsEvents) {
  EventChannel channel;
  channel.post(command(kCloseCommand, 10));  // Escape in a dialog
  channel.post(command(kCloseCommand, 10));  // a second Escape before the dialog is gone
  channel.post(command(5, 20));
  channel.discard_from(10);
  EXPECT_EQ(channel.wait().menu_item, 5);
  channel.post(command(6));
  channel.discard_queued();
  EXPECT_EQ(channel.queued(), 0u);
}

TEST(EventChannel, TheRecordIsCopiedWhole) {
  EventChannel channel;
  EventRecord event = notification(2010, 33);
  event.notify_position = 1234;
  event.last_message = {33, 0x4E, 7, 8};
  channel.post(event);
  EXPECT_EQ(channel.wait(), event);
}

TEST(EventChannel, TheCallbackRunsOnlyWhileTheProgramIsParked) {
  EventChannel channel;
  EXPECT_FALSE(channel.enter_callback());  // the program runs
  std::atomic<bool> returned{false};
  std::thread program([&] {
    EXPECT_EQ(channel.wait().menu_item, 9);
    returned = true;
  });
  while (!channel.enter_callback()) std::this_thread::yield();
  EXPECT_FALSE(channel.enter_callback());     // one callback at a time
  ASSERT_TRUE(channel.enter_callback(true));  // unless the program allows nesting
  channel.leave_callback();
  channel.post(command(9));
  for (int i = 0; i < 1000; ++i) std::this_thread::yield();
  EXPECT_FALSE(returned);  // held in its wait until the callback is done
  channel.leave_callback();
  program.join();
  EXPECT_TRUE(returned);
  EXPECT_FALSE(channel.enter_callback());
}

TEST(EventChannel, AParkedPopUpWaitLetsTheCallbackFinishFirst) {
  EventChannel channel;
  channel.park();
  ASSERT_TRUE(channel.enter_callback());
  std::atomic<bool> unparked{false};
  std::thread program([&] {
    channel.unpark();
    unparked = true;
  });
  for (int i = 0; i < 1000; ++i) std::this_thread::yield();
  EXPECT_FALSE(unparked);
  channel.leave_callback();
  program.join();
  EXPECT_FALSE(channel.enter_callback());
}

// A flood of commands, pulses and callbacks while the program alternates between work and waits:
// every command arrives, in order, and nothing hangs.
TEST(EventChannel, AFloodOfCommandsLosesNothing) {
  constexpr int kCommands = 10000;
  EventChannel channel;
  std::thread gui([&] {
    for (int id = 1; id <= kCommands; ++id) {
      channel.post(command(id));
      if (id % 7 == 0) channel.pulse(sized());
      if (id % 13 == 0 && channel.enter_callback()) {
        channel.post(command(-id));  // posted from inside the callback
        channel.leave_callback();
      }
    }
  });
  int expected = 1;
  std::vector<int> from_callbacks;
  std::uint64_t work = 0;
  while (expected <= kCommands) {
    const EventRecord event = channel.wait();
    if (event.menu_item > 0) {
      ASSERT_EQ(event.menu_item, expected);
      ++expected;
    } else if (event.menu_item < 0) {
      from_callbacks.push_back(-event.menu_item);
    }
    for (int i = 0; i < expected % 50; ++i)
      work += static_cast<std::uint64_t>(i) * expected;  // busy now and then
  }
  gui.join();
  while (channel.queued() > 0) from_callbacks.push_back(-channel.wait().menu_item);
  EXPECT_TRUE(std::is_sorted(from_callbacks.begin(), from_callbacks.end()));
  EXPECT_GT(work + 1, 0u);
}

}  // namespace
}  // namespace quendra::runtime

#include "editor/runtime/window_events.h"

#include <gtest/gtest.h>

namespace quendra::runtime {
namespace {

constexpr Address kButton = 0x1234;
constexpr Address kList = 0x2345;

std::uint32_t words(std::uint32_t high, std::uint32_t low) { return high << 16 | (low & 0xFFFF); }

CommandMessage menu(std::uint32_t wparam, WindowRole role = WindowRole::Main, bool dialog_style = false) {
  return {role, dialog_style, 1, wparam, 0};
}

TEST(WindowEvents, MenuCommandsArePosted) {
  WindowEvents events;
  const WindowEvent chosen = events.command(menu(105));
  EXPECT_EQ(chosen.delivery, Delivery::Post);
  EXPECT_EQ(chosen.record.menu_item, 105);
  EXPECT_EQ(events.command(menu(words(1, 40001))).record.menu_item, static_cast<std::int16_t>(40001));
}

TEST(WindowEvents, CancelIsACloseRequestAndSoIs258) {
  WindowEvents events;
  for (const std::uint32_t id : {2u, 258u}) {
    const WindowEvent close = events.command(menu(id, WindowRole::Main, true));
    EXPECT_EQ(close.record.event_kind, static_cast<std::int32_t>(EventKind::Close)) << id;
    EXPECT_EQ(close.record.menu_item, kCloseCommand) << id;
    EXPECT_EQ(close.focus_to, Address{0}) << id;
    EXPECT_EQ(close.delivery, Delivery::Post) << id;
  }
  // Without the dialog style the main window takes 2 as an ordinary command.
  EXPECT_EQ(events.command(menu(2)).record.menu_item, 2);
  EXPECT_EQ(events.command(menu(258, WindowRole::ResourceDialog)).record.menu_item, kCloseCommand);
}

TEST(WindowEvents, AClickIsPostedWithTheControl) {
  WindowEvents events;
  const WindowEvent click = events.command({WindowRole::ResourceDialog, false, 1, words(0, 300), kButton});
  EXPECT_EQ(click.delivery, Delivery::Post);
  EXPECT_EQ(click.record.clicked_control, kButton);
  EXPECT_EQ(click.record.event_kind, static_cast<std::int32_t>(EventKind::Clicked));
  EXPECT_EQ(click.record.menu_item, -300);
  EXPECT_EQ(click.focus_to, kButton);
  EXPECT_EQ(click.record.source, kButton);
}

TEST(WindowEvents, ToolbarCommandsReadPositive) {
  WindowEvents events;
  const WindowEvent button =
      events.command({WindowRole::Main, false, 1, words(0, static_cast<std::uint16_t>(-7)), kButton});
  EXPECT_EQ(button.record.menu_item, 7);
}

TEST(WindowEvents, SelectionChangesArePulses) {
  WindowEvents events;
  const WindowEvent main = events.command({WindowRole::Main, false, 1, words(1, 400), kList});
  EXPECT_EQ(main.delivery, Delivery::Pulse);
  EXPECT_EQ(main.record.event_kind, 0);  // the main window reports the kind only in dialog style
  EXPECT_EQ(main.record.focus_window, kList);
  const WindowEvent dialog = events.command({WindowRole::DialogWindow, false, 1, words(1, 400), kList});
  EXPECT_EQ(dialog.record.event_kind, static_cast<std::int32_t>(EventKind::SelectionChanged));
  const WindowEvent twice = events.command({WindowRole::DialogWindow, false, 1, words(2, 400), kList});
  EXPECT_EQ(twice.record.event_kind, static_cast<std::int32_t>(EventKind::ListDoubleClick));
  // Other codes wake only when reported, and go on to the default processing except in a dialog.
  const WindowEvent quiet = events.command({WindowRole::Main, true, 0, words(0x300, 400), kList});
  EXPECT_EQ(quiet.delivery, Delivery::None);
  EXPECT_TRUE(quiet.default_processing);
  EXPECT_FALSE(events.command({WindowRole::ResourceDialog, false, 1, words(5, 1), kList}).default_processing);
}

TEST(WindowEvents, Notifications) {
  WindowEvents events;
  EXPECT_EQ(events.notify({WindowRole::Main, 1, false, kList, kHotItemChange}).delivery, Delivery::None);
  const WindowEvent click = events.notify({WindowRole::Main, 1, false, kList, kNotifyClick});
  EXPECT_EQ(click.delivery, Delivery::Notify);
  EXPECT_EQ(click.record.clicked_control, kList);
  EXPECT_EQ(click.record.notify_flag, 1);
  EXPECT_EQ(click.record.notify_code, kNotifyClick);
  EXPECT_EQ(events.notify({WindowRole::Main, 1, false, kList, -551}).delivery, Delivery::Notify);
  EXPECT_EQ(events.notify({WindowRole::DialogWindow, 1, false, kList, kTabSelectionChanging}).delivery,
            Delivery::None);
  // Only recorded: the code stays for the next event, without a flag and without a wake.
  const WindowEvent recorded = events.notify({WindowRole::Main, 1, false, kList, -12});
  EXPECT_EQ(recorded.delivery, Delivery::None);
  EXPECT_EQ(recorded.record.notify_flag, 0);
  EXPECT_EQ(events.command(menu(9)).record.notify_code, -12);
  EXPECT_EQ(events.notify({WindowRole::Main, 2, false, kList, -12}).delivery, Delivery::Pulse);
  EXPECT_EQ(events.notify({WindowRole::Main, 1, true, kList, -12}).delivery, Delivery::Pulse);
}

TEST(WindowEvents, ATypedCharacterIsToldWithTheCopyOfItsKey) {
  WindowEvents events;
  EXPECT_TRUE(events.key_down(false, 'A').post_char_copy);
  const WindowEvent typed = events.character('a', 0x1E0001);
  EXPECT_EQ(typed.delivery, Delivery::None);
  const WindowEvent copy = events.character('A', 0);  // the flag is clear now: it only wakes
  EXPECT_EQ(copy.delivery, Delivery::Pulse);
  EXPECT_EQ(copy.record.event_kind, 'a');
  // A key without a character: its copy arrives with the flag still set.
  events.key_down(false, 0x25);
  const WindowEvent arrow = events.character(0x25, 0);
  EXPECT_EQ(arrow.delivery, Delivery::Pulse);
  EXPECT_EQ(arrow.record.event_kind, 0);
  EXPECT_EQ(events.key_down(true, 'A').delivery, Delivery::Pulse);  // dialog style wakes at once
}

TEST(WindowEvents, AfterAWakeTheNextEventStartsAfresh) {
  WindowEvents events;
  events.command(menu(5));
  EXPECT_EQ(events.resized().record.menu_item, 0);
}

TEST(WindowEvents, ChildClicksArePostedAndOtherChildEventsPulse) {
  WindowEvents events;
  const WindowEvent click = events.parent_notify(WindowRole::ResourceDialog, false, 0x201, false);
  EXPECT_EQ(click.delivery, Delivery::Post);
  EXPECT_EQ(click.record.parent_notify, 0x201);
  EXPECT_EQ(events.parent_notify(WindowRole::Main, false, 0x20B, false).delivery, Delivery::Pulse);
  EXPECT_EQ(events.parent_notify(WindowRole::Main, false, 0x201, true).delivery,
            Delivery::None);  // an edit field
  EXPECT_EQ(events.parent_notify(WindowRole::Main, true, 0x201, true).delivery, Delivery::Post);
  EXPECT_EQ(events.parent_notify(WindowRole::Main, false, 1, false).delivery, Delivery::None);
}

TEST(WindowEvents, CloseHelpSizeAndDrags) {
  WindowEvents events;
  const WindowEvent close = events.close_request(kButton);
  EXPECT_EQ(close.delivery, Delivery::Post);
  EXPECT_EQ(close.record.menu_item, kCloseCommand);
  EXPECT_EQ(close.record.event_kind, static_cast<std::int32_t>(EventKind::Close));
  EXPECT_EQ(close.record.source, kButton);
  const WindowEvent help = events.help(kList);
  EXPECT_EQ(help.record.focus_window, static_cast<Address>(-static_cast<std::intptr_t>(kList)));
  EXPECT_EQ(help.record.event_kind, static_cast<std::int32_t>(EventKind::Help));
  EXPECT_EQ(events.resized().record.event_kind, static_cast<std::int32_t>(EventKind::Size));
  const WindowEvent sized = events.drag_ended(true, false);
  EXPECT_EQ(sized.delivery, Delivery::Hold);
  EXPECT_EQ(sized.record.event_kind, static_cast<std::int32_t>(EventKind::Size));
  EXPECT_EQ(events.drag_ended(false, true).delivery, Delivery::Hold);
  EXPECT_EQ(events.drag_ended(false, false).delivery, Delivery::None);
}

TEST(WindowEvents, ScrollSteps) {
  EXPECT_EQ(scroll_step(ScrollRequest::LineUp, 0, 0, 100, 0).position, 0);
  EXPECT_EQ(scroll_step(ScrollRequest::LineUp, 5, 0, 100, 0).position, 4);
  EXPECT_EQ(scroll_step(ScrollRequest::LineDown, 100, 0, 100, 0).position, 100);
  EXPECT_EQ(scroll_step(ScrollRequest::PageDown, 20, 0, 100, 0).position, 30);
  EXPECT_EQ(scroll_step(ScrollRequest::PageUp, 20, 100, 0, 0).position, 10);
  EXPECT_EQ(scroll_step(ScrollRequest::ThumbPosition, 20, 0, 100, 77).position, 77);
  EXPECT_FALSE(scroll_step(ScrollRequest::ThumbTrack, 20, 0, 100, 77).redraw);
  EXPECT_EQ(scroll_step(ScrollRequest::Top, 20, 3, 100, 0).position, 3);
  EXPECT_EQ(scroll_step(ScrollRequest::Bottom, 20, 3, 100, 0).position, 100);
  EXPECT_TRUE(scroll_step(ScrollRequest::EndScroll, 20, 0, 100, 0).ended);
}

}  // namespace
}  // namespace quendra::runtime

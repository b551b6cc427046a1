// The run time's own windows on the real two threads: what their procedures report to the program.
#include "editor/runtime/win32/window_procedures.h"

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "editor/runtime/win32/events.h"
#include "editor/runtime/win32/gui_requests.h"
#include "editor/runtime/win32/gui_thread.h"
#include "editor/runtime/win32/list_controls.h"
#include "editor/runtime/win32/window_module.h"

namespace quendra::runtime {
namespace {

// What a program saw, checked on the test's side after the run.
struct Seen {
  std::int32_t event_kind = 0;
  std::int32_t menu_item = 0;
  bool window_stays = false;
  bool clicked = false;
};

Seen seen[4];

void take(Seen& into) {
  const EventState& state = wait_input();
  into.event_kind = state.event.event_kind;
  into.menu_item = state.event.menu_item;
}

// A dialog-style main window reports its close box, a command 258 and a toolbar's negative command.
void DialogStyleMainWindow() {
  set_window_style(kStyleSystemMenu | kStyleDialog);
  place_main_window(320, 200, 0, 0);
  const HWND main = gui_state().main_window;
  const HWND button = create_control("BUTTON", "OK", WS_CHILD | WS_VISIBLE, 5, 5, 60, 20, main, 40,
                                     GetModuleHandleA(nullptr), 0);
  PostMessageA(main, WM_CLOSE, 0, 0);
  take(seen[0]);
  seen[0].window_stays = IsWindow(main) != FALSE;
  PostMessageA(main, WM_COMMAND, 258, 0);
  take(seen[1]);
  PostMessageA(main, WM_COMMAND, static_cast<WORD>(-7), reinterpret_cast<LPARAM>(button) + 0);
  take(seen[2]);
  SendMessageA(button, BM_CLICK, 0, 0);
  take(seen[3]);
  seen[3].clicked = is_clicked(button);
  end_program(0);
}

TEST(WindowProcedures, TheDialogStyleMainWindowReportsCloseCancelAndClicks) {
  ASSERT_EQ(run_runtime(GetModuleHandleA(nullptr), DialogStyleMainWindow), 0);
  EXPECT_EQ(seen[0].event_kind, 2);
  EXPECT_EQ(seen[0].menu_item, -2);
  EXPECT_TRUE(seen[0].window_stays);
  EXPECT_EQ(seen[1].event_kind, 2);  // command 258 counts as cancel, as it always did
  EXPECT_EQ(seen[1].menu_item, -2);
  EXPECT_EQ(seen[2].menu_item, 7);  // a control's command is negated
  EXPECT_EQ(seen[3].event_kind, 255);
  EXPECT_TRUE(seen[3].clicked);
}

// The commands of a dialog that goes away go with it: a second Escape does not reach the program.
bool only_the_later_command = false;

void DiscardsADialogsCommands() {
  place_main_window(320, 200, 0, 0);
  DialogCreateBlock block;
  block.title = "Probe";
  block.parent = gui_state().main_window;
  block.width = 200;
  block.height = 100;
  send_request(block);
  SendMessageA(block.result, WM_COMMAND, IDCANCEL, 0);
  SendMessageA(block.result, WM_COMMAND, IDCANCEL, 0);
  destroy_window(block.result);
  PostMessageA(gui_state().main_window, WM_COMMAND, 5, 0);
  wait_input();
  only_the_later_command = is_menu_item(5);
  end_program(0);
}

TEST(WindowProcedures, ADestroyedDialogTakesItsQueuedCommandsWithIt) {
  ASSERT_EQ(run_runtime(GetModuleHandleA(nullptr), DiscardsADialogsCommands), 0);
  EXPECT_TRUE(only_the_later_command);
}

// Keys typed after an accelerator wait until the program has taken its command.
constexpr WORD kSaveCommand = 100;
std::string text_at_command[3];

std::string text_of(HWND window) {
  char text[64] = {};
  SendMessageA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
  return text;
}

void HoldsKeysAfterAnAccelerator() {
  place_main_window(320, 200, 0, 0);
  const HWND edit = create_control("EDIT", "", WS_CHILD | WS_VISIBLE, 5, 5, 200, 20, gui_state().main_window,
                                   41, GetModuleHandleA(nullptr), 0);
  AcceleratorBlock accelerator;
  accelerator.command = kSaveCommand;
  accelerator.key = VK_F2;
  post_request(accelerator);
  for (const char c : std::string("a\x71"
                                  "b\x71"
                                  "c")) {
    if (c == '\x71')
      PostMessageA(edit, WM_KEYDOWN, VK_F2, 0);
    else
      PostMessageA(edit, WM_CHAR, static_cast<WPARAM>(c), 1);
  }
  for (std::string& text : text_at_command) text.clear();
  // The edit's own notices wake the program too; only the commands count here.
  for (int commands = 0; commands < 2;) {
    wait_input();
    if (is_menu_item(kSaveCommand)) text_at_command[commands++] = text_of(edit);
  }
  // The last key comes once the program waits again.
  std::thread watcher([edit] {
    while (text_of(edit) != "abc") Sleep(1);
    PostMessageA(gui_state().main_window, WM_COMMAND, 300, 0);
  });
  do wait_input();
  while (!is_menu_item(300));
  watcher.join();
  text_at_command[2] = text_of(edit);
  end_program(0);
}

TEST(WindowProcedures, KeysAfterAnAcceleratorWaitForTheProgram) {
  ASSERT_EQ(run_runtime(GetModuleHandleA(nullptr), HoldsKeysAfterAnAccelerator), 0);
  EXPECT_EQ(text_at_command[0], "a");
  EXPECT_EQ(text_at_command[1], "ab");
  EXPECT_EQ(text_at_command[2], "abc");
}

// A held key keeps the Ctrl of its moment: Ctrl+S after the accelerator is the save command once it is
// released, although Ctrl is up by then, and no "s" goes into the text.
constexpr WORD kChordCommand = 101;
bool chord_was_command = false;
std::string text_after_chord;

// Sets Ctrl on the GUI thread, between the key messages posted there, as the keyboard does.
class SetControlKey final : public OwnedRequest {
 public:
  explicit SetControlKey(bool down) : down_(down) {}
  void serve() override {
    BYTE state[256] = {};
    GetKeyboardState(state);
    state[VK_CONTROL] = down_ ? 0x80 : 0;
    state[VK_LCONTROL] = state[VK_CONTROL];
    SetKeyboardState(state);
  }

 private:
  bool down_;
};

void HeldChordKeepsItsControlKey() {
  place_main_window(320, 200, 0, 0);
  const HWND edit = create_control("EDIT", "", WS_CHILD | WS_VISIBLE, 5, 5, 200, 20, gui_state().main_window,
                                   41, GetModuleHandleA(nullptr), 0);
  AcceleratorBlock first;
  first.command = kSaveCommand;
  first.key = VK_F2;
  post_request(first);
  AcceleratorBlock chord;
  chord.command = kChordCommand;
  chord.key = 'S';
  chord.modifiers = 2;
  post_request(chord);
  PostMessageA(edit, WM_KEYDOWN, VK_F2, 0);
  post_owned_request(std::make_unique<SetControlKey>(true));
  PostMessageA(edit, WM_KEYDOWN, 'S', 0x001F0001);
  post_owned_request(std::make_unique<SetControlKey>(false));
  PostMessageA(edit, WM_KEYUP, 'S', static_cast<LPARAM>(0xC01F0001));
  do wait_input();
  while (!is_menu_item(kSaveCommand));
  // Waiting again releases the chord; a command 300 ends the wait should the chord make none.
  std::thread watcher([] {
    Sleep(500);
    PostMessageA(gui_state().main_window, WM_COMMAND, 300, 0);
  });
  do wait_input();
  while (!is_menu_item(kChordCommand) && !is_menu_item(300));
  chord_was_command = is_menu_item(kChordCommand);
  watcher.join();
  text_after_chord = text_of(edit);
  end_program(0);
}

TEST(WindowProcedures, AHeldChordIsHandledWithTheModifiersOfItsMoment) {
  ASSERT_EQ(run_runtime(GetModuleHandleA(nullptr), HeldChordKeepsItsControlKey), 0);
  EXPECT_TRUE(chord_was_command);
  EXPECT_EQ(text_after_chord, "");
}

// Without the dialog style the close box ends the process at once with code 0, busy program or not.
void ClosedWhileBusy() {
  place_main_window(320, 200, 0, 0);
  PostMessageA(gui_state().main_window, WM_CLOSE, 0, 0);
  for (;;) Sleep(1);
}

TEST(WindowProceduresDeathTest, ClosingTheMainWindowEndsTheProcessWithZero) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(run_runtime(GetModuleHandleA(nullptr), ClosedWhileBusy), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace quendra::runtime

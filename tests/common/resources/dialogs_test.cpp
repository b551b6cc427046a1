// The dialog templates, created for real: captions, fonts, sizes, and every control with its id, class,
// styles and text as the programs read it (code page 1252), and with room for that text.
#include <windows.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "common/resources/resource_ids.h"
#include "common/text/ansi_literal.h"
#include "common/win32/handles.h"

namespace quendra::resources {
namespace {

struct Control {
  int id;
  const char* window_class;
  const char* text;
  LONG style;         // bits that must be set
  LONG absent_style;  // bits that must be clear
};

struct Dialog {
  const char* name;
  const char* caption;
  const char* font;  // nullptr: the system font
  int points;
  SIZE units;  // in dialog units; {0, 0}: any size
  std::vector<Control> controls;
};

constexpr LONG kFieldStyle = ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN;
constexpr LONG kListStyle = LBS_NOTIFY | WS_VSCROLL | WS_HSCROLL;

std::vector<Control> EditBoxControls() {
  return {{kField, "Edit", "", kFieldStyle | WS_VSCROLL | WS_HSCROLL, 0},
          {IDOK, "Button", "&OK", 0, 0},
          {kCopy, "Button", "kopieren", 0, 0},
          {kCut, "Button", "ausschneiden", 0, 0},
          {kPaste, "Button", "einfügen"_ansi, 0, 0},
          {IDCANCEL, "Button", "&Abbruch", 0, 0}};
}

std::vector<Control> ListBoxControls(bool sorted) {
  return {{kField, "ListBox", "", kListStyle | (sorted ? LBS_SORT : 0), sorted ? 0 : LBS_SORT},
          {IDOK, "Button", "&OK", 0, 0},
          {IDCANCEL, "Button", "&Abbruch", 0, 0}};
}

std::vector<Dialog> Dialogs() {
  constexpr SIZE kWide{296, 158}, kNarrow{99, 121};
  return {
      {kInputDialog,
       "",
       "Helv",
       8,
       {0, 0},
       {{kPrompt, "Static", "", 0, 0},
        {kField, "Edit", "", ES_AUTOHSCROLL, ES_MULTILINE},
        {IDOK, "Button", "&OK", BS_DEFPUSHBUTTON, 0},
        {IDCANCEL, "Button", "&Abbruch", 0, BS_DEFPUSHBUTTON}}},
      {kEditBoxDialog, "Edit-Box", nullptr, 0, {0, 0}, EditBoxControls()},
      {kEditBoxFixedDialog, "Edit-Box", "Courier New", 10, {0, 0}, EditBoxControls()},
      {kListBoxDialogs[0], "Show-Box", nullptr, 0, kWide, ListBoxControls(false)},
      {kListBoxDialogs[1], "LISTBOX4", "Courier New", 10, kWide, ListBoxControls(false)},
      {kListBoxDialogs[2], "LISTBOX3", nullptr, 0, kWide, ListBoxControls(true)},
      {kListBoxDialogs[3], "LISTBOX4", "Courier New", 10, kWide, ListBoxControls(true)},
      {kListBoxDialogs[4], "List-Box", nullptr, 0, kNarrow, ListBoxControls(false)},
      {kListBoxDialogs[5], "List-Box", "Courier New", 10, kNarrow, ListBoxControls(false)},
      {kListBoxDialogs[6], "List-Box", nullptr, 0, kNarrow, ListBoxControls(true)},
      {kListBoxDialogs[7], "List-Box", "Courier New", 10, kNarrow, ListBoxControls(true)},
      {kEmptyDialog, "", nullptr, 0, {0, 0}, {}},
  };
}

void PrintTo(const Dialog& dialog, std::ostream* out) { *out << dialog.name; }

// A list shows its scroll bars only when it needs them: give it entries too many and too wide.
void FillList(HWND list) {
  for (int entry = 0; entry < 50; ++entry)
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Eintrag"));
  SendMessageA(list, LB_SETHORIZONTALEXTENT, 4000, 0);
}

INT_PTR CALLBACK IgnoreMessages(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

using OwnedWindow = Owner<HWND, DestroyWindow>;

OwnedWindow Create(const char* name) {
  return OwnedWindow(CreateDialogParamA(GetModuleHandleA(nullptr), name, nullptr, IgnoreMessages, 0));
}

std::string Text(HWND window) {
  std::string text(GetWindowTextLengthA(window) + 1, '\0');
  text.resize(GetWindowTextA(window, text.data(), static_cast<int>(text.size())));
  return text;
}

std::string ClassName(HWND window) {
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

std::vector<HWND> Children(HWND dialog) {
  std::vector<HWND> children;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    children.push_back(child);
  return children;
}

// The width that a button needs for its text in its own font, as it draws it (without the "&").
int TextWidth(HWND control) {
  std::string text = Text(control);
  std::erase(text, '&');
  ScopedDC dc(control);
  auto font = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
  ScopedSelect select(dc.get(), font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
  SIZE extent{};
  GetTextExtentPoint32A(dc.get(), text.c_str(), static_cast<int>(text.size()), &extent);
  return extent.cx;
}

class DialogTemplate : public testing::TestWithParam<Dialog> {};

TEST_P(DialogTemplate, HasItsCaptionFontAndSize) {
  const Dialog& expected = GetParam();
  OwnedWindow dialog = Create(expected.name);
  ASSERT_TRUE(dialog) << GetLastError();
  EXPECT_EQ(ClassName(dialog.get()), "#32770");
  EXPECT_EQ(Text(dialog.get()), expected.caption);

  const LONG style = GetWindowLongA(dialog.get(), GWL_STYLE);
  EXPECT_EQ(style & (WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE), WS_POPUP | WS_CAPTION | WS_SYSMENU);

  auto font = reinterpret_cast<HFONT>(SendMessageA(dialog.get(), WM_GETFONT, 0, 0));
  if (expected.font) {
    LOGFONTA face{};
    ASSERT_TRUE(font && GetObjectA(font, sizeof face, &face));
    EXPECT_STREQ(face.lfFaceName, expected.font);
    ScopedDC screen(nullptr);
    EXPECT_EQ(MulDiv(std::abs(face.lfHeight), 72, GetDeviceCaps(screen.get(), LOGPIXELSY)), expected.points);
  } else {
    EXPECT_EQ(font, nullptr) << "a template with the system font has no FONT statement";
  }

  if (expected.units.cx) {
    RECT units{0, 0, expected.units.cx, expected.units.cy}, client{};
    MapDialogRect(dialog.get(), &units);
    GetClientRect(dialog.get(), &client);
    EXPECT_EQ(client.right, units.right);
    EXPECT_EQ(client.bottom, units.bottom);
  }
}

TEST_P(DialogTemplate, HoldsItsControlsAndNothingElse) {
  const Dialog& expected = GetParam();
  OwnedWindow dialog = Create(expected.name);
  ASSERT_TRUE(dialog);
  EXPECT_EQ(Children(dialog.get()).size(), expected.controls.size());
  RECT client{};
  GetClientRect(dialog.get(), &client);

  for (const Control& control : expected.controls) {
    SCOPED_TRACE(control.id);
    HWND window = GetDlgItem(dialog.get(), control.id);
    ASSERT_TRUE(window);
    EXPECT_EQ(ClassName(window), control.window_class);
    EXPECT_EQ(Text(window), control.text);
    if (control.window_class == std::string("ListBox")) FillList(window);
    const LONG style = GetWindowLongA(window, GWL_STYLE);
    EXPECT_EQ(style & (control.style | WS_VISIBLE), control.style | WS_VISIBLE);
    EXPECT_EQ(style & control.absent_style, 0);

    RECT place{};
    GetWindowRect(window, &place);
    MapWindowPoints(nullptr, dialog.get(), reinterpret_cast<POINT*>(&place), 2);
    EXPECT_TRUE(place.left >= 0 && place.top >= 0 && place.right <= client.right &&
                place.bottom <= client.bottom)
        << "control outside the dialog";
    if (control.window_class == std::string("Button")) {
      EXPECT_LE(TextWidth(window) + 8, place.right - place.left) << "text cut off: " << control.text;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Resources, DialogTemplate, testing::ValuesIn(Dialogs()),
                         [](const testing::TestParamInfo<Dialog>& info) {
                           return std::string(info.param.name);
                         });

TEST(DialogTemplate, UmlautsReachProgramsInCodePage1252) {
  ASSERT_EQ(GetACP(), 1252u) << "the test needs the German set-up of the Wine prefix";
  OwnedWindow dialog = Create(kEditBoxDialog);
  ASSERT_TRUE(dialog);
  char text[16] = {};
  GetDlgItemTextA(dialog.get(), kPaste, text, sizeof text);
  EXPECT_STREQ(text, "einf\xFCgen");
  wchar_t wide[16] = {};
  GetDlgItemTextW(dialog.get(), kPaste, wide, 16);
  EXPECT_STREQ(wide, L"einf\u00FCgen");
}

}  // namespace
}  // namespace quendra::resources

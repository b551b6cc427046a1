// Drives a real control of SciLexer.dll through its window messages. Set QUENDRA_LINGER_MS to keep each
// window on the screen for that long, to look at it.
#include <windows.h>

#include <Scintilla.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "editor/control/core/keywords.h"
#include "editor/lexer/lexer.h"

namespace quendra::scilexer {
namespace {

constexpr UINT kSetLexer = 4001;
constexpr int kLexerId = 79;

// CR LF, LF, CR and code page 1252 umlauts; every kind of state that crosses a line.
constexpr std::string_view kSample =
    "$I windows.inc ' Kopf\r\n"
    "'{ Hauptteil\r\n"
    "Proc Main\r\n"
    "  Declare Gr\xF6\xDF"
    "e%, s$\r\n"
    "  If %hwnd <> 0 : Print \"Zeile\\n\" : EndIf\r\n"
    "  While Gr\xF6\xDF"
    "e% < 10 ' z\xE4hlen\r\n"
    "    Gr\xF6\xDF"
    "e% = Gr\xF6\xDF"
    "e% + $FF\n"
    "  Wend\r"
    "  AsmStart\r\n"
    "    mov eax, 1\r\n"
    "  AsmEnd\r\n"
    "  s$ = \"offen\r\n"
    "EndProc\r\n"
    "'}\r\n"
    "'{subClassProc\r\n"
    "SubClassProc\r\n"
    "  Select %smessage\r\n"
    "  CaseOf 1\r\n"
    "    x& = ~WM_USER + mid$(s$, 1)\r\n"
    "  EndSelect\r\n"
    "EndProc\r\n";

struct Styled {
  std::vector<int> styles;  // per byte
  std::vector<int> levels;  // per line
};

// The portable lexer's result for `text`, lines split as the control splits them.
Styled Expected(std::string_view text) {
  lexer::Lexer lexer;
  for (int list = 0; list < editor::kKeywordListCount; ++list)
    lexer.SetKeywords(list, editor::kKeywordLists[list]);
  lexer.SetProperty("fold", "1");
  Styled expected;
  lexer::LineState state;
  for (std::size_t from = 0;;) {
    std::size_t end = text.find_first_of("\r\n", from);
    if (end == std::string_view::npos) end = text.size();
    std::vector<lexer::Style> styles(end - from);
    const lexer::LineResult result = lexer.LexLine(state, text.substr(from, end - from), styles);
    for (const lexer::Style style : styles) expected.styles.push_back(static_cast<int>(style));
    expected.levels.push_back(result.fold_level);
    state = result.next;
    std::size_t next = end;
    if (next < text.size() && text[next] == '\r') ++next;
    if (next < text.size() && text[next] == '\n') ++next;
    expected.styles.insert(expected.styles.end(), next - end, 0);
    if (end == text.size()) return expected;
    from = next;
  }
}

void PumpFor(DWORD milliseconds) {
  const DWORD start = GetTickCount();
  for (DWORD now = start; now - start < milliseconds; now = GetTickCount()) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds - (now - start), QS_ALLINPUT);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }
}

class ScintillaWindow : public testing::Test {
 protected:
  void SetUp() override {
    library_ = LoadLibraryW(L"SciLexer.dll");
    ASSERT_NE(library_, nullptr);
    frame_ = CreateWindowExW(0, L"STATIC", L"SciLexer.dll", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 760,
                             560, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    control_ = CreateWindowExW(0, L"Scintilla", L"", WS_CHILD | WS_VISIBLE, 0, 0, 740, 520, frame_,
                               reinterpret_cast<HMENU>(4000), GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(control_, nullptr);
  }

  void TearDown() override {
    if (const char* linger = std::getenv("QUENDRA_LINGER_MS")) PumpFor(std::atoi(linger));
    DestroyWindow(frame_);
    FreeLibrary(library_);
  }

  LRESULT Send(UINT message, WPARAM wparam = 0, LPARAM lparam = 0) {
    return SendMessageA(control_, message, wparam, lparam);
  }
  LRESULT SendText(UINT message, WPARAM wparam, const char* text) {
    return Send(message, wparam, reinterpret_cast<LPARAM>(text));
  }

  // Configured as the editor configures a new control: lexer, lists in their order, fold properties.
  void UseQuendraLexer() {
    Send(kSetLexer, kLexerId);
    for (const int list : editor::kKeywordSendOrder)
      SendText(SCI_SETKEYWORDS, list, editor::kKeywordLists[list].data());
    SendText(SCI_SETPROPERTY, reinterpret_cast<WPARAM>("fold"), "1");
    SendText(SCI_SETPROPERTY, reinterpret_cast<WPARAM>("fold.compact"), "0");
    SendText(SCI_SETPROPERTY, reinterpret_cast<WPARAM>("fold.comment"), "0");
    SendText(SCI_SETPROPERTY, reinterpret_cast<WPARAM>("fold.preproccessor"), "0");
  }

  std::string Text() {
    std::string text(Send(SCI_GETLENGTH), '\0');
    Send(SCI_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));  // writes one byte more: the NUL
    return text;
  }

  Styled Read() {
    Send(SCI_COLOURISE, 0, -1);
    Styled read;
    const auto length = static_cast<int>(Send(SCI_GETLENGTH));
    for (int at = 0; at < length; ++at) read.styles.push_back(static_cast<int>(Send(SCI_GETSTYLEAT, at)));
    const auto lines = static_cast<int>(Send(SCI_GETLINECOUNT));
    for (int line = 0; line < lines; ++line)
      read.levels.push_back(static_cast<int>(Send(SCI_GETFOLDLEVEL, line)));
    return read;
  }

  void ExpectAsThePortableLexer() {
    const Styled read = Read();
    const Styled expected = Expected(Text());
    EXPECT_EQ(read.styles, expected.styles);
    EXPECT_EQ(read.levels, expected.levels);
  }

  HMODULE library_ = nullptr;
  HWND frame_ = nullptr;
  HWND control_ = nullptr;
};

TEST_F(ScintillaWindow, AnswersLexer79InCodePage1252) {
  EXPECT_EQ(Send(SCI_GETCODEPAGE), 0);
  EXPECT_EQ(Send(SCI_GETLEXER), 0);
  Send(kSetLexer, kLexerId);
  EXPECT_EQ(Send(SCI_GETLEXER), kLexerId);
  SendText(SCI_SETPROPERTY, reinterpret_cast<WPARAM>("fold.preproccessor"), "0");
  char value[8] = {};
  EXPECT_EQ(SendText(SCI_GETPROPERTY, reinterpret_cast<WPARAM>("fold.preproccessor"), value), 1);
  EXPECT_STREQ(value, "0");
  Send(kSetLexer, 1);  // any other number: no lexer
  EXPECT_EQ(Send(SCI_GETLEXER), 0);
}

TEST_F(ScintillaWindow, StylesAndFoldsAsThePortableLexer) {
  UseQuendraLexer();
  SendText(SCI_SETTEXT, 0, kSample.data());
  ASSERT_EQ(Text(), kSample);
  ExpectAsThePortableLexer();
  const Styled read = Read();
  EXPECT_EQ(read.levels[2], 0x401 | SC_FOLDLEVELHEADERFLAG);  // Proc Main inside '{
  EXPECT_EQ(read.styles[kSample.find("mov")], 11);
}

TEST_F(ScintillaWindow, RestylesTheLinesBelowAnEdit) {
  UseQuendraLexer();
  SendText(SCI_SETTEXT, 0, kSample.data());
  Read();
  // An assembler block opened high up changes every line below it; closing it again restores them.
  const auto position = static_cast<int>(Send(SCI_POSITIONFROMLINE, 3));
  SendText(SCI_INSERTTEXT, position, "AsmStart\r\n");
  ExpectAsThePortableLexer();
  EXPECT_EQ(Read().levels[5] & SC_FOLDLEVELHEADERFLAG, 0);  // If inside the block opens no fold
  Send(SCI_SETSEL, position, position + 10);
  SendText(SCI_REPLACESEL, 0, "");
  ASSERT_EQ(Text(), kSample);
  ExpectAsThePortableLexer();
}

TEST_F(ScintillaWindow, ShowsColouredFoldedSource) {
  UseQuendraLexer();
  // The editor's default colours: comments red, commands blue and bold, and so on.
  SendText(SCI_STYLESETFONT, STYLE_DEFAULT, "Courier New");
  Send(SCI_STYLESETSIZE, STYLE_DEFAULT, 10);
  Send(SCI_STYLECLEARALL);
  const struct {
    int style;
    COLORREF colour;
    bool bold;
  } looks[] = {{1, RGB(255, 0, 0), false},   {2, RGB(255, 0, 128), false}, {3, RGB(0, 0, 128), true},
               {4, RGB(255, 0, 128), false}, {19, RGB(255, 0, 128), true}, {5, RGB(255, 0, 0), true},
               {6, RGB(255, 0, 128), false}, {10, RGB(0, 0, 0), true},     {11, RGB(0, 0, 221), true},
               {15, RGB(0, 0, 0), true}};
  for (const auto& look : looks) {
    Send(SCI_STYLESETFORE, look.style, look.colour);
    Send(SCI_STYLESETBOLD, look.style, look.bold);
  }
  Send(SCI_STYLESETBACK, 9, RGB(255, 255, 0));
  Send(SCI_SETMARGINTYPEN, 1, SC_MARGIN_NUMBER);
  Send(SCI_SETMARGINWIDTHN, 1, 40);
  Send(SCI_SETMARGINTYPEN, 2, SC_MARGIN_SYMBOL);
  Send(SCI_SETMARGINMASKN, 2, SC_MASK_FOLDERS);
  Send(SCI_SETMARGINWIDTHN, 2, 20);
  const std::pair<int, int> markers[] = {{SC_MARKNUM_FOLDER, SC_MARK_BOXPLUS},
                                         {SC_MARKNUM_FOLDEROPEN, SC_MARK_BOXMINUS},
                                         {SC_MARKNUM_FOLDEREND, SC_MARK_BOXPLUSCONNECTED},
                                         {SC_MARKNUM_FOLDERMIDTAIL, SC_MARK_TCORNER},
                                         {SC_MARKNUM_FOLDEROPENMID, SC_MARK_BOXMINUSCONNECTED},
                                         {SC_MARKNUM_FOLDERSUB, SC_MARK_VLINE},
                                         {SC_MARKNUM_FOLDERTAIL, SC_MARK_LCORNER}};
  for (const auto& [marker, shape] : markers) {
    Send(SCI_MARKERDEFINE, marker, shape);
    Send(SCI_MARKERSETFORE, marker, RGB(255, 255, 255));
    Send(SCI_MARKERSETBACK, marker, RGB(0, 0, 255));
  }
  Send(SCI_SETFOLDFLAGS, SC_FOLDFLAG_LINEAFTER_CONTRACTED);
  SendText(SCI_SETTEXT, 0, kSample.data());
  Send(SCI_COLOURISE, 0, -1);
  EXPECT_EQ(Send(SCI_GETFOLDLEVEL, 4) & SC_FOLDLEVELHEADERFLAG, 0);  // If ... EndIf on one line
  Send(SCI_TOGGLEFOLD, 5);                                           // While ... Wend
  EXPECT_EQ(Send(SCI_GETFOLDEXPANDED, 5), 0);
  EXPECT_EQ(Send(SCI_GETLINEVISIBLE, 6), 0);
  EXPECT_EQ(Send(SCI_GETLINEVISIBLE, 7), 0);
  EXPECT_EQ(Send(SCI_GETLINEVISIBLE, 8), 1);
  UpdateWindow(control_);
}

TEST_F(ScintillaWindow, LoadsAgainAfterBeingFreed) {
  DestroyWindow(frame_);
  frame_ = nullptr;
  FreeLibrary(library_);
  library_ = LoadLibraryW(L"SciLexer.dll");
  ASSERT_NE(library_, nullptr);
  control_ = CreateWindowExW(0, L"Scintilla", L"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(control_, nullptr);
  Send(kSetLexer, kLexerId);
  EXPECT_EQ(Send(SCI_GETLEXER), kLexerId);
  DestroyWindow(control_);
}

}  // namespace
}  // namespace quendra::scilexer

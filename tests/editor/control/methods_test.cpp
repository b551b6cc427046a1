// A new control as the editor configures it, and the methods that read lines, the caret and words.
#include <string>

#include "tests/editor/control/control_fixture.h"

namespace quendra::editor {
namespace {

constexpr UINT kGetLexer = 4002;

TEST_F(ControlTest, ANewControlHasTheDefaultsAndTheLanguagesLexer) {
  Run([] {
    ControlWindow window;
    xscitorv& editor = window.editor;
    CHECK_EQUAL(EditorFontName.str(), std::string("Courier New"));
    CHECK_EQUAL(EditorFontSize, 10);
    CHECK_EQUAL(EditorTabWidth, 2);
    CHECK_EQUAL(editor.Send(kGetLexer), 79);
    CHECK_EQUAL(editor.Send(SCI_GETCODEPAGE), 0);
    CHECK_EQUAL(editor.Send(SCI_GETMARGINWIDTHN, 1), 50);
    CHECK_EQUAL(editor.Send(SCI_GETMARGINWIDTHN, 2), 20);
    CHECK_EQUAL(editor.Send(SCI_STYLEGETSIZE, STYLE_LINENUMBER), 6);
    CHECK_EQUAL(editor.Send(SCI_STYLEGETBACK, 9), 0x00FFFF);
    CHECK_EQUAL(editor.Send(SCI_STYLEGETBOLD, 19), 1);  // cbStrings is 0
    CHECK_EQUAL(editor.Send(SCI_GETCARETLINEBACK), 0xE0FFFF);
    editor.SetFont("Courier New", 12);
    CHECK_EQUAL(editor.Send(SCI_STYLEGETSIZE, STYLE_LINENUMBER), 10);
    CHECK_EQUAL(editor.Send(SCI_STYLEGETSIZE, STYLE_DEFAULT), 12);
    // Tab indents with blanks, an umlaut is one byte.
    editor.Send(SCI_TAB);
    editor.SendText(SCI_REPLACESEL, 0, "\xE4");
    CHECK_EQUAL(editor.Text(), std::string("  \xE4"));
    // What an unbound Ctrl key would type is dropped.
    for (const WPARAM control : {2, 5, 10, 17}) editor.Send(WM_CHAR, control);
    CHECK_EQUAL(editor.Text(), std::string("  \xE4"));
  });
}

TEST_F(ControlTest, LinesCaretAndWords) {
  Run([] {
    ControlWindow window;
    xscitorv& editor = window.editor;
    editor.SendText(SCI_SETTEXT, 0, "a\tb\r\n\tx\r\nprint x\r\n" + std::string(70000, 'y') + "\r\nend");
    CHECK_EQUAL(editor.GetLine(0).str(), std::string("a  b\r"));
    CHECK_EQUAL(editor.GetLine(3).view().size(), 70001u);  // longer than any fixed buffer
    CHECK_EQUAL(editor.GetLine(4).str(), std::string("end"));
    CHECK_EQUAL(editor.GetLineCount(), 5);
    editor.Send(SCI_GOTOPOS, 0);
    CHECK_EQUAL(editor.GetCaretLine(), 1);
    CHECK_EQUAL(editor.GetColumn(), 1);
    CHECK_EQUAL(editor.GetSelStartLine(), 0);
    editor.Send(SCI_GOTOPOS, editor.Send(SCI_POSITIONFROMLINE, 1) + 1);  // behind the tab
    CHECK_EQUAL(editor.GetColumn(), 3);
    const std::int32_t print = editor.Send(SCI_POSITIONFROMLINE, 2);
    for (const std::int32_t at : {print, print + 2, print + 5}) {
      editor.Send(SCI_GOTOPOS, at);
      CHECK_EQUAL(editor.GetWordAtCaret().str(), std::string("print"));
    }
    editor.SendText(SCI_SETTEXT, 0, "a  b");
    editor.Send(SCI_GOTOPOS, 2);
    CHECK_EQUAL(editor.GetWordAtCaret().str(), std::string());
    editor.SendText(SCI_SETTEXT, 0, "eins\r\nzwei\r\ndrei");
    editor.Send(SCI_GOTOPOS, 7);
    editor.DeleteLine();
    CHECK_EQUAL(editor.Text(), std::string("eins\r\ndrei"));
    // A right press keeps a selection; without one it moves the caret.
    editor.SendText(SCI_SETTEXT, 0, "eins zwei drei");
    editor.Send(SCI_SETSEL, 0, 4);
    const LPARAM far_right = MAKELPARAM(editor.Send(SCI_POINTXFROMPOSITION, 0, 12), 5);
    editor.Send(WM_RBUTTONDOWN, MK_RBUTTON, far_right);
    editor.Send(WM_RBUTTONUP, 0, far_right);
    CHECK_EQUAL(editor.Send(SCI_GETSELECTIONEND), 4);
    editor.Send(SCI_SETSEL, 0, 0);
    editor.Send(WM_RBUTTONDOWN, MK_RBUTTON, far_right);
    editor.Send(WM_RBUTTONUP, 0, far_right);
    CHECK_TRUE(editor.Send(SCI_GETCURRENTPOS) > 4);
    editor.SetTabWidth(4);
    editor.SendText(SCI_SETTEXT, 0, "\t");
    CHECK_EQUAL(editor.GetLine(0).str(), std::string("    "));
    CHECK_EQUAL(editor.Send(SCI_GETTABWIDTH), 4);
    editor.Free();
    CHECK_EQUAL(editor.GetModify(), 0);
    CHECK_TRUE(editor.Window() == nullptr);
  });
}

TEST_F(ControlTest, AMethodCallRunsTheProcedureOfTheNamedObjectsClass) {
  Run([] {
    ControlWindow first;
    // Made as the editor makes its documents: the object, then its Create with the construction's arguments.
    const auto second = runtime::make_object<xscitorv>(methods::Create, first.frame, 2, 26, 300, 200, 4001);
    CHECK_TRUE(second->Window() != nullptr && second->Window() != first.editor.Window());
    first.editor.SendText(SCI_SETTEXT, 0, "eins");
    second->SendText(SCI_SETTEXT, 0, "eins\r\nzwei\r\ndrei");
    CHECK_EQUAL(runtime::call_method(first.editor, methods::GetLineCount).as_int(), 1);
    CHECK_EQUAL(runtime::call_method(*second, methods::GetLineCount).as_int(), 3);
    CHECK_EQUAL(runtime::call_method(*second, methods::GetLine, 1).text().str(), std::string("zwei\r"));
    CHECK_TRUE(runtime::current_object() == nullptr);
    // A record has no procedure under the name: nothing runs, the result is 0.
    tsuch record;
    record.SetSearchText("bleibt");
    CHECK_EQUAL(runtime::call_method(record, methods::Clear).as_int(), 0);
    CHECK_EQUAL(record.SearchText().str(), std::string("bleibt"));
    second->Free();
  });
}

}  // namespace
}  // namespace quendra::editor

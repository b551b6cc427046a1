#include "editor/control/xscitorv.h"

#include <string_view>
#include <vector>

#include "common/text/ansi_literal.h"
#include "editor/control/control_setup.h"
#include "editor/control/core/document_lines.h"
#include "editor/control/globals.h"
#include "editor/runtime/errors.h"
#include "editor/runtime/file_system.h"
#include "editor/runtime/files.h"
#include "editor/runtime/win32/dll_calls.h"
#include "editor/runtime/win32/gui_requests.h"
#include "editor/runtime/win32/gui_thread.h"
#include "editor/runtime/win32/list_controls.h"

namespace quendra::editor {
namespace {

constexpr std::int32_t kStyleDefault = STYLE_DEFAULT;
constexpr std::int32_t kStyleLineNumber = STYLE_LINENUMBER;

BOOL DestroyOnGuiThread(HWND window) {
  runtime::DestroyWindowBlock block;
  block.window = window;
  return static_cast<BOOL>(runtime::send_request(block));
}

// A failed read or write is recorded at error level -1 and its message shown with OK; the editor goes
// on with the document as it was.
bool ReportedFailure() {
  if (runtime::take_error_state() == runtime::ErrorState::None) return false;
  Prompts().file_error(runtime::last_error_message());
  return true;
}

// An empty text empties the file: truncating it in place loses nothing that the save would keep.
void WriteEmptyFile(const std::string& name) {
  runtime::Opened<runtime::OutputFile> opened = runtime::file_system().create_always(name);
  if (!opened.file || !opened.file->close()) runtime::report_error(runtime::RunError::FileNotCreatable, name);
}

constexpr char kFormerProcedure[] = "QuendraControlProcedure";

// What the editor changes of the control's own handling of input. A right press on a selection leaves
// it alone, so that a command of the context menu acts on it; the control would otherwise move the
// caret and drop the selection. Without a selection it moves the caret as usual.
LRESULT CALLBACK ControlInput(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  const auto former = reinterpret_cast<WNDPROC>(GetPropA(window, kFormerProcedure));
  if (message == WM_RBUTTONDOWN && CallWindowProcA(former, window, SCI_GETSELECTIONSTART, 0, 0) !=
                                       CallWindowProcA(former, window, SCI_GETSELECTIONEND, 0, 0)) {
    SetFocus(window);
    return 0;
  }
  // A Ctrl key that no command has would put its control character into the text, unseen.
  if (message == WM_CHAR && wparam < ' ') return 0;
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(former));
    RemovePropA(window, kFormerProcedure);
  }
  return CallWindowProcA(former, window, message, wparam, lparam);
}

void SubclassInput(HWND window) {
  if (!window) return;
  SetPropA(window, kFormerProcedure, reinterpret_cast<HANDLE>(GetWindowLongPtrA(window, GWLP_WNDPROC)));
  SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ControlInput));
}

}  // namespace

// The control as the search steps see it.
class ControlSearch final : public SearchTarget {
 public:
  explicit ControlSearch(xscitorv& editor) : editor_(editor) {}
  std::int32_t SelectionStart() override { return editor_.Send(SCI_GETSELECTIONSTART); }
  std::int32_t SelectionEnd() override { return editor_.Send(SCI_GETSELECTIONEND); }
  void CollapseSelection(std::int32_t position) override { editor_.Send(SCI_SETSEL, position, position); }
  std::int32_t SearchFromCaret(Direction direction, std::int32_t flags, const std::string& text) override {
    editor_.Send(SCI_SEARCHANCHOR);
    return editor_.SendText(direction == Direction::Down ? SCI_SEARCHNEXT : SCI_SEARCHPREV, flags, text);
  }
  void ReplaceSelection(const std::string& replacement) override {
    editor_.SendText(SCI_REPLACESEL, 0, replacement);
  }
  void RevealSelection() override { editor_.Reveal(); }

 private:
  xscitorv& editor_;
};

HWND xscitorv::Create(HWND parent, int x, int y, int width, int height, int id) {
  SetId(id);
  SetLibrary(runtime::load_dll("SciLexer.dll"));
  if (EditorFontName.empty()) EditorFontName = "Courier New";
  if (EditorFontSize == 0) EditorFontSize = 10;
  if (EditorTabWidth == 0) EditorTabWidth = 2;
  SetWindow(runtime::create_control("Scintilla", "", WS_CHILD | WS_VISIBLE, x, y, width, height, parent,
                                    static_cast<UINT_PTR>(Id()), runtime::gui_state().instance, 0));
  Configure();
  SubclassInput(Window());
  ShowWindow(Window(), SW_SHOWNORMAL);
  return Window();
}

void xscitorv::Configure() {
  SendConfiguration(*this);
  SetLexerColors();
  LineNumbersFont(EditorFontSize - 4);
  SendFolding(*this);
}

void xscitorv::Free() {
  if (Window()) DestroyOnGuiThread(Window());
  SetWindow(nullptr);
  if (Library()) runtime::free_dll(Library());
  SetLibrary(nullptr);  // a slot used again must not release the library twice
}

BOOL xscitorv::Destroy() { return DestroyOnGuiThread(Window()); }

void xscitorv::SetLexerColors() {
  for (const StyleCommand& command : LexerColorCommands(SyntaxColorSettings))
    Send(static_cast<UINT>(command.message), command.wparam, command.lparam);
}

void xscitorv::LineNumbersFont(std::int32_t size) {
  SendText(SCI_STYLESETFONT, kStyleLineNumber, "Arial");
  Send(SCI_STYLESETSIZE, kStyleLineNumber, size);
}

void xscitorv::SetFont(const runtime::p_string& name, std::int32_t size) {
  EditorFontName = name;
  EditorFontSize = size;
  // No name leaves the control's font as it is.
  if (name.empty())
    Send(SCI_STYLESETFONT, kStyleDefault, 0);
  else
    SendText(SCI_STYLESETFONT, kStyleDefault, name.str());
  Send(SCI_STYLESETSIZE, kStyleDefault, size);
  Send(SCI_STYLECLEARALL);
  SetLexerColors();
  LineNumbersFont(size - 2);
  Send(SCI_STYLESETFORE, kStyleLineNumber, 0);
}

void xscitorv::SetTabWidth(std::int32_t width) {
  Send(SCI_SETTABWIDTH, width);
  Send(SCI_SETINDENT, width);
  EditorTabWidth = width;
}

std::int32_t xscitorv::Send(UINT message, WPARAM wparam, LPARAM lparam) {
  if (!Window()) return 0;
  return static_cast<std::int32_t>(SendMessageA(Window(), message, wparam, lparam));
}

std::int32_t xscitorv::SendText(UINT message, WPARAM wparam, const std::string& text) {
  return Send(message, wparam, reinterpret_cast<LPARAM>(text.c_str()));
}

std::string xscitorv::Text() {
  std::string text(Send(SCI_GETLENGTH), '\0');
  // The control writes the length it is given and one NUL more, which the string has room for.
  Send(SCI_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  return text;
}

bool xscitorv::LoadFile(const runtime::p_string& name) {
  const runtime::ScopedErrorLevel recorded(-1);
  runtime::take_error_state();
  const std::int32_t size = runtime::file_size(name);
  if (ReportedFailure() || size < 0) return false;
  std::string bytes(size, '\0');
  const std::int32_t read = runtime::block_read(name, bytes.data(), 0, size);
  if (ReportedFailure()) return false;
  bytes.resize(read);
  // By length, so that a zero byte in the file is text like any other.
  Send(SCI_CLEARALL);
  Send(SCI_APPENDTEXT, bytes.size(), reinterpret_cast<LPARAM>(bytes.data()));
  Send(SCI_SETSAVEPOINT);
  Send(SCI_EMPTYUNDOBUFFER);
  return true;
}

bool xscitorv::SaveFile(const runtime::p_string& name) {
  const runtime::ScopedErrorLevel recorded(-1);
  runtime::take_error_state();
  const std::string text = Text();
  if (text.empty())
    WriteEmptyFile(name.str());
  else
    runtime::block_write(name, text.data(), 0, static_cast<std::int32_t>(text.size()));
  return !ReportedFailure();
}

runtime::p_string xscitorv::GetLine(std::int32_t line) {
  // The length first: a line can be longer than any fixed buffer.
  std::string bytes(Send(SCI_GETLINE, line), '\0');
  if (!bytes.empty()) Send(SCI_GETLINE, line, reinterpret_cast<LPARAM>(bytes.data()));
  return LineForReading(bytes, EditorTabWidth);
}

std::int32_t xscitorv::GotoLine(std::int32_t line) {
  Send(SCI_ENSUREVISIBLE, line);
  return Send(SCI_GOTOLINE, line);
}

void xscitorv::Reveal() {
  // The hit's own line: a fold that hides it opens, and the selection stays on the hit.
  Send(SCI_ENSUREVISIBLE, LineOf(Send(SCI_GETCURRENTPOS)));
  Send(SCI_SETYCARETPOLICY, CARET_SLOP, 10);
  Send(SCI_SCROLLCARET);
  Send(SCI_SETYCARETPOLICY, CARET_EVEN, 0);
}

std::int32_t xscitorv::Find(const runtime::p_string& text, bool whole_word, bool match_case, bool up) {
  ControlSearch search(*this);
  return SearchStep(search, up ? Direction::Up : Direction::Down, SearchFlags(whole_word, match_case),
                    text.str());
}

std::int32_t xscitorv::Replace(const runtime::p_string& text, const runtime::p_string& replacement,
                               bool whole_word, bool match_case, std::int32_t confirm) {
  const std::int32_t hit = Find(text, whole_word, match_case, false);
  if (hit == -1 || confirm <= 0) return hit;
  const std::string question = "Dieses Vorkommen von \"" + text.str() + "\" ersetzen?";
  if (Prompts().ask_yes_no(question, "Bestätigung"_ansi)) SendText(SCI_REPLACESEL, 0, replacement.str());
  return hit;
}

std::int32_t xscitorv::ReplaceNext(const runtime::p_string& text, const runtime::p_string& replacement,
                                   bool whole_word, bool match_case, bool replace_first) {
  if (replace_first) SendText(SCI_REPLACESEL, 0, replacement.str());
  return Find(text, whole_word, match_case, false);
}

std::int32_t xscitorv::ReplaceAll(const runtime::p_string& text, const runtime::p_string& replacement,
                                  bool whole_word, bool match_case) {
  ControlSearch search(*this);
  return editor::ReplaceAll(search, SearchFlags(whole_word, match_case), text.str(), replacement.str());
}

runtime::p_string xscitorv::GetWordAtCaret() {
  const std::int32_t caret = Send(SCI_GETCURRENTPOS);
  const std::int32_t start = Send(SCI_WORDSTARTPOSITION, caret, 1);
  const std::int32_t end = Send(SCI_WORDENDPOSITION, caret, 1);
  if (end <= start) return {};
  std::string word(end - start + 1, '\0');
  textrange range;
  range.Set(start, end, static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(word.data())));
  Send(SCI_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(range.data()));
  word.resize(end - start);
  return word;
}

}  // namespace quendra::editor

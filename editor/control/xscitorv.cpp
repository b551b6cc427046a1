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
#include "editor/runtime/win32/list_controls.h"
#include "editor/runtime/win32/window_module.h"

namespace quendra::editor {
namespace {

constexpr std::int32_t kStyleDefault = STYLE_DEFAULT;
constexpr std::int32_t kStyleLineNumber = STYLE_LINENUMBER;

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
  if (!opened.file || !opened.file->close()) runtime::report_error(ErrorCode::FileNotCreatable, name);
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
  void RevealSelection() override;

 private:
  xscitorv& editor_;
};

// The methods' procedures. Each runs on the object that the call names, which the run time makes the
// current object for it.
struct ControlMethods {
  static xscitorv& Self() { return runtime::current<xscitorv>(); }
  static std::int32_t Message(UINT message, WPARAM wparam = 0, LPARAM lparam = 0) {
    return Self().Send(message, wparam, lparam);
  }
  static std::int32_t LineOf(std::int32_t position) { return Message(SCI_LINEFROMPOSITION, position); }

  static std::int32_t Create(std::int32_t parent, std::int32_t x, std::int32_t y, std::int32_t width,
                             std::int32_t height, std::int32_t id) {
    xscitorv& self = Self();
    self.SetId(id);
    self.SetLibrary(runtime::load_dll("SciLexer.dll"));
    if (EditorFontName.empty()) EditorFontName = "Courier New";
    if (EditorFontSize == 0) EditorFontSize = 10;
    if (EditorTabWidth == 0) EditorTabWidth = 2;
    self.SetWindow(runtime::create_control("Scintilla", "", WS_CHILD | WS_VISIBLE, x, y, width, height,
                                           reinterpret_cast<HWND>(static_cast<std::uintptr_t>(parent)),
                                           static_cast<UINT_PTR>(self.Id()), GetModuleHandleA(nullptr), 0));
    SendConfiguration(self);
    self.SetLexerColors();
    LineNumbersFont(EditorFontSize - 4);
    SendFolding(self);
    SubclassInput(self.Window());
    ShowWindow(self.Window(), SW_SHOWNORMAL);
    return static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(self.Window()));
  }

  static void Free() {
    xscitorv& self = Self();
    if (self.Window()) runtime::destroy_window(self.Window());
    self.SetWindow(nullptr);
    if (self.Library()) runtime::free_dll(self.Library());
    self.SetLibrary(nullptr);  // a slot used again must not release the library twice
  }

  static std::int32_t Destroy() { return runtime::destroy_window(Self().Window()); }

  static void SetLexerColors() {
    for (const StyleCommand& command : LexerColorCommands(SyntaxColorSettings))
      Message(static_cast<UINT>(command.message), command.wparam, command.lparam);
  }

  static void LineNumbersFont(std::int32_t size) {
    Self().SendText(SCI_STYLESETFONT, kStyleLineNumber, "Arial");
    Message(SCI_STYLESETSIZE, kStyleLineNumber, size);
  }

  static void SetFont(runtime::p_string name, std::int32_t size) {
    EditorFontName = name;
    EditorFontSize = size;
    // No name leaves the control's font as it is.
    if (name.empty())
      Message(SCI_STYLESETFONT, kStyleDefault, 0);
    else
      Self().SendText(SCI_STYLESETFONT, kStyleDefault, name.str());
    Message(SCI_STYLESETSIZE, kStyleDefault, size);
    Message(SCI_STYLECLEARALL);
    Self().SetLexerColors();
    LineNumbersFont(size - 2);
    Message(SCI_STYLESETFORE, kStyleLineNumber, 0);
  }

  static void SetTabWidth(std::int32_t width) {
    Message(SCI_SETTABWIDTH, width);
    Message(SCI_SETINDENT, width);
    EditorTabWidth = width;
  }

  static void Show() { ShowWindow(Self().Window(), SW_SHOWNORMAL); }
  static void Hide() { ShowWindow(Self().Window(), SW_HIDE); }
  static void Enable() { EnableWindow(Self().Window(), TRUE); }
  static void Disable() { EnableWindow(Self().Window(), FALSE); }

  static std::int32_t Send(std::int32_t message, std::int32_t wparam, std::int32_t lparam) {
    const HWND window = Self().Window();
    if (!window) return 0;
    return static_cast<std::int32_t>(
        SendMessageA(window, static_cast<UINT>(message), static_cast<WPARAM>(wparam), lparam));
  }

  static bool LoadFile(runtime::p_string name) {
    const runtime::ScopedErrorLevel recorded(-1);
    runtime::take_error_state();
    const std::int32_t size = runtime::file_size(name);
    if (ReportedFailure() || size < 0) return false;
    std::string bytes(size, '\0');
    const std::int32_t read = runtime::block_read(name, bytes.data(), 0, size);
    if (ReportedFailure()) return false;
    bytes.resize(read);
    // By length, so that a zero byte in the file is text like any other.
    Message(SCI_CLEARALL);
    Message(SCI_APPENDTEXT, bytes.size(), reinterpret_cast<LPARAM>(bytes.data()));
    Message(SCI_SETSAVEPOINT);
    Message(SCI_EMPTYUNDOBUFFER);
    return true;
  }

  static bool SaveFile(runtime::p_string name) {
    const runtime::ScopedErrorLevel recorded(-1);
    runtime::take_error_state();
    const std::string text = Self().Text();
    if (text.empty())
      WriteEmptyFile(name.str());
    else
      runtime::block_write(name, text.data(), 0, static_cast<std::int32_t>(text.size()));
    return !ReportedFailure();
  }

  static std::int32_t SetSavePoint() { return Message(SCI_SETSAVEPOINT); }
  static std::int32_t GetColumn() { return Message(SCI_GETCOLUMN, Message(SCI_GETCURRENTPOS)) + 1; }
  static std::int32_t GetCaretLine() { return LineOf(Message(SCI_GETCURRENTPOS)) + 1; }

  static runtime::p_string GetLine(std::int32_t line) {
    // The length first: a line can be longer than any fixed buffer.
    std::string bytes(Message(SCI_GETLINE, line), '\0');
    if (!bytes.empty()) Message(SCI_GETLINE, line, reinterpret_cast<LPARAM>(bytes.data()));
    return LineForReading(bytes, EditorTabWidth);
  }

  static std::int32_t GetLineCount() { return Message(SCI_GETLINECOUNT); }

  static std::int32_t GotoLine(std::int32_t line) {
    Message(SCI_ENSUREVISIBLE, line);
    return Message(SCI_GOTOLINE, line);
  }

  static std::int32_t GetSelStartLine() { return LineOf(Message(SCI_GETSELECTIONSTART)); }
  static std::int32_t GetSelEndLine() { return LineOf(Message(SCI_GETSELECTIONEND)); }

  template <UINT Message_>
  static std::int32_t Plain() {
    return Message(Message_);
  }

  static std::int32_t Find(runtime::p_string text, std::int32_t whole_word, std::int32_t match_case,
                           std::int32_t up) {
    ControlSearch search(Self());
    return SearchStep(search, up ? Direction::Up : Direction::Down, SearchFlags(whole_word, match_case),
                      text.str());
  }

  static std::int32_t Replace(runtime::p_string text, runtime::p_string replacement, std::int32_t whole_word,
                              std::int32_t match_case, std::int32_t confirm) {
    const std::int32_t hit = Self().Find(text, whole_word, match_case, false);
    if (hit == -1 || confirm <= 0) return hit;
    const std::string question = "Dieses Vorkommen von \"" + text.str() + "\" ersetzen?";
    if (Prompts().ask_yes_no(question, "Bestätigung"_ansi))
      Self().SendText(SCI_REPLACESEL, 0, replacement.str());
    return hit;
  }

  static std::int32_t ReplaceNext(runtime::p_string text, runtime::p_string replacement,
                                  std::int32_t whole_word, std::int32_t match_case,
                                  std::int32_t replace_first) {
    if (replace_first) Self().SendText(SCI_REPLACESEL, 0, replacement.str());
    return Self().Find(text, whole_word, match_case, false);
  }

  static runtime::p_string GetWordAtCaret() {
    const std::int32_t caret = Message(SCI_GETCURRENTPOS);
    const std::int32_t start = Message(SCI_WORDSTARTPOSITION, caret, 1);
    const std::int32_t end = Message(SCI_WORDENDPOSITION, caret, 1);
    if (end <= start) return {};
    std::string word(end - start + 1, '\0');
    textrange range;
    range.Set(start, end, static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(word.data())));
    Message(SCI_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(range.data()));
    word.resize(end - start);
    return word;
  }

  static std::int32_t SetReadOnly(std::int32_t on) { return Message(SCI_SETREADONLY, on ? 1 : 0); }
  static std::int32_t SetWrapMode(std::int32_t on) { return Message(SCI_SETWRAPMODE, on ? 1 : 0); }
  static std::int32_t SetLineNumberWidth(std::int32_t shown) {
    return Message(SCI_SETMARGINWIDTHN, 1, shown ? 40 : 0);
  }
  static std::int32_t DeleteLine() { return Message(SCI_LINEDELETE, Message(SCI_GETCURRENTPOS)); }
};

void ControlSearch::RevealSelection() {
  // The hit's own line: a fold that hides it opens, and the selection stays on the hit.
  editor_.Send(SCI_ENSUREVISIBLE, editor_.Send(SCI_LINEFROMPOSITION, editor_.Send(SCI_GETCURRENTPOS)));
  editor_.Send(SCI_SETYCARETPOLICY, CARET_SLOP, 10);
  editor_.Send(SCI_SCROLLCARET);
  editor_.Send(SCI_SETYCARETPOLICY, CARET_EVEN, 0);
}

std::string xscitorv::Text() {
  std::string text(Send(SCI_GETLENGTH), '\0');
  // The control writes the length it is given and one NUL more, which the string has room for.
  Send(SCI_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  return text;
}

std::int32_t xscitorv::ReplaceAll(const runtime::p_string& text, const runtime::p_string& replacement,
                                  bool whole_word, bool match_case) {
  ControlSearch search(*this);
  return editor::ReplaceAll(search, SearchFlags(whole_word, match_case), text.str(), replacement.str());
}

namespace methods {
namespace {

// A selector with the procedure of this class; the recent-files list, the other class with methods,
// keeps its own in this program.
template <auto Procedure>
constexpr runtime::MethodRecord Of() {
  runtime::MethodRecord record{};
  record.procedures[static_cast<std::size_t>(ClassIndex::Editor)] = runtime::translated_procedure<Procedure>;
  return record;
}

using M = ControlMethods;

}  // namespace

runtime::MethodRecord Create = Of<&M::Create>(), Clear = Of<&M::Plain<SCI_CLEAR>>();

const runtime::MethodRecord Free = Of<&M::Free>(), SetLexerColors = Of<&M::SetLexerColors>(),
                            SetFont = Of<&M::SetFont>(), SetTabWidth = Of<&M::SetTabWidth>(),
                            Destroy = Of<&M::Destroy>(), Show = Of<&M::Show>(), Hide = Of<&M::Hide>(),
                            Enable = Of<&M::Enable>(), Disable = Of<&M::Disable>(), Send = Of<&M::Send>(),
                            LoadFile = Of<&M::LoadFile>(), SaveFile = Of<&M::SaveFile>(),
                            SetSavePoint = Of<&M::SetSavePoint>(), GetColumn = Of<&M::GetColumn>(),
                            GetCaretLine = Of<&M::GetCaretLine>(), GetLine = Of<&M::GetLine>(),
                            GetLineCount = Of<&M::GetLineCount>(), GotoLine = Of<&M::GotoLine>(),
                            GetSelStartLine = Of<&M::GetSelStartLine>(),
                            GetSelEndLine = Of<&M::GetSelEndLine>(), ClearAll = Of<&M::Plain<SCI_CLEARALL>>(),
                            Cut = Of<&M::Plain<SCI_CUT>>(), Copy = Of<&M::Plain<SCI_COPY>>(),
                            Paste = Of<&M::Plain<SCI_PASTE>>(), CanPaste = Of<&M::Plain<SCI_CANPASTE>>(),
                            Undo = Of<&M::Plain<SCI_UNDO>>(), CanUndo = Of<&M::Plain<SCI_CANUNDO>>(),
                            Redo = Of<&M::Plain<SCI_REDO>>(), CanRedo = Of<&M::Plain<SCI_CANREDO>>(),
                            GetModify = Of<&M::Plain<SCI_GETMODIFY>>(),
                            SelectAll = Of<&M::Plain<SCI_SELECTALL>>(), Find = Of<&M::Find>(),
                            Replace = Of<&M::Replace>(), ReplaceNext = Of<&M::ReplaceNext>(),
                            GetWordAtCaret = Of<&M::GetWordAtCaret>(), SetReadOnly = Of<&M::SetReadOnly>(),
                            SetWrapMode = Of<&M::SetWrapMode>(),
                            SetLineNumberWidth = Of<&M::SetLineNumberWidth>(),
                            DeleteLine = Of<&M::DeleteLine>();

}  // namespace methods

}  // namespace quendra::editor

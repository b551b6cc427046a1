#include "editor/scilexer/scintilla_lexer.h"

#include <algorithm>

namespace quendra::scilexer {
namespace {

// Lines styled again when a property or a word list changes: all of them.
constexpr Sci_Position kRestyleAll = 0;
constexpr Sci_Position kRestyleNone = -1;

}  // namespace

int ScintillaLexer::Version() const { return Scintilla::lvRelease5; }
void ScintillaLexer::Release() { delete this; }

const char* ScintillaLexer::PropertyNames() { return "fold\nfold.compact\nfold.comment\nfold.preproccessor"; }
int ScintillaLexer::PropertyType(const char*) { return 0; }  // SC_TYPE_BOOLEAN
const char* ScintillaLexer::DescribeProperty(const char*) { return ""; }

Sci_Position ScintillaLexer::PropertySet(const char* key, const char* value) {
  if (key == nullptr) return kRestyleNone;
  return lexer_.SetProperty(key, value == nullptr ? "" : value) ? kRestyleAll : kRestyleNone;
}

const char* ScintillaLexer::PropertyGet(const char* key) {
  property_ = key == nullptr ? std::string_view() : lexer_.Property(key);
  return property_.c_str();
}

const char* ScintillaLexer::DescribeWordListSets() {
  return "Structure words\nCommands\nFunctions\nSystem variables\nString system variables\nAssembler\n"
         "Prefix forms and further commands\nFurther commands";
}

Sci_Position ScintillaLexer::WordListSet(int list, const char* words) {
  return lexer_.SetKeywords(list, words == nullptr ? "" : words) ? kRestyleAll : kRestyleNone;
}

// Styles whole lines, from the start of the line that holds `start` on, each from the state that the
// line above left in its line state. Fold levels are set in the same pass.
void ScintillaLexer::Lex(Sci_PositionU start, Sci_Position length, int, Scintilla::IDocument* document) {
  const Sci_Position end = std::min<Sci_Position>(start + length, document->Length());
  Sci_Position line = document->LineFromPosition(static_cast<Sci_Position>(start));
  const Sci_Position last = document->LineFromPosition(end);
  lexer::LineState state;
  if (line > 0) state = lexer::LineState::Unpack(document->GetLineState(line - 1));
  for (; line <= last; ++line) {
    const Sci_Position from = document->LineStart(line);
    const Sci_Position to = document->LineStart(line + 1);
    text_.resize(static_cast<std::size_t>(to - from));
    document->GetCharRange(text_.data(), from, to - from);
    std::size_t body = text_.size();
    while (body > 0 && (text_[body - 1] == '\n' || text_[body - 1] == '\r')) --body;
    styles_.resize(text_.size());
    std::fill(styles_.begin() + static_cast<std::ptrdiff_t>(body), styles_.end(), lexer::Style::kDefault);
    const lexer::LineResult result =
        lexer_.LexLine(state, std::string_view(text_.data(), body), std::span(styles_).first(body));
    document->StartStyling(from);
    document->SetStyles(to - from, reinterpret_cast<const char*>(styles_.data()));
    document->SetLevel(line, result.fold_level);
    document->SetLineState(line, result.next.Pack());
    state = result.next;
  }
}

void ScintillaLexer::Fold(Sci_PositionU, Sci_Position, int, Scintilla::IDocument*) {}  // done by Lex

void* ScintillaLexer::PrivateCall(int, void*) { return nullptr; }
int ScintillaLexer::LineEndTypesSupported() { return 0; }  // SC_LINE_END_TYPE_DEFAULT
int ScintillaLexer::AllocateSubStyles(int, int) { return -1; }
int ScintillaLexer::SubStylesStart(int) { return -1; }
int ScintillaLexer::SubStylesLength(int) { return 0; }
int ScintillaLexer::StyleFromSubStyle(int sub_style) { return sub_style; }
int ScintillaLexer::PrimaryStyleFromStyle(int style) { return style; }
void ScintillaLexer::FreeSubStyles() {}
void ScintillaLexer::SetIdentifiers(int, const char*) {}
int ScintillaLexer::DistanceToSecondaryStyles() { return 0; }
const char* ScintillaLexer::GetSubStyleBases() { return ""; }
int ScintillaLexer::NamedStyles() { return 20; }
const char* ScintillaLexer::NameOfStyle(int) { return ""; }
const char* ScintillaLexer::TagsOfStyle(int) { return ""; }
const char* ScintillaLexer::DescriptionOfStyle(int) { return ""; }
const char* ScintillaLexer::GetName() { return "quendra"; }
int ScintillaLexer::GetIdentifier() { return kQuendraLexerId; }

}  // namespace quendra::scilexer

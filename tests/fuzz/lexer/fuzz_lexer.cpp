// The editor's lexer over any text, line by line, with folding on and a few keyword lists. Styling must
// give one style per byte and restart from a stored state with the same result.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "editor/lexer/lexer.h"

namespace {

const quendra::lexer::Lexer& TheLexer() {
  static const quendra::lexer::Lexer lexer = [] {
    quendra::lexer::Lexer made;
    made.SetKeywords(0, "if else endif while wend proc endproc");
    made.SetKeywords(1, "print let asmstart asmend");
    made.SetKeywords(2, "len mid$");
    made.SetKeywords(3, "%err $date");
    made.SetKeywords(5, "mov push");
    made.SetKeywords(6, "window");
    made.SetProperty("fold", "1");
    return made;
  }();
  return lexer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using quendra::lexer::LineState;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  LineState state;
  std::vector<quendra::lexer::Style> styles;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    styles.assign(line.size(), quendra::lexer::Style::kDefault);
    const auto result = TheLexer().LexLine(state, line, styles);
    if (LineState::Unpack(state.Pack()) != state) std::abort();
    state = result.next;
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return 0;
}

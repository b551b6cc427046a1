// The syntax colours and bold flags of every control, and the style messages that give a control its
// look. The values are Windows colours, 0x00BBGGRR, named by the keys under which they are stored.
#pragma once

#include <cstdint>
#include <vector>

namespace quendra::editor {

struct SyntaxColors {
  std::int32_t normal = 0;           // cNormal: text of the default style
  std::int32_t paper = 0;            // cPapier: background of every style
  std::int32_t current = 0;          // cAktuell: background of the caret line
  std::int32_t comment = 0;          // cKommentar
  std::int32_t number = 0;           // cZahl
  std::int32_t function = 0;         // cFunktion
  std::int32_t strings = 0;          // cStrings
  std::int32_t directive = 0;        // cDirekt
  std::int32_t op = 0;               // cOperator
  std::int32_t identifier = 0;       // cBezeichner
  std::int32_t structure = 0;        // cStruktur
  std::int32_t command = 0;          // cBefehl
  std::int32_t system_var = 0;       // cSysvar
  std::int32_t bold_comment = 0;     // cbKommentar
  std::int32_t bold_number = 0;      // cbZahl
  std::int32_t bold_function = 0;    // cbFunktion
  std::int32_t bold_strings = 0;     // cbStrings; the escapes inside strings get the opposite
  std::int32_t bold_directive = 0;   // cbDirekt
  std::int32_t bold_operator = 0;    // cbOperator
  std::int32_t bold_identifier = 0;  // cbBezeichner
  std::int32_t bold_structure = 0;   // cbStruktur
  std::int32_t bold_command = 0;     // cbBefehl
  std::int32_t bold_system_var = 0;  // cbSysvar
};

// The settings-file key of each colour and bold flag, in the order in which they are written.
struct SyntaxColorKey {
  const char* key;
  std::int32_t SyntaxColors::*value;
};
inline constexpr SyntaxColorKey kSyntaxColorKeys[] = {
    {"cNormal", &SyntaxColors::normal},
    {"cAktuell", &SyntaxColors::current},
    {"cKommentar", &SyntaxColors::comment},
    {"cZahl", &SyntaxColors::number},
    {"cFunktion", &SyntaxColors::function},
    {"cStrings", &SyntaxColors::strings},
    {"cOperator", &SyntaxColors::op},
    {"cStruktur", &SyntaxColors::structure},
    {"cBefehl", &SyntaxColors::command},
    {"cPapier", &SyntaxColors::paper},
    {"cBezeichner", &SyntaxColors::identifier},
    {"cSysvar", &SyntaxColors::system_var},
    {"cDirekt", &SyntaxColors::directive},
    {"cbKommentar", &SyntaxColors::bold_comment},
    {"cbZahl", &SyntaxColors::bold_number},
    {"cbFunktion", &SyntaxColors::bold_function},
    {"cbStrings", &SyntaxColors::bold_strings},
    {"cbOperator", &SyntaxColors::bold_operator},
    {"cbStruktur", &SyntaxColors::bold_structure},
    {"cbBefehl", &SyntaxColors::bold_command},
    {"cbBezeichner", &SyntaxColors::bold_identifier},
    {"cbSysvar", &SyntaxColors::bold_system_var},
    {"cbDirekt", &SyntaxColors::bold_directive},
};

// The control's message numbers used here.
enum class StyleMessage : std::int32_t {
  ClearAll = 2050,
  SetFore = 2051,
  SetBack = 2052,
  SetBold = 2053,
  CaretLineVisible = 2096,
  CaretLineBack = 2098,
};

struct StyleCommand {
  StyleMessage message;
  std::int32_t wparam;
  std::int32_t lparam;

  bool operator==(const StyleCommand&) const = default;
};

// The messages in the order they are sent. A caret line in the text colour would hide the caret, so
// `colors.current` is first moved to the opposite colour and keeps it.
std::vector<StyleCommand> LexerColorCommands(SyntaxColors& colors);

}  // namespace quendra::editor

// The control's side of the language lexer: Scintilla's lexer interface over the portable lexer. The
// control owns one instance per document and releases it itself.
#pragma once

#include <ILexer.h>

#include <string>
#include <vector>

#include "editor/lexer/lexer.h"

namespace quendra::scilexer {

// The number under which the control knows the language's lexer (SCI_SETLEXER, SCI_GETLEXER).
inline constexpr int kQuendraLexerId = 79;

class ScintillaLexer final : public Scintilla::ILexer5 {
 public:
  int SCI_METHOD Version() const override;
  void SCI_METHOD Release() override;
  const char* SCI_METHOD PropertyNames() override;
  int SCI_METHOD PropertyType(const char* name) override;
  const char* SCI_METHOD DescribeProperty(const char* name) override;
  Sci_Position SCI_METHOD PropertySet(const char* key, const char* value) override;
  const char* SCI_METHOD PropertyGet(const char* key) override;
  const char* SCI_METHOD DescribeWordListSets() override;
  Sci_Position SCI_METHOD WordListSet(int list, const char* words) override;
  void SCI_METHOD Lex(Sci_PositionU start, Sci_Position length, int init_style,
                      Scintilla::IDocument* document) override;
  void SCI_METHOD Fold(Sci_PositionU start, Sci_Position length, int init_style,
                       Scintilla::IDocument* document) override;
  void* SCI_METHOD PrivateCall(int operation, void* pointer) override;
  int SCI_METHOD LineEndTypesSupported() override;
  int SCI_METHOD AllocateSubStyles(int style_base, int style_count) override;
  int SCI_METHOD SubStylesStart(int style_base) override;
  int SCI_METHOD SubStylesLength(int style_base) override;
  int SCI_METHOD StyleFromSubStyle(int sub_style) override;
  int SCI_METHOD PrimaryStyleFromStyle(int style) override;
  void SCI_METHOD FreeSubStyles() override;
  void SCI_METHOD SetIdentifiers(int style, const char* identifiers) override;
  int SCI_METHOD DistanceToSecondaryStyles() override;
  const char* SCI_METHOD GetSubStyleBases() override;
  int SCI_METHOD NamedStyles() override;
  const char* SCI_METHOD NameOfStyle(int style) override;
  const char* SCI_METHOD TagsOfStyle(int style) override;
  const char* SCI_METHOD DescriptionOfStyle(int style) override;
  const char* SCI_METHOD GetName() override;
  int SCI_METHOD GetIdentifier() override;

 private:
  lexer::Lexer lexer_;
  std::string property_;  // the answer of the last PropertyGet
  std::vector<char> text_;
  std::vector<lexer::Style> styles_;
};

}  // namespace quendra::scilexer

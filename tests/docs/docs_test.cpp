// Keeps the documentation in step with the interpreter: the reference has an entry for every statement,
// function, system variable, option and message the interpreter has, and names nothing else; every
// runnable example in the guide and the reference gives the output written beside it.
//
// The Windows families register only in the Windows build, so only there is the list complete; the native
// build checks the portable families' names and runs the examples under the sanitizers.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "commands/library/library_families.h"
#include "common/text/error_texts.h"
#include "common/text/strings.h"
#include "engine/core/core_families.h"
#include "tests/docs/doc_reader.h"
#include "tests/engine/support/program_check.h"
#include "tests/engine/support/test_host.h"
#ifdef _WIN32
#include "interpreter/families.h"
#endif

namespace quendra::docs {

// A failing example names its place, not its bytes.
void PrintTo(const Example& example, std::ostream* out) { *out << example.where; }

namespace {

const Document& Docs() {
  static const Document docs = [] {
    Document read;
    const std::filesystem::path folder(QUENDRA_DOCS);
    std::vector<std::filesystem::path> files = {folder / "guide.md"};
    for (const auto& file : std::filesystem::directory_iterator(folder / "reference")) {
      if (file.path().extension() == ".md") files.push_back(file.path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
      const std::string label = file.parent_path().filename().string() + "/" + file.filename().string();
      ReadMarkdown(testing::ReadWholeFile(file.string()), label, read);
    }
    return read;
  }();
  return docs;
}

// The families whose tables the reference must cover: in the Windows build the interpreter's own list,
// natively the engine's and the portable library's.
const Registry& Families() {
  static const Registry registry = [] {
#ifdef _WIN32
    return InterpreterFamilies();
#else
    Registry families;
    AddCoreFamilies(families);
    AddPortableFamilies(families);
    return families;
#endif
  }();
  return registry;
}

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::Statement: return "statements";
    case Kind::Function: return "functions";
    case Kind::Variable: return "system variables";
    case Kind::Option: return "options";
    case Kind::Keyword: return "keywords";
  }
  return "";
}

// Every registered name by kind, upper case as the reference writes it.
std::map<Kind, std::set<std::string>> Registered() {
  std::map<Kind, std::set<std::string>> names;
  for (const Family* family : Families().families()) {
    for (const Statement& entry : family->statements)
      names[Kind::Statement].insert(UpperAscii(entry.keyword));
    for (const Function& entry : family->functions) names[Kind::Function].insert(UpperAscii(entry.name));
    for (const SystemVariable& entry : family->variables)
      names[Kind::Variable].insert(UpperAscii(entry.name));
    for (const Option& entry : family->options) names[Kind::Option].insert(UpperAscii(entry.name));
    // CREATEBUTTON(...) is CREATE("BUTTON", ...) under a name of its own, which the reference lists.
    for (const JoinedSubcommands& entry : family->joined) {
      for (std::string_view subcommand : entry.subcommands) {
        names[Kind::Function].insert(std::string(entry.function).append(subcommand));
      }
    }
  }
  return names;
}

std::map<Kind, std::set<std::string>> Documented() {
  std::map<Kind, std::set<std::string>> names;
  for (const Entry& entry : Docs().entries) names[entry.kind].insert(entry.name);
  return names;
}

// "functions: A, B; options: C" for the names of `names` that `other` lacks.
std::string Missing(const std::map<Kind, std::set<std::string>>& names,
                    std::map<Kind, std::set<std::string>> other) {
  std::string message;
  for (const auto& [kind, set] : names) {
    std::string list;
    for (const std::string& name : set) {
      if (!other[kind].contains(name)) list += (list.empty() ? "" : ", ") + name;
    }
    if (!list.empty()) message += std::string(message.empty() ? "" : "; ") + KindName(kind) + ": " + list;
  }
  return message;
}

TEST(Reference, HasAnEntryForEveryBuiltIn) {
  const std::string missing = Missing(Registered(), Documented());
  EXPECT_EQ(missing, "") << "registered but not in docs/reference: " << missing;
}

#ifdef _WIN32
// Only the interpreter's registry is complete, so only here can an entry be shown to name nothing.
TEST(Reference, NamesOnlyBuiltIns) {
  std::map<Kind, std::set<std::string>> documented = Documented();
  const std::set<std::string> keywords = documented[Kind::Keyword];
  documented.erase(Kind::Keyword);
  const std::string unknown = Missing(documented, Registered());
  EXPECT_EQ(unknown, "") << "in docs/reference but not registered: " << unknown;
  // The executor's own keywords are no registered statements: a name that is belongs under Statements.
  std::string registered;
  for (const std::string& keyword : keywords) {
    if (Families().FindStatement(keyword)) registered += (registered.empty() ? "" : ", ") + keyword;
  }
  EXPECT_EQ(registered, "") << "listed as keywords but registered as statements: " << registered;
}
#endif

// The executor's and the loader's own keywords are in no table; a word they do not know is error 102, so
// each keyword entry, written as its syntax shows it, must give some other result.
TEST(Reference, NamesOnlyKeywordsTheExecutorKnows) {
  std::string unknown;
  for (const Entry& entry : Docs().entries) {
    if (entry.kind != Kind::Keyword) continue;
    const std::string source = "Set(\"ErrorLevel\", -2)\r\n" + entry.syntax + "\r\nPrint %ErrNumber\r\n";
    if (testing::RunProgram(source, true, {}, {}, &Families()).output == "102\n") unknown += " " + entry.name;
  }
  EXPECT_EQ(unknown, "") << "keywords in docs/reference that the executor does not know:" << unknown;
}

TEST(Reference, ListsEveryMessageWithItsText) {
  const std::map<int, std::string>& documented = Docs().errors;
  std::string missing, unknown;
  for (int number = 0; number <= 999; ++number) {
    const bool has = HasErrorText(number);
    const auto found = documented.find(number);
    if (has && found == documented.end()) missing += " " + std::to_string(number);
    if (!has && found != documented.end()) unknown += " " + std::to_string(number);
    if (!has || found == documented.end()) continue;
    // The reference writes a message on one line.
    const std::string text = ReplaceAll(ErrorText(number), "\r\n", "");
    EXPECT_EQ(std::string(TrimRight(ToAnsi(found->second))), std::string(TrimRight(text)))
        << "message " << number;
  }
  EXPECT_EQ(missing, "") << "messages not in docs/reference:" << missing;
  EXPECT_EQ(unknown, "") << "messages in docs/reference that the interpreter does not have:" << unknown;
}

// A block of docs/handlers.md whose first line names a file ("// commands/library/text.cpp") shows that
// file's code: each of its lines is found there, in order, with what lies between left out.
TEST(Guide, ShowsTheCodeOfTheFilesItNames) {
  const std::filesystem::path root = std::filesystem::path(QUENDRA_DOCS).parent_path();
  std::istringstream guide(testing::ReadWholeFile((root / "docs" / "handlers.md").string()));
  int blocks = 0;
  for (std::string line; std::getline(guide, line);) {
    if (line != "```cpp" || !std::getline(guide, line) || !line.starts_with("// ")) continue;
    const std::filesystem::path file = root / line.substr(3);
    SCOPED_TRACE(line.substr(3));
    ASSERT_TRUE(std::filesystem::exists(file));
    std::istringstream code(testing::ReadWholeFile(file.string()));
    std::string code_line;
    for (std::string shown; std::getline(guide, shown) && shown != "```";) {
      if (shown.empty()) continue;
      bool found = false;
      while (!found && std::getline(code, code_line)) found = code_line == shown;
      EXPECT_TRUE(found) << "not in the file, or not in this order: " << shown;
      if (!found) break;
    }
    ++blocks;
  }
  EXPECT_GE(blocks, 2);
}

class Examples : public ::testing::TestWithParam<Example> {};

TEST_P(Examples, GiveTheOutputWrittenBesideThem) {
  const Example& example = GetParam();
  SCOPED_TRACE(example.where);
  testing::ExpectSourceGivesItsExpectations(example.source, &Families());
}

INSTANTIATE_TEST_SUITE_P(Docs, Examples, ::testing::ValuesIn(Docs().examples),
                         [](const ::testing::TestParamInfo<Example>& info) {
                           std::string name = info.param.where;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace quendra::docs

// Runs every program in this folder with the library's families and compares what it did with the
// expectations in its comments (tests/engine/support/program_check.h). The programs in win32/ run only in
// the Windows build; what they write to the registry lies under kScratchKey and is removed.
#ifdef _WIN32
#include <windows.h>
#endif

#include <gtest/gtest.h>

#include "commands/library/library_families.h"
#ifdef _WIN32
#include "commands/windows/windows_family.h"
#endif
#include "tests/engine/support/program_check.h"

namespace quendra {
namespace {

const Registry& Families() {
  static const Registry registry = [] {
    Registry families;
    AddPortableFamilies(families);
#ifdef _WIN32
    for (const Family* family : {&kSettingsFamily, &kProcessFamily, &kDesktopFamily, &kDllFamily,
                                 &kSoundFamily, &kPortFamily, &kEventsFamily})
      families.Add(*family);
#endif
    return families;
  }();
  return registry;
}

std::vector<std::string> Programs() {
  std::vector<std::string> names = testing::ProgramsIn(QUENDRA_LIBRARY_PROGRAMS);
#ifdef _WIN32
  // The programs that need Windows itself: INI files, the registry, processes, the clipboard.
  const std::vector<std::string> windows = testing::ProgramsIn(QUENDRA_LIBRARY_PROGRAMS "/win32", "win32/");
  names.insert(names.end(), windows.begin(), windows.end());
#endif
  return names;
}

class LibraryProgram : public ::testing::TestWithParam<std::string> {
 protected:
#ifdef _WIN32
  static constexpr const char* kScratchKey = "Software\\QuendraLibraryTest";
  void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, kScratchKey); }
#endif
};

TEST_P(LibraryProgram, GivesItsExpectedOutput) {
  testing::ExpectProgramGivesItsExpectations(std::string(QUENDRA_LIBRARY_PROGRAMS) + "/" + GetParam(),
                                             &Families());
}

INSTANTIATE_TEST_SUITE_P(Programs, LibraryProgram, ::testing::ValuesIn(Programs()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           return testing::TestNameOf(info.param);
                         });

}  // namespace
}  // namespace quendra

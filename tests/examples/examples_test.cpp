// Runs every example in the real interpreter as a user would: answers its questions, looks for its
// window, closes it, and expects the program to end without an error.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/driver/driver.h"

namespace quendra::driver {
namespace {

struct Example {
  const char* file;
  const wchar_t* window;                 // the caption of its main window
  std::function<void(Process&)> answer;  // what the user does before closing it
};

void Confirm(Process& program, const wchar_t* dialog, int button) {
  const HWND window = program.WaitForWindow(dialog);
  SendMessageW(window, WM_COMMAND, button, 0);
  program.WaitUntil([&] { return !IsWindow(window); }, "the dialog to close");
}

const Example kExamples[] = {
    {"hallo.tvl", L"Hallo", [](Process& p) { Confirm(p, L"Frage", IDOK); }},
    {"formular.tvl", L"Anmeldung", nullptr},
    {"zeichnung.tvl", L"Zeichnung", nullptr},
    {"zahlenraten.tvl", L"Zahlenraten", [](Process& p) { Confirm(p, L"Tipp", IDCANCEL); }},
    {"textwerkzeug.tvl", L"Textwerkzeug", nullptr},
    {"klassen.tvl", L"Klassen", nullptr},
    {"dll.tvl", L"DLL-Aufruf", nullptr},
    {"szene.tvl", L"3D-Szene", nullptr},
    {"drucken.tvl", L"Drucken", nullptr},
    {"menue.tvl", L"Menü", nullptr},
};

class Examples : public ::testing::TestWithParam<Example> {};

TEST_P(Examples, RunsUntilItsWindowIsClosed) {
  const Example& example = GetParam();
  const std::string path = std::string(QUENDRA_EXAMPLES) + "\\" + example.file;
  Process program(ProgramBeside(L"QuendraFree.exe"), L"\"" + std::wstring(path.begin(), path.end()) + L"\"");
  if (example.answer) example.answer(program);
  RequestClose(program.WaitForWindow(example.window));
  EXPECT_EQ(program.WaitForExit(), 0u);
}

INSTANTIATE_TEST_SUITE_P(All, Examples, ::testing::ValuesIn(kExamples),
                         [](const ::testing::TestParamInfo<Example>& info) {
                           const std::string file = info.param.file;
                           return file.substr(0, file.find('.'));
                         });

}  // namespace
}  // namespace quendra::driver

// ansi.exe: the character table. It takes no arguments; the editor starts it and does not wait.
#include <windows.h>

#include <cstdlib>
#include <exception>

#include "chartab/table_window.h"

namespace quendra::chartab {
namespace {

class CharTableApplication : public Application {
 public:
  CharTableApplication() : Application(kApplicationName) {}

 protected:
  std::unique_ptr<WindowObject> CreateMainWindow() override {
    return InitTableWindow(nullptr, "TVN-ANSI-Tabelle 5.0-32");
  }
};

int RunCharTable(int show) {
  CharTableApplication application;
  return application.Run(show);
}

}  // namespace
}  // namespace quendra::chartab

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int show) {
  try {
    return quendra::chartab::RunCharTable(show);
  } catch (const std::exception& failure) {
    OutputDebugStringA(failure.what());
    return EXIT_FAILURE;
  }
}

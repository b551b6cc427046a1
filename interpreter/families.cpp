#include "interpreter/families.h"

#include <windows.h>

#include "commands/library/library_families.h"
#include "commands/library/network/network_families.h"
#include "commands/windows/drawing.h"
#include "commands/windows/main_window.h"
#include "commands/windows/window_procedures.h"
#include "commands/windows/windows_family.h"
#include "engine/core/core_families.h"
#include "engine/core/subclass.h"

namespace quendra {
namespace {

class MainWindowPump final : public EventPump {
 public:
  void Pump() override { PumpMessages(TheWindow()); }
  void BeforeNextStatement() override {
    if (TheEvents().menu_item == kInformationItem) ShowAbout();
  }
  void EnsureMainWindow() override { quendra::EnsureMainWindow(TheWindow()); }
  bool Printing() override { return Drawing().printing; }
  void ShowAbout() override {
    WindowState& window = TheWindow();
    quendra::EnsureMainWindow(window);
    TheEvents().menu_item = kInformationShown;
    MessageBoxA(window.window, "Quendra 11 Free\r\nInterpreter 11.2a-NT", "Q U E N D R A",
                MB_SYSTEMMODAL | MB_ICONINFORMATION | MB_OK);
    if (!PumpSuspended(*window.program)) {
      InvalidateRect(window.window, nullptr, FALSE);
      UpdateWindow(window.window);
    }
  }
};

}  // namespace

const Registry& InterpreterFamilies() {
  static const Registry registry = [] {
    Registry families;
    AddCoreFamilies(families);
    families.Add(kMainWindowFamily);
    families.Add(kEventsFamily);
    families.Add(kSystemFamily);
    families.Add(kMenusFamily);
    families.Add(kCreateFamily);
    families.Add(kControlsFamily);
    families.Add(kDrawingFamily);
    families.Add(kPicturesFamily);
    families.Add(kPictureHandlesFamily);
    families.Add(kPrintingFamily);
    families.Add(kOpenGLFamily);
    families.Add(kDialogsFamily);
    families.Add(kListsFamily);
    families.Add(kKeysFamily);
    families.Add(kControlFamilies);
    AddPortableFamilies(families);
    for (const Family* family :
         {&kSettingsFamily, &kDllFamily, &kDesktopFamily, &kSoundFamily, &kPortFamily, &kProcessFamily}) {
      families.Add(*family);
    }
    families.Add(kFtpFamily);
    families.Add(kSmtpFamily);
    families.Add(kDownloadFamily);
    families.Add(kRichTextFamily);
    families.Add(kSubclassFamily);
    return families;
  }();
  return registry;
}

EventPump& WindowsPump() {
  static MainWindowPump pump;
  return pump;
}

}  // namespace quendra

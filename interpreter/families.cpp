#include "interpreter/families.h"

#include "commands/windows/main_window.h"
#include "commands/windows/windows_family.h"
#include "engine/core/core_families.h"

namespace quendra {
namespace {

class MainWindowPump final : public EventPump {
 public:
  void Pump() override { PumpMessages(TheWindow()); }
  void EnsureMainWindow() override { quendra::EnsureMainWindow(TheWindow()); }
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
    families.Add(kDialogsFamily);
    families.Add(kListsFamily);
    families.Add(kKeysFamily);
    families.Add(kControlFamilies);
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

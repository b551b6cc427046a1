#include "editor/app/menus.h"

#include <commctrl.h>

#include <span>
#include <vector>

#include "common/resources/resource_ids.h"
#include "common/text/ansi_literal.h"
#include "editor/app/command_ids.h"
#include "editor/app/menu_pictures.h"
#include "editor/runtime/win32/list_controls.h"
#include "editor/runtime/win32/menus.h"

namespace quendra::editor {
namespace {

// An item; id 0 is a separator, and a submenu is an item with its own list.
struct MenuItem {
  int id;
  const char* text;
  int picture = kNoPicture;  // index in the strip "TOOLBAR"
  std::span<const MenuItem> submenu = {};
};

constexpr MenuItem kSeparator{0, "-"};

constexpr MenuItem kRecentMenu[] = {{Id(Command::RecentSeparator), "-"},
                                    {Id(Command::ClearRecent), "Liste löschen"_ansi}};

constexpr MenuItem kFileMenu[] = {
    {Id(Command::NewFile), "Neue Datei", 11},
    {Id(Command::OpenFile), "Datei öffnen"_ansi, 12},
    {-1, "Zuletzt verwendet", kNoPicture, kRecentMenu},
    kSeparator,
    {Id(Command::Save), "Datei speichern\tF2 / Strg+S", 13},
    {Id(Command::SaveAs), "Speichern unter...\tAlt+F2"},
    {Id(Command::CreateBackup), "Sicherungskopie erstellen\tStrg+F2"},
    {Id(Command::RestoreBackup), "Sicherung wiederherstellen\tStrg+F3"},
    kSeparator,
    {Id(Command::Close), "Datei schließen\tStrg+F4"_ansi},
    {Id(Command::CloseAll), "Alle Dateien schließen"_ansi},
    kSeparator,
    {Id(Command::Print), "Drucken...", 19},
    {Id(Command::StartProgram), "Programm aufrufen..."},
    kSeparator,
    {Id(Command::Exit), "Beenden\tAlt+X", 49},
};

constexpr MenuItem kEditMenu[] = {
    {Id(Command::Undo), "Rückgänging \tAlt+BS / Strg+Z"_ansi, 8},
    {Id(Command::Redo), "Wiederherstellen\tStrg+Y", 9},
    kSeparator,
    {Id(Command::Cut), "Ausschneiden \tShift+Entf", 5},
    {Id(Command::Copy), "Kopieren \tStrg+Einfg", 6},
    {Id(Command::Paste), "Einfügen \tShift+Einfg"_ansi, 7},
    {Id(Command::Delete), "Löschen \tStrg+Entf"_ansi, 10},
    kSeparator,
    {Id(Command::SelectAll), "Alles Auswählen \tStrg+A"_ansi},
    {Id(Command::DeleteAll), "Alles Löschen"_ansi},
    {Id(Command::DeleteLine), "Zeile Löschen \tStrg+K"_ansi},
    kSeparator,
    {Id(Command::Indent), "Einrücken \tStrg+I"_ansi, 1},
    {Id(Command::Unindent), "Ausrücken \tStrg+O"_ansi, 0},
    {Id(Command::IndentWithText), "Einrücken mit Text \tStrg+T"_ansi},
    kSeparator,
    {Id(Command::InsertFile), "Einfügen aus Datei... \tStrg+R"_ansi},
    {Id(Command::CopyAsFile), "Kopieren als Datei... \tStrg+W"},
    kSeparator,
    {Id(Command::DateAndTime), "Datum und Zeit\tF5"},
    {Id(Command::ClipboardViewer), "Zwischenablage"},
};

constexpr MenuItem kSearchMenu[] = {
    {Id(Command::Find), "Suchen...\tStrg+F", 17},         {Id(Command::Replace), "Ersetzen...\tStrg+H", 18},
    {Id(Command::FindNext), "Weitersuchen\tF3 / Strg+L"}, kSeparator,
    {Id(Command::GotoLine), "Gehe zu Zeile...\tStrg+G"},
};

constexpr MenuItem kRunMenu[] = {{Id(Command::Run), "Ausführen (Interpreter)\tF7"_ansi, 47}};

constexpr MenuItem kNavigationMenu[] = {
    {Id(Command::NavigationList), "Liste", 32},
    {Id(Command::NavigationTree), "Baum", 32},
    {Id(Command::NavigationNone), "Keine", 32},
};

constexpr MenuItem kOptionsMenu[] = {
    {Id(Command::TabWidth), "Tabulator..."},
    {Id(Command::BackupOnLoad), "Sicherheitskopie beim Laden einer Datei erstellen", 32},
    kSeparator,
    {Id(Command::Font), "Schrift..."},
    {Id(Command::SyntaxColors), "Syntaxfarben..."},
    kSeparator,
    {Id(Command::GeneralSettings), "Allgemeine Einstellungen...", 15},
    {Id(Command::IncludePath), "Include-Pfad..."},
    kSeparator,
    {-1, "Navigation", kNoPicture, kNavigationMenu},
    {Id(Command::RefreshNavigation), "Navigation aktualisieren \tF6"},
};

constexpr MenuItem kToolsMenu[] = {
    {Id(Command::DialogDesigner), "Dialoge gestalten"},
    {Id(Command::MenuDesigner), "Menüdesigner"_ansi},
    kSeparator,
    {Id(Command::Calculator), "Rechner"},
    {Id(Command::CharacterTable), "ANSI-Tabelle"},
};

constexpr MenuItem kUserMenu[] = {
    {Id(Command::UserMenuSeparator), "-"},
    {Id(Command::EditUserMenu), "Menupunkte bearbeiten..."},
};

constexpr MenuItem kHelpMenu[] = {
    {Id(Command::Help), "QuendraFree Hilfe\tF1", 51},
    {Id(Command::Reference), "Referenz\tAlt+F1", 50},
    {Id(Command::ContextHelp), "Kontextabhängig\tStrg+F1"_ansi, 16},
    {Id(Command::EditorHelp), "Hilfe zu Quended\tShift+F1"},
    {Id(Command::SearchHelp), "Suche in der Hilfe..."},
    kSeparator,
    {Id(Command::About), "Über"_ansi, 58},
};

struct MenuTitle {
  const char* text;
  std::span<const MenuItem> items;
};

constexpr MenuTitle kMenuBar[] = {
    {"&Datei", kFileMenu},
    {"&Bearbeiten", kEditMenu},
    {"&Suchen", kSearchMenu},
    {"&QuendraFree", kRunMenu},
    {"&Optionen", kOptionsMenu},
    {"&Wasmon", kToolsMenu},
    {"Benutzer&menü"_ansi, kUserMenu},
    {"&Hilfe", kHelpMenu},
};

HMENU BuildMenu(std::span<const MenuItem> items) {
  HMENU menu = CreatePopupMenu();
  for (const MenuItem& item : items) {
    if (!item.submenu.empty()) {
      AppendSubmenuEntry(menu, BuildMenu(item.submenu), item.text);
    } else {
      AppendMenuEntry(menu, item.id, item.text, item.picture);
    }
  }
  return menu;
}

// As the run time's add_accelerator numbers them.
enum Modifier : std::int32_t { kPlain = 0, kShift = 1, kCtrl = 2, kAlt = 4 };

struct Accelerator {
  Command command;
  WORD key;
  BYTE modifiers;
};

constexpr Accelerator kAccelerators[] = {
    {Command::Enter, VK_RETURN, kPlain},   {Command::Save, VK_F2, kPlain},
    {Command::Save, 'S', kCtrl},           {Command::SaveAs, VK_F2, kAlt},
    {Command::CreateBackup, VK_F2, kCtrl}, {Command::RestoreBackup, VK_F3, kCtrl},
    {Command::Close, VK_F4, kCtrl},        {Command::Exit, 'X', kAlt},
    {Command::DeleteLine, 'K', kCtrl},     {Command::Indent, 'I', kCtrl},
    {Command::Unindent, 'O', kCtrl},       {Command::IndentWithText, 'T', kCtrl},
    {Command::InsertFile, 'R', kCtrl},     {Command::CopyAsFile, 'W', kCtrl},
    {Command::DateAndTime, VK_F5, kPlain}, {Command::Find, 'F', kCtrl},
    {Command::Replace, 'H', kCtrl},        {Command::FindNext, VK_F3, kPlain},
    {Command::FindNext, 'L', kCtrl},       {Command::GotoLine, 'G', kCtrl},
    {Command::Run, VK_F7, kPlain},         {Command::RefreshNavigation, VK_F6, kPlain},
    {Command::Help, VK_F1, kPlain},        {Command::Reference, VK_F1, kAlt},
    {Command::ContextHelp, VK_F1, kCtrl},  {Command::EditorHelp, VK_F1, kShift},
    {Command::ToggleFolds, VK_F4, kPlain}, {Command::ContextMenu, VK_APPS, kPlain},
    {Command::NextTab, VK_TAB, kCtrl},
};

struct ToolbarButton {
  int picture;  // index in the strip "TOOLBAR"; -1 a separator
  Command command;
  const char* tooltip;
};

constexpr ToolbarButton kToolbar[] = {
    {11, Command::NewFile, "Neue Datei"},
    {12, Command::OpenFile, "Öffnen"_ansi},
    {13, Command::Save, "Speichern"},
    {-1, Command::None, ""},
    {8, Command::Undo, "Rückgängig"_ansi},
    {9, Command::Redo, "Wiederherstellen"},
    {-1, Command::None, ""},
    {5, Command::Cut, "Ausschneiden"},
    {6, Command::Copy, "Kopieren"},
    {7, Command::Paste, "Einfügen"_ansi},
    {10, Command::Delete, "Löschen"_ansi},
    {-1, Command::None, ""},
    {17, Command::Find, "Suchen"},
    {18, Command::Replace, "Ersetzen"},
    {-1, Command::None, ""},
    {47, Command::Run, "Ausführen (Interpreter)"_ansi},
    {-1, Command::None, ""},
    {15, Command::GeneralSettings, "Allgemeine Einstellungen"},
    {19, Command::Print, "Drucken"},
    {16, Command::ContextHelp, "Kontexthilfe"},
    {51, Command::Help, "Hilfe"},
    {-1, Command::None, ""},
    {49, Command::Exit, "Programm beenden"},
};

}  // namespace

HMENU BuildMenuBar() {
  HMENU bar = CreateMenu();
  for (const MenuTitle& title : kMenuBar)
    AppendMenuA(bar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(BuildMenu(title.items)), title.text);
  return bar;
}

void InstallAccelerators() {
  for (const Accelerator& entry : kAccelerators)
    runtime::add_accelerator(Id(entry.command), entry.key, entry.modifiers);
}

HIMAGELIST LoadToolbarPictures(HINSTANCE instance) {
  return ImageList_LoadImageA(instance, resources::kToolbarBitmap, 16, 0, RGB(192, 192, 192), IMAGE_BITMAP,
                              LR_CREATEDIBSECTION);
}

HWND BuildToolbar(HWND parent, HINSTANCE instance, HIMAGELIST images) {
  const HWND toolbar = runtime::create_control(
      TOOLBARCLASSNAMEA, "",
      WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_TOP | CCS_NODIVIDER, 0, 0, 0, 0, parent,
      9000, instance, 0);
  SendMessageA(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  SendMessageA(toolbar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
  std::vector<TBBUTTON> buttons;
  for (const ToolbarButton& entry : kToolbar) {
    TBBUTTON button{};
    if (entry.picture < 0) {
      button.fsStyle = BTNS_SEP;
    } else {
      button.iBitmap = entry.picture;
      button.idCommand = Id(entry.command);
      button.fsState = TBSTATE_ENABLED;
      button.fsStyle = BTNS_BUTTON;
    }
    buttons.push_back(button);
  }
  SendMessageA(toolbar, TB_ADDBUTTONSA, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
  SendMessageA(toolbar, TB_AUTOSIZE, 0, 0);
  return toolbar;
}

const char* ToolbarTooltip(int id) {
  for (const ToolbarButton& entry : kToolbar)
    if (entry.picture >= 0 && Id(entry.command) == id) return entry.tooltip;
  return "";
}

}  // namespace quendra::editor

#include "editor/app/documents.h"

#include <windows.h>

#include <commctrl.h>
#include <commdlg.h>

#include "common/text/ansi_literal.h"
#include "editor/app/backups.h"
#include "editor/app/main_window.h"
#include "editor/app/recent_files.h"
#include "editor/control/globals.h"
#include "editor/runtime/win32/events.h"
#include "editor/runtime/win32/window_module.h"

namespace quendra::editor {
namespace {

constexpr char kOpenFilter[] =
    "Quendra Source (*.torvel;*.qndr;*.tvl;)\0*.torvel;*.tvl;*.qndr\0IncludeDatei/Header "
    "(*.inc;*.ph)\0*.inc;*.ph\0"
    "TorvelScript (*.tvsc)\0*.tvsc\0QNGL Dateien (*.qngl)\0*.qngl\0Textdateien (*.txt)\0*.txt\0"
    "Alle Dateien (*.*)\0*.*\0";
constexpr char kSaveFilter[] =
    "Quendra-Datei (*.qndr)\0*.qndr\0Quendra-Datei (*.tvl)\0*.tvl\0Quendra-Datei (*.torvel)\0*.torvel\0"
    "Include-Datei (*.inc)\0*.inc\0Header-Datei (*.ph)\0*.ph\0TorvelScript (*.tvsc)\0*.tvsc\0"
    "QNGL-Datei (*.qngl)\0*.qngl\0Text-Datei (*.txt)\0*.txt\0Beliebige Datei (*.*)\0*.*\0";

void SetTabText(App& app, int index, const std::string& text) {
  TCITEMA item{};
  item.mask = TCIF_TEXT;
  item.pszText = const_cast<char*>(text.c_str());
  SendMessageA(app.ui.tabs, TCM_SETITEMA, index, reinterpret_cast<LPARAM>(&item));
}

void InsertTab(App& app, int index, const std::string& text) {
  TCITEMA item{};
  item.mask = TCIF_TEXT;
  item.pszText = const_cast<char*>(text.c_str());
  SendMessageA(app.ui.tabs, TCM_INSERTITEMA, index, reinterpret_cast<LPARAM>(&item));
}

std::string TabText(const Document& document) {
  return document.file_name.empty() ? std::string("Neu") : ExtractFileName(document.file_name);
}

void HideEditor(Document& document) {
  const HWND window = document.editor->Window();
  runtime::set_window_pos(window, 0, 0, 0, 0, 0);
  runtime::enable_window(window, false);
}

// A document with its control, placed in the tab control.
Document MakeDocument(App& app, int index) {
  Document document;
  const RECT place = EditorPlace(app.ui.tabs);
  document.editor = runtime::make_object<xscitorv>(methods::Create, app.ui.tabs, static_cast<int>(place.left),
                                                   static_cast<int>(place.top), static_cast<int>(place.right),
                                                   static_cast<int>(place.bottom), 4000 + index);
  return document;
}

bool RoomForAnother(App& app) {
  if (static_cast<int>(app.documents.size()) < kMaxDocuments) return true;
  Prompts().inform("Es sind bereits 100 Dateien geöffnet."_ansi, "Information");
  return false;
}

// The control ids follow the slots; after a close the later documents move down one.
void Renumber(App& app) {
  for (std::size_t i = 0; i < app.documents.size(); ++i)
    SetWindowLongPtrA(app.documents[i].editor->Window(), GWLP_ID, 4000 + static_cast<LONG_PTR>(i));
}

int AskToSave(const Document& document) {
  return runtime::message_box("Die Datei wurde geändert. Soll sie gespeichert werden?"_ansi,
                              document.file_name, MB_YESNO | MB_ICONQUESTION);
}

bool IsModified(Document& document) { return document.editor->Window() && document.editor->GetModify() != 0; }

// The document's text to keep: false only when the user wanted it saved and that failed.
bool KeepOrSave(App& app, int index) {
  if (!IsModified(app.documents[index])) return true;
  if (AskToSave(app.documents[index]) != IDYES) return true;
  return SaveDocument(app, index);
}

std::string SaveFileDialog(const std::string& name) {
  runtime::FileChoice choice;
  choice.title = "Datei speichern:";
  choice.filter = kSaveFilter;
  choice.start_name = name.c_str();
  choice.default_extension = "qndr";
  choice.flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST;
  return runtime::choose_file(true, choice).str();
}

}  // namespace

std::string ExtractFileName(std::string_view path) {
  const std::size_t slash = path.rfind('\\');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string ExtractFilePath(std::string_view path) {
  const std::size_t slash = path.rfind('\\');
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string FullPath(std::string_view name) {
  const std::string copy(name);
  char buffer[MAX_PATH * 4] = {};
  const DWORD length = GetFullPathNameA(copy.c_str(), sizeof(buffer), buffer, nullptr);
  return length == 0 || length >= sizeof(buffer) ? copy : std::string(buffer, length);
}

std::string OpenFileDialog(App& app, const char* title, const std::string& pattern) {
  const std::string filter = pattern + '\0' + pattern + '\0';
  const std::string folder = ExtractFilePath(app.Current().file_name);
  runtime::FileChoice choice;
  choice.title = title;
  choice.filter = pattern.empty() ? kOpenFilter : filter.c_str();
  if (!pattern.empty() && !folder.empty()) choice.initial_folder = folder.c_str();
  choice.flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  return runtime::choose_file(false, choice).str();
}

void ShowEditor(App& app) {
  Document& document = app.Current();
  const HWND window = document.editor->Window();
  runtime::enable_window(window, true);
  const RECT place = EditorPlace(app.ui.tabs);
  runtime::set_window_pos(window, place.left, place.top, place.right, place.bottom, 0);
  app.shown_control = window;
  runtime::set_focus(window);
}

void SelectDocument(App& app, int index) {
  if (index != app.current) HideEditor(app.Current());
  app.current = index;
  SendMessageA(app.ui.tabs, TCM_SETCURSEL, index, 0);
  ShowEditor(app);
}

void OpenStartDocuments(App& app, const std::string& command_line_file, bool use_open_list) {
  std::vector<std::string> files;
  if (!command_line_file.empty()) {
    files.push_back(FullPath(command_line_file));
  } else if (use_open_list) {
    std::string_view list = app.open_file_list;
    while (!list.empty() && files.size() < kMaxDocuments) {
      const std::size_t end = list.find(';');
      const std::string_view field = list.substr(0, end);
      if (field.empty()) break;  // an empty field ends the list
      files.emplace_back(field);
      list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
    }
  }
  for (const std::string& file : files) {
    const DWORD attributes = GetFileAttributesA(file.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
    const int index = static_cast<int>(app.documents.size());
    Document document = MakeDocument(app, index);
    if (!document.editor->LoadFile(file)) {
      document.editor->Free();
      continue;
    }
    document.file_name = file;
    if (index == 0)
      SetTabText(app, 0, TabText(document));
    else
      InsertTab(app, index, TabText(document));
    if (index > 0) HideEditor(document);
    app.documents.push_back(std::move(document));
  }
  if (app.documents.empty()) app.documents.push_back(MakeDocument(app, 0));
  app.current = static_cast<int>(app.documents.size()) - 1;
  for (int i = 0; i < app.current; ++i) HideEditor(app.documents[i]);
  SendMessageA(app.ui.tabs, TCM_SETCURSEL, app.current, 0);
}

bool NewDocument(App& app) {
  if (!RoomForAnother(app)) return false;
  const int index = static_cast<int>(app.documents.size());
  InsertTab(app, index, "Neu");
  app.documents.push_back(MakeDocument(app, index));
  SelectDocument(app, index);
  return true;
}

bool OpenDocument(App& app, const std::string& file_name) {
  Document& current = app.Current();
  // Only an unnamed, unmodified document may give up its tab to the file.
  const bool reuse = current.file_name.empty() && !IsModified(current);
  if (!reuse && !RoomForAnother(app)) return false;
  Document document = MakeDocument(app, static_cast<int>(app.documents.size()));
  if (!document.editor->LoadFile(file_name)) {
    document.editor->Free();
    return false;
  }
  document.file_name = file_name;
  const bool backup = app.options.backup_on_load;
  if (reuse) {
    current.editor->Free();
    current = std::move(document);
    SetTabText(app, app.current, TabText(current));
    Renumber(app);
    app.shown_control = nullptr;
    ShowEditor(app);
  } else {
    const int index = static_cast<int>(app.documents.size());
    InsertTab(app, index, TabText(document));
    app.documents.push_back(std::move(document));
    SelectDocument(app, index);
  }
  if (backup) CreateBackup(app, app.current);
  return true;
}

bool SaveEditorToFile(App& app, int index, const std::string& file_name) {
  return app.documents[index].editor->SaveFile(file_name);
}

bool SaveDocument(App& app, int index) {
  Document& document = app.documents[index];
  if (document.file_name.empty()) return SaveDocumentAs(app, index);
  if (!SaveEditorToFile(app, index, document.file_name)) return false;
  document.editor->SetSavePoint();
  return true;
}

bool SaveDocumentAs(App& app, int index) {
  const std::string name = SaveFileDialog(app.documents[index].file_name);
  if (name.empty()) return false;
  if (!SaveEditorToFile(app, index, name)) return false;
  Document& document = app.documents[index];
  document.editor->SetSavePoint();
  document.file_name = name;
  SetTabText(app, index, TabText(document));
  AddRecentFile(app, name);
  return true;
}

bool SaveModifiedDocuments(App& app, bool ask, int always_save) {
  for (int i = 0; i < static_cast<int>(app.documents.size()); ++i) {
    Document& document = app.documents[i];
    if (!IsModified(document)) continue;
    if (ask) {
      if (!KeepOrSave(app, i)) return false;
    } else if (!document.file_name.empty() || i == always_save) {
      if (!SaveDocument(app, i)) return false;
    }
  }
  return true;
}

void OfferModifiedDocumentsBeforeEnd(App& app) {
  for (int i = 0; i < static_cast<int>(app.documents.size()); ++i) {
    while (IsModified(app.documents[i]) && AskToSave(app.documents[i]) == IDYES && !SaveDocument(app, i)) {
    }
  }
}

bool CloseDocument(App& app) {
  if (!KeepOrSave(app, app.current)) return false;
  if (app.documents.size() == 1) {
    Document& only = app.Current();
    only.file_name.clear();
    only.editor->ClearAll();
    only.editor->Send(SCI_EMPTYUNDOBUFFER);
    only.editor->SetSavePoint();
    SetTabText(app, 0, "Neu");
    return true;
  }
  const int index = app.current;
  app.Current().editor->Free();
  app.shown_control = nullptr;
  app.documents.erase(app.documents.begin() + index);
  SendMessageA(app.ui.tabs, TCM_DELETEITEM, index, 0);
  Renumber(app);
  // The document that followed the closed one takes its place; after the last, the one before.
  app.current = std::min(index, static_cast<int>(app.documents.size()) - 1);
  SendMessageA(app.ui.tabs, TCM_SETCURSEL, app.current, 0);
  ShowEditor(app);
  return true;
}

bool CloseAllDocuments(App& app) {
  if (!SaveModifiedDocuments(app, true, -1)) return false;
  while (app.documents.size() > 1) {
    app.documents.back().editor->Free();
    app.documents.pop_back();
    SendMessageA(app.ui.tabs, TCM_DELETEITEM, app.documents.size(), 0);
  }
  app.current = 0;
  Document& only = app.Current();
  only.file_name.clear();
  only.editor->ClearAll();
  only.editor->SetSavePoint();
  SetTabText(app, 0, "Neu");
  SendMessageA(app.ui.tabs, TCM_SETCURSEL, 0, 0);
  app.shown_control = nullptr;
  ShowEditor(app);
  return true;
}

}  // namespace quendra::editor

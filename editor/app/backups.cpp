#include "editor/app/backups.h"

#include <windows.h>

#include <Scintilla.h>

#include <ctime>
#include <fstream>
#include <iterator>

#include "editor/app/documents.h"
#include "editor/control/globals.h"

namespace quendra::editor {

std::string MakeTimeStamp() {
  const std::time_t now = std::time(nullptr);
  char stamp[32] = {};
  std::strftime(stamp, sizeof(stamp), "%Y.%m.%d - %H.%M", std::localtime(&now));
  return stamp;
}

bool ReadWholeFile(const std::string& name, std::string& bytes) {
  std::ifstream file(name, std::ios::binary);
  if (!file) return false;
  bytes.assign(std::istreambuf_iterator<char>(file), {});
  return !file.bad();
}

void CreateBackup(App& app, int index) {
  if (app.documents[index].file_name.empty() && !SaveDocumentAs(app, index)) return;
  SaveEditorToFile(app, index, app.documents[index].file_name + " " + MakeTimeStamp());
}

void RestoreBackup(App& app) {
  const std::string& own = app.Current().file_name;
  if (own.empty()) return;
  const std::string name = OpenFileDialog(app, "Wiederherstellen", ExtractFileName(own) + " *");
  if (name.empty()) return;
  std::string bytes;
  if (!ReadWholeFile(name, bytes)) {
    Prompts().file_error("Die Datei " + name + " kann nicht gelesen werden.");
    return;
  }
  xscitorv& editor = app.CurrentEditor();
  editor.Send(SCI_BEGINUNDOACTION);
  editor.Send(SCI_CLEARALL);
  editor.Send(SCI_ADDTEXT, bytes.size(), reinterpret_cast<LPARAM>(bytes.data()));
  editor.Send(SCI_ENDUNDOACTION);
  editor.SetSavePoint();
  editor.Send(SCI_GOTOPOS, 0);
}

}  // namespace quendra::editor

// Backup copies beside a document's file: its full name, a blank and the stamp YYYY.MM.DD - HH.MM.
// A copy of the same minute replaces the earlier one.
#pragma once

#include <string>

#include "editor/app/app.h"

namespace quendra::editor {

std::string MakeTimeStamp();
// An unnamed document is saved under a name first; a cancelled dialog writes nothing.
void CreateBackup(App& app, int index);
// Puts a chosen copy's text into the current document as one edit that can be undone.
void RestoreBackup(App& app);
// Reads the whole file; false when it cannot be read.
bool ReadWholeFile(const std::string& name, std::string& bytes);

}  // namespace quendra::editor

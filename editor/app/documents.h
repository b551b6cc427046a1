// The open documents and their tabs: tab i always shows document i. Program thread.
//
// What must stay true: no failed save, cancelled dialog or closed tab drops a text that the user did
// not give up. A save that fails sets no save point and no name, and stops the command that asked
// for it.
#pragma once

#include <string>
#include <string_view>

#include "editor/app/app.h"

namespace quendra::editor {

std::string ExtractFileName(std::string_view path);
std::string ExtractFilePath(std::string_view path);
// The full path of a name relative to the current folder.
std::string FullPath(std::string_view name);

// Makes the first document of the start-up: the files of the command line or of the last run.
void OpenStartDocuments(App& app, const std::string& command_line_file, bool use_open_list);

void ShowEditor(App& app);
void SelectDocument(App& app, int index);

// A new unnamed document in a new tab; false when no slot is free.
bool NewDocument(App& app);
// Loads the file into the current document when that is unnamed and unmodified, else into a new tab.
bool OpenDocument(App& app, const std::string& file_name);
bool SaveDocument(App& app, int index);
bool SaveDocumentAs(App& app, int index);
// Writes the whole text, without touching the document's name or save point.
bool SaveEditorToFile(App& app, int index, const std::string& file_name);
// Asks for each modified document; false when a save the user asked for failed or was cancelled.
bool SaveModifiedDocuments(App& app, bool ask, int always_save);
// Before the editor ends for an error: asks about every modified document, as the end does, and asks
// again after a save that failed, until the document is saved or the user gives it up.
void OfferModifiedDocumentsBeforeEnd(App& app);
// Closes the current document after the question; false when the user's save failed.
bool CloseDocument(App& app);
bool CloseAllDocuments(App& app);

// The files shown are those of `pattern` when it is given, else the source types.
std::string OpenFileDialog(App& app, const char* title, const std::string& pattern = {});

}  // namespace quendra::editor

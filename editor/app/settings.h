// The settings file QuendedFree.cfg: one per current folder at start, under the user's application
// data. Read once at start-up; the window state and the open files are written at the end. A missing,
// read-only or garbled file never keeps the editor from starting: every bad value takes its default.
#pragma once

#include <string>
#include <string_view>

#include "editor/app/app.h"

namespace quendra::editor {

inline constexpr char kProgramName[] = "QuendedFree";
inline constexpr char kProductName[] = "QuendraFree";
inline constexpr char kSettingsSection[] = "QuendraFree\\QuendedFree";

// The path for the current folder, made and, on first use, filled from an older file beside the
// program.
std::string PrepareSettingsFile();

// Geometry, open files, options, font, tab width and syntax colours.
void ReadStartSettings(App& app);

// One key of the editor's own section; a failed write is not reported.
void WriteSetting(const App& app, std::string_view section, std::string_view key, std::string_view value);
std::string ReadSetting(const App& app, std::string_view section, std::string_view key);

// A number as the settings store it; `fallback` for a text that is none.
int SettingNumber(const std::string& text, int fallback);

}  // namespace quendra::editor

// The three option dialogs: the font of the editing controls, the syntax colours, and the two
// programs that the editor starts. Each runs its own loop on the program thread until it is closed;
// OK stores into the record and the settings file, cancel and close change nothing.
#pragma once

#include <span>

#include "editor/control/core/classes.h"
#include "editor/control/xscitorv.h"

namespace quendra::editor {

// 1 after "&Ok": the record and the settings file hold the new font, which the caller applies.
std::int32_t ShowFontDialog(tschrift& font);
// Applies to every editor in `open`; the control `focus_after` gets the foreground when it closes.
std::int32_t ShowColorDialog(std::span<xscitorv* const> open, HWND focus_after);
void ShowSettingsDialog(toptionen& options);

// The settings sections the dialogs write to.
inline constexpr const char* kEditorSection = "QuendraFree\\QuendedFree";
inline constexpr const char* kFontSection = "QuendraFree\\Schrift";
inline constexpr const char* kGeneralSection = "QuendraFree\\Allgemein";

}  // namespace quendra::editor

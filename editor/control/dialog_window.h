// The dialogs' window and its controls, made by the run time's Create as a "dialog" and its control
// kinds. The dialog reports to the program as the run time's dialogs do: its close box and Escape as a
// close request, Enter as the Enter key, a click on one of its buttons as that button clicked; the
// program takes them with wait_input.
#pragma once

#include <windows.h>

#include <string>

#include "editor/runtime/win32/events.h"

namespace quendra::editor {

enum class ControlKind {
  Text,
  Edit,
  CheckBox,
  GroupBox,
  RadioButton,
  Button,
  DefButton,
  ChoiceBox,
  SpinEdit,
  PicButton
};

// Owned by the main window, at x, y on the screen with the outer size width x height.
HWND CreateDialogWindow(const std::string& title, int x, int y, int width, int height);
// A visible child at x, y of the dialog's client area. A spin edit's text is "position;low;high" and
// the edit field is returned; a picture button's text is ignored (SetButtonPicture gives it one).
HWND CreateDialogControl(HWND dialog, ControlKind kind, const std::string& text, int x, int y, int width,
                         int height);
void DestroyDialogWindow(HWND dialog);

// The outer height of a dialog whose client area is `client` high below its caption.
int DialogHeight(int client);
// The left or top edge that puts a window of that half-size around the screen's centre.
int CentredLeft(int half_width);
int CentredTop(int half_height);

bool IsCloseRequest(const runtime::EventState& event);
bool IsEnterKey(const runtime::EventState& event);

std::string WindowText(HWND window);
bool IsChecked(HWND button);
void SetChecked(HWND button, bool checked);

}  // namespace quendra::editor

#include "editor/app/input_box.h"

#include "common/resources/resource_ids.h"

namespace quendra::editor {
namespace {

struct Question {
  const std::string* prompt;
  const std::string* title;
  std::string answer;
};

INT_PTR CALLBACK InputProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrA(dialog, DWLP_USER, lparam);
    const auto& question = *reinterpret_cast<const Question*>(lparam);
    SetWindowTextA(dialog, question.title->c_str());
    SetDlgItemTextA(dialog, resources::kPrompt, question.prompt->c_str());
    SetDlgItemTextA(dialog, resources::kField, question.answer.c_str());
    SendDlgItemMessageA(dialog, resources::kField, EM_SETSEL, 0, -1);
    return TRUE;
  }
  if (message == WM_COMMAND && (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL)) {
    if (LOWORD(wparam) == IDOK) {
      auto& question = *reinterpret_cast<Question*>(GetWindowLongPtrA(dialog, DWLP_USER));
      char buffer[32768] = {};
      GetDlgItemTextA(dialog, resources::kField, buffer, sizeof(buffer));
      question.answer = buffer;
    }
    EndDialog(dialog, LOWORD(wparam));
    return TRUE;
  }
  return FALSE;
}

}  // namespace

std::optional<std::string> InputBox(HWND owner, const std::string& prompt, const std::string& title,
                                    const std::string& answer) {
  Question question{&prompt, &title, answer};
  const INT_PTR result = DialogBoxParamA(GetModuleHandleA(nullptr), resources::kInputDialog, owner, InputProc,
                                         reinterpret_cast<LPARAM>(&question));
  if (result != IDOK) return std::nullopt;
  return question.answer;
}

}  // namespace quendra::editor

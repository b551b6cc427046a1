// What CREATE keeps between calls: the next control id and the dialog font.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "engine/call.h"

namespace quendra {

struct ControlState {
  int32_t next_id = 1000;  // one counter for all windows; ids are never reused
  bool dialog_font_on = false;
  HFONT dialog_font = nullptr;
  std::vector<HWND> tooltips;  // the window procedures relay mouse messages to them
};

ControlState& Controls();

// CREATE kinds that belong to other families of the folder.
void KindImageList(Call& call);
void KindTreeView(Call& call);
void KindToolbar(Call& call);
void KindRichEdit(Call& call);
void KindHtmlWin(Call& call);

}  // namespace quendra

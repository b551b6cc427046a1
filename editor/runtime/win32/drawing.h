// The drawing state of a program: where text and fonts go (the main window, mirrored into its back
// buffer, or the printer during a print job), the off-screen memory bitmap, the three steps of a
// print job, and the deletion of any GDI handle.
//
// What must stay true:
// - A print job that could not start leaves no printer DC behind and drawing where it was.
// - The memory bitmap belongs to the run time; what a program gets of it is always a copy.
#pragma once

#include <windows.h>

#include <cstdint>

#include "editor/runtime/p_string.h"

namespace quendra::runtime {

struct DrawingState {
  HDC drawing_dc = nullptr;  // where draw_text and set_draw_font act
  HDC mirror_dc = nullptr;   // drawing on the main window's DC is repeated here
  HDC window_dc = nullptr;   // the main window's own DC and its back buffer's, once it exists
  HDC back_buffer_dc = nullptr;
  HDC printer_dc = nullptr;  // of the last print job
  std::int32_t print_active = 0;
  double print_factor = 10.0;  // "printres", taken when a job starts
  SIZE page_extent{};
  HPEN draw_pen = nullptr;
  HBRUSH draw_brush = nullptr;
  COLORREF text_color = 0;
  std::int32_t back_color = -1;  // -1: transparent
  HFONT drawing_font = nullptr;
  HDC memory_dc = nullptr;
  HBITMAP memory_bitmap = nullptr;
};

DrawingState& drawing_state();

void drawing_init();
void drawing_exit();
// The main window's procedure tells where it draws once it has its DCs.
void set_window_dcs(HDC window_dc, HDC back_buffer_dc);
// The option "pdc" became 0: drawing goes back to the main window and no job is open.
void printer_dc_cleared();

// A logical font as the run time makes them: escapement and orientation from "orientation", the
// stored character set, the face cut to 31 characters.
HFONT make_font(const p_string& face, std::int32_t height, std::int32_t width, std::int32_t bold,
                std::int32_t italic, std::int32_t underline);

void draw_text(std::int32_t x, std::int32_t y, const p_string& text);
void set_draw_font(const p_string& face, std::int32_t height, std::int32_t width, std::int32_t bold,
                   std::int32_t italic, std::int32_t underline);
// Colour -1 is white; otherwise a 15-bit colour unless "truecolor" is on.
void create_memory_bitmap(std::int32_t width, std::int32_t height, std::int32_t colour);
// A copy of the memory bitmap, which the caller owns; null when there is none.
HBITMAP copy_memory_bitmap();

// A name starting with "*" asks for the printer ("*" alone names the job "DruckSeite"); any other
// name prints on the default printer. print_active tells whether the job started.
void start_print(p_string name);
void new_print_page();
void end_print();

// An icon, an enhanced metafile or any other GDI object.
void delete_handle(HANDLE handle);

}  // namespace quendra::runtime

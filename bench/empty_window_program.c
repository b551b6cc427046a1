/* The yardstick of start-up time: a Win32 program that does nothing but open a display context. */
#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR command_line, int show) {
  (void)instance;
  (void)previous;
  (void)command_line;
  (void)show;
  HDC screen = GetDC(NULL);
  ReleaseDC(NULL, screen);
  return 0;
}

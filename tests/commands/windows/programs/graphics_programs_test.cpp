// Runs Quendra programs that draw, save pictures, render with OpenGL and print in the real
// interpreter, and reads back the files they leave.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "commands/windows/pictures.h"
#include "common/win32/pictures.h"
#include "tests/driver/driver.h"

namespace quendra {
namespace {

DWORD RunProgram(const char* program) {
  const std::string path = std::string(QUENDRA_GRAPHICS_PROGRAMS) + "/" + program;
  driver::Process interpreter(driver::ProgramBeside(L"QuendraFree.exe"),
                              L"\"" + std::wstring(path.begin(), path.end()) + L"\"");
  return interpreter.WaitForExit(std::chrono::seconds(60));
}

COLORREF PixelOf(HBITMAP bitmap, int x, int y) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const COLORREF pixel = GetPixel(dc, x, y);
  SelectObject(dc, old);
  DeleteDC(dc);
  return pixel;
}

TEST(GraphicsPrograms, ADrawingAndTheMemoryBitmap) {
  ASSERT_EQ(RunProgram("drawing.tvl"), 0u);
  HBITMAP drawing = LoadBitmapFile("drawing.bmp");
  ASSERT_TRUE(drawing);
  EXPECT_EQ(PixelOf(drawing, 60, 40), RGB(255, 200, 0));
  EXPECT_EQ(PixelOf(drawing, 11, 40), RGB(0, 0, 128));
  DeleteObject(drawing);
  HBITMAP memory = LoadPngFile("memory.png", 0);
  ASSERT_TRUE(memory);
  EXPECT_EQ(PixelOf(memory, 10, 10), RGB(0, 0, 255));
  EXPECT_EQ(PixelOf(memory, 90, 10), RGB(255, 0, 0));
  DeleteObject(memory);
  const LoadedPicture jpeg = LoadPictureOle("memory.jpg", 0);
  ASSERT_TRUE(jpeg.bitmap);
  EXPECT_GT(GetBValue(PixelOf(jpeg.bitmap, 10, 10)), 200);
  DeleteObject(jpeg.bitmap);
}

TEST(GraphicsPrograms, ALitTexturedScene) {
  // The texture: 16 by 16, green above magenta.
  HDC screen = GetDC(nullptr);
  HBITMAP texture = CreateCompatibleBitmap(screen, 16, 16);
  HDC dc = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(dc, texture);
  PatBlt(dc, 0, 0, 16, 16, WHITENESS);
  HBRUSH green = CreateSolidBrush(RGB(0, 200, 0)), magenta = CreateSolidBrush(RGB(200, 0, 200));
  const RECT top = {0, 0, 16, 8}, bottom = {0, 8, 16, 16};
  FillRect(dc, &top, green);
  FillRect(dc, &bottom, magenta);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(green);
  DeleteObject(magenta);
  ReleaseDC(nullptr, screen);
  ASSERT_TRUE(SaveBitmapFile("texture.bmp", texture));
  DeleteObject(texture);

  ASSERT_EQ(RunProgram("scene.tvl"), 0u);
  HBITMAP scene = LoadBitmapFile("scene.bmp");
  ASSERT_TRUE(scene);
  HDC screen_dc = GetDC(nullptr);
  const auto pixels = PixelsOfBitmap(scene, screen_dc);
  ReleaseDC(nullptr, screen_dc);
  ASSERT_TRUE(pixels);
  WriteWholeFile("scene.png", *EncodePng(*pixels));
  const COLORREF background = PixelOf(scene, 2, 2), sphere = PixelOf(scene, 210, 60);
  EXPECT_LT(GetRValue(background), 16);
  EXPECT_GT(GetRValue(sphere), 100);
  EXPECT_GT(GetGValue(sphere), 60);
  DeleteObject(scene);
}

TEST(GraphicsPrograms, TwoPagesPrinted) {
  DeleteFileA("C:\\out.ps");
  ASSERT_EQ(RunProgram("printing.tvl"), 0u);
  const auto printed = ReadWholeFile("C:\\out.ps");
  ASSERT_TRUE(printed);
  const std::string text(printed->begin(), printed->end());
  EXPECT_NE(text.find("%%Pages: 2"), std::string::npos);
  ASSERT_TRUE(WriteWholeFile("job.ps", *printed));
}

// These programs check their own pixels and results; the exit code names the first check that failed.
TEST(GraphicsPrograms, ErrorsAreRaisedByNumberAndTheProgramGoesOn) {
  EXPECT_EQ(RunProgram("errors.tvl"), 0u);
}
TEST(GraphicsPrograms, PictureHandlesCopiesAndColours) { EXPECT_EQ(RunProgram("pictures.tvl"), 0u); }
TEST(GraphicsPrograms, ClassOfNamesTheKindOfAHandle) { EXPECT_EQ(RunProgram("handle_kinds.tvl"), 0u); }
TEST(GraphicsPrograms, TheRestOfTheOpenGLLayer) { EXPECT_EQ(RunProgram("opengl_more.tvl"), 0u); }

TEST(GraphicsPrograms, VertexArraysAndSprites) {
  ASSERT_TRUE(
      CopyFileA((std::string(QUENDRA_GRAPHICS_PROGRAMS) + "/triangle.qngl").c_str(), "triangle.qngl", FALSE));
  ASSERT_EQ(RunProgram("arrays.tvl"), 0u);
  HBITMAP frame = LoadBitmapFile("arrays.bmp");
  ASSERT_TRUE(frame);
  BITMAP object = {};
  GetObjectA(frame, sizeof object, &object);
  // The triangle fills the middle of the client area, whatever its exact size.
  const COLORREF middle = PixelOf(frame, object.bmWidth / 2 + 50, object.bmHeight / 2 + 40);
  DeleteObject(frame);
  EXPECT_GT(GetRValue(middle), 200) << std::hex << middle;
  EXPECT_GT(GetGValue(middle), 200) << std::hex << middle;
}

// WIN.INI's printer entry names a printer that cannot be made, for as long as the object lives.
class NoPrinter {
 public:
  NoPrinter() {
    GetProfileStringA("windows", "device", "", device_, sizeof device_);
    WriteProfileStringA("windows", "device", "Nirgends,kein-Treiber,nirgendwo");
  }
  ~NoPrinter() { WriteProfileStringA("windows", "device", device_[0] ? device_ : nullptr); }
  NoPrinter(const NoPrinter&) = delete;
  NoPrinter& operator=(const NoPrinter&) = delete;

 private:
  char device_[256] = {};
};

TEST(GraphicsPrograms, WithoutAPrinterPrintingIsError235) {
  const NoPrinter no_printer;
  EXPECT_EQ(RunProgram("no_printer.tvl"), 0u);
}

TEST(GraphicsPrograms, HardCopiesArePrintedAsJobsOfTheirOwn) {
  DeleteFileA("C:\\out.ps");
  ASSERT_EQ(RunProgram("hardcopy.tvl"), 0u);
  const auto printed = ReadWholeFile("C:\\out.ps");
  ASSERT_TRUE(printed);
  const std::string text(printed->begin(), printed->end());
  EXPECT_NE(text.find("%%Title: WindowCopy"), std::string::npos);
  EXPECT_NE(text.find("%%Pages: 1"), std::string::npos);
}

// The dialogs are cancelled by their Cancel button; the picture with a 124-byte header only warns.
TEST(GraphicsPrograms, CancelledDialogsAndARefusedPicture) {
  const std::string path = std::string(QUENDRA_GRAPHICS_PROGRAMS) + "/dialogs.tvl";
  driver::Process interpreter(driver::ProgramBeside(L"QuendraFree.exe"),
                              L"\"" + std::wstring(path.begin(), path.end()) + L"\"");
  driver::PressButton(interpreter.WaitForMessageBox(), IDCANCEL);  // the colour dialog
  driver::PressButton(interpreter.WaitForMessageBox(), IDCANCEL);  // the print dialog
  const driver::Box warning = interpreter.WaitForMessageBox();
  EXPECT_NE(warning.caption.find(L"Bitmap nicht ladbar: large-header.bmp"), std::wstring::npos)
      << driver::Utf8(warning.caption);
  driver::PressButton(warning, IDOK);
  EXPECT_EQ(interpreter.WaitForExit(), 0u);
}

// Confirmed, the colour dialog gives the colour and the print dialog opens a job on the chosen printer.
TEST(GraphicsPrograms, ConfirmedDialogs) {
  const std::string path = std::string(QUENDRA_GRAPHICS_PROGRAMS) + "/dialogs_ok.tvl";
  driver::Process interpreter(driver::ProgramBeside(L"QuendraFree.exe"),
                              L"\"" + std::wstring(path.begin(), path.end()) + L"\"");
  driver::PressButton(interpreter.WaitForMessageBox(), IDOK);  // the colour dialog
  driver::PressButton(interpreter.WaitForMessageBox(), IDOK);  // the print dialog
  EXPECT_EQ(interpreter.WaitForExit(), 0u);
}

}  // namespace
}  // namespace quendra

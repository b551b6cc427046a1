// What the function library reads from and leaves in the graphics state: SIZEOF of a picture handle
// sets the picture values as the picture commands do, and INTERSECT of OpenGL sprites follows POSMODE.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/library/library_families.h"
#include "commands/windows/windows_family.h"
#include "tests/engine/support/test_host.h"

namespace quendra {
namespace {

testing::RunResult RunWithGraphics(const std::string& source) {
  Registry families;
  for (const Family* family : {&kArrayFunctionFamily, &kMemoryFamily, &kCreateFamily, &kDrawingFamily,
                               &kPictureHandlesFamily, &kOpenGLFamily}) {
    families.Add(*family);
  }
  return testing::RunProgram(source, true, {}, {}, &families);
}

TEST(GraphicsState, SizeofOfAPictureHandleSetsThePictureValues) {
  const testing::RunResult result = RunWithGraphics(
      "Declare h&, k&, dc&, mf&, small%\n"
      "h& = Create(\"HNEWPIC\", 40, 20, 255)\n"
      "k& = Create(\"HNEWPIC\", 8, 6, 255)\n"
      "Print %BMPX; \" \"; %BMPY\n"
      "Print SizeOf(h&); \" \"; %BMPX; \" \"; %BMPY; \" \"; %BMPB > 0; \" \"; &BMPCOL <> 0\n"
      "Print SizeOf(17); \" \"; SizeOf(\"abc\"); \" \"; %BMPX\n"
      "dc& = NewMetafile(\"\", \"klein\", 40, 40)\n"
      "mf& = CloseMetafile(dc&)\n"
      "small% = %MFX\n"
      "dc& = NewMetafile(\"\", \"gross\", 400, 200)\n"
      "dc& = CloseMetafile(dc&)\n"
      "Print %MFX > small%; \" \"; %MFX > %MFY\n"
      "Print SizeOf(mf&); \" \"; %MFX = small%; \" \"; %BMPX\n");
  EXPECT_EQ(result.boxes, std::vector<std::string>{});
  EXPECT_EQ(result.output, "8 6\n4 40 20 1 1\n4 3 40\n1 1\n4 1 40\n");
}

// A tall box on the ground and a flat one above its middle: standing on their base they overlap;
// centred on their positions the tall one ends below the flat one.
TEST(GraphicsState, SpritesIntersectByThePositionMode) {
  const testing::RunResult result = RunWithGraphics(
      "Declare a#, b#\n"
      "Dim a#, 277\n"
      "Dim b#, 277\n"
      "String a#, 0, \"cube\"\n"
      "String b#, 0, \"cube\"\n"
      "Float a#, 33, 0, 0, 0\n"
      "Float b#, 33, 0, 2.5, 0\n"
      "Float a#, 233, 1, 4, 1\n"
      "Float b#, 233, 1, 0.5, 1\n"
      "Print Intersect(\"O\", a#, b#)\n"
      "Ogl(\"POSMODE\", 1)\n"
      "Print Intersect(\"O\", a#, b#)\n"
      "Ogl(\"POSMODE\", 0)\n"
      "Print Intersect(\"O\", a#, b#)\n");
  EXPECT_EQ(result.boxes, std::vector<std::string>{});
  EXPECT_EQ(result.output, "1\n0\n1\n");
}

}  // namespace
}  // namespace quendra

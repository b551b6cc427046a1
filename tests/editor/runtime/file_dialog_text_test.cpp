#include "editor/runtime/file_dialog_text.h"

#include <gtest/gtest.h>

namespace quendra::runtime {
namespace {

using namespace std::string_literals;

TEST(FileDialogText, AListOfPairs) {
  const FileDialogText open = file_dialog_text(false, "Quendra|*.tvl|Alle|*.*");
  EXPECT_EQ(open.filter, "Quendra\0*.tvl\0Alle\0*.*\0\0"s);
  const FileDialogText save = file_dialog_text(true, "Quendra|*.tvl");
  EXPECT_EQ(save.file_name, "");
  EXPECT_EQ(save.default_extension, "");
}

TEST(FileDialogText, ASinglePatternFromTheExtension) {
  const FileDialogText open = file_dialog_text(false, "list.txt");
  EXPECT_EQ(open.filter, "*.txt\0*.txt\0\0"s);
  EXPECT_EQ(open.file_name, "");
  const FileDialogText save = file_dialog_text(true, "C:\\Work\\prog.tvl");
  EXPECT_EQ(save.filter, "*.tvl\0*.tvl\0\0"s);
  EXPECT_EQ(save.default_extension, "tvl");
  EXPECT_EQ(save.file_name, "C:\\Work\\prog.tvl");
  EXPECT_EQ(file_dialog_text(false, "README").filter, "");
}

TEST(FileDialogText, APointInAFolderIsNoExtension) {
  const FileDialogText save = file_dialog_text(true, "C:\\my.project\\notes");
  EXPECT_EQ(save.default_extension, "");
  EXPECT_EQ(save.filter, "");
  EXPECT_EQ(file_extension("a.b/c.d.e"), "e");
  EXPECT_EQ(file_extension("C:x.y"), "y");
}

TEST(FileDialogText, TheStartNameFitsTheBuffer) {
  const std::string long_name(400, 'n');
  const FileDialogText save = file_dialog_text(true, p_string(long_name + ".tvl"));
  EXPECT_EQ(save.file_name.size(), kFileNameRoom - 1);
  EXPECT_EQ(save.default_extension, "tvl");
}

}  // namespace
}  // namespace quendra::runtime

#include "editor/runtime/files.h"

#include "fake_file_system.h"
#include "runtime_fixture.h"

namespace quendra::runtime {
namespace {

class FilesTest : public RuntimeTest {
 protected:
  FilesTest() : previous_(set_file_system(&files_)) { reset_files(); }
  ~FilesTest() override {
    reset_files();
    set_file_system(previous_);
  }

  std::vector<std::string> read_lines(const std::string& bytes) {
    files_.files["in.txt"].bytes = bytes;
    file_assign(1, "in.txt");
    file_reset(1);
    std::vector<std::string> lines;
    p_string line;
    for (int guard = 0; !file_eof(1) && guard < 100; ++guard) {
      file_input(1, line);
      lines.push_back(line.str());
    }
    file_close(1);
    return lines;
  }

  FakeFileSystem files_;
  FileSystem* previous_;
};

TEST_F(FilesTest, NumbersOutsideOneTo99AreError210) {
  const ScopedErrorLevel go_on(-1);
  for (const std::int32_t n : {0, 100, -1}) {
    file_assign(n, "x");
    EXPECT_EQ(take_error_state(), ErrorState::Error) << n;
  }
  EXPECT_EQ(last_error_message(), "Dateinummer nicht im erlaubten Bereich!");
  EXPECT_TRUE(file_eof(100));
}

TEST_F(FilesTest, StatesAndResultsOfOpening) {
  file_reset(3);
  EXPECT_EQ(io_result(), 102);
  EXPECT_EQ(file_state(3), FileState::Unassigned);
  file_assign(3, "missing.txt");
  EXPECT_EQ(file_state(3), FileState::Closed);
  file_reset(3);
  EXPECT_EQ(io_result(), 2);
  file_rewrite(3);
  EXPECT_EQ(io_result(), 0);
  EXPECT_EQ(file_state(3), FileState::Writing);
  EXPECT_TRUE(file_eof(3));  // not open for reading
  file_close(3);
  EXPECT_EQ(file_state(3), FileState::Closed);
  files_.files["missing.txt"].read_only = true;
  file_rewrite(3);
  EXPECT_EQ(io_result(), 5);
}

TEST_F(FilesTest, LinesWithEveryKindOfLineEnd) {
  EXPECT_EQ(read_lines("one\r\ntwo\nthree"), (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_EQ(read_lines("a\n\nb\n"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(read_lines("cr\ronly\r\n"), (std::vector<std::string>{"cr\ronly"}));
  EXPECT_EQ(read_lines(std::string("x\x1Ay\nz", 5)), (std::vector<std::string>{"x\x1Ay", "z"}));
  EXPECT_EQ(read_lines(""), (std::vector<std::string>{}));  // at the end at once
}

TEST_F(FilesTest, ALongLineComesInPieces) {
  const auto lines = read_lines(std::string(40000, 'x') + "\nend");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].size(), 32767u);
  EXPECT_EQ(lines[1].size(), 40000u - 32767u);
  EXPECT_EQ(lines[2], "end");
}

TEST_F(FilesTest, InputWithoutAReadableStream) {
  p_string line = "left";
  file_input(4, line);
  EXPECT_EQ(line, "");
  EXPECT_EQ(io_result(), 104);
  files_.files["a.txt"].bytes = "a\nb\n";
  file_assign(4, "a.txt");
  file_reset(4);
  files_.fail_step = files_.steps + 1;  // the first read fails
  file_input(4, line);
  EXPECT_EQ(io_result(), 104);
  EXPECT_TRUE(file_eof(4));
}

TEST_F(FilesTest, PrintWritesTextEndsAndPadding) {
  value_settings().str_width = 5;
  file_assign(2, "out.txt");
  file_rewrite(2);
  file_print(2, "ab", PrintEnd::LineEnd, true);
  file_print(2, "c", PrintEnd::Blank);
  file_print(2, "d", PrintEnd::Nothing);
  file_close(2);
  EXPECT_EQ(io_result(), 0);
  EXPECT_EQ(files_.files["out.txt"].bytes, "   ab\r\nc d");
  file_print(2, "late", PrintEnd::Nothing);
  EXPECT_EQ(io_result(), 103);
  file_reset(2);
  file_print(2, "x", PrintEnd::Nothing);  // open for reading
  EXPECT_EQ(io_result(), 103);
}

TEST_F(FilesTest, ALostWriteIsReportedAtClose) {
  file_assign(2, "out.txt");
  file_rewrite(2);
  file_print(2, "text", PrintEnd::LineEnd);
  files_.fail_step = files_.steps + 1;  // the write of the buffer, when it is flushed
  file_close(2);
  EXPECT_EQ(io_result(), 103);
}

TEST_F(FilesTest, ReopeningClosesTheFirstStream) {
  file_assign(2, "out.txt");
  file_rewrite(2);
  file_print(2, "kept", PrintEnd::Nothing);
  file_reset(2);  // the text written so far reaches the file first
  p_string line;
  file_input(2, line);
  EXPECT_EQ(line, "kept");
}

TEST_F(FilesTest, EraseGivesTheSystemError) {
  file_assign(5, "gone.txt");
  file_erase(5);
  EXPECT_EQ(io_result(), static_cast<std::int32_t>(kErrorFileNotFound));
  files_.files["gone.txt"];
  file_erase(5);
  EXPECT_EQ(io_result(), 0);
  EXPECT_FALSE(files_.files.contains("gone.txt"));
}

TEST_F(FilesTest, BlockReadIntoAreasAndObjects) {
  files_.files["data.bin"].bytes = "0123456789";
  Area area(6);
  EXPECT_EQ(block_read("data.bin", area.get(), 2, 3), 3);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(area.bytes()), 6), std::string("\0\0"
                                                                               "012"
                                                                               "\0",
                                                                               6));
  EXPECT_EQ(block_read("data.bin", area.get(), 2, 100), 4);  // no further than the area
  EXPECT_EQ(block_read("data.bin", area.get(), 0, 0), 0);

  build_class_tables("record;l1,l2;", 1);
  p_object<0> record;
  new_object(&record, MethodRecord{}, 0, {});
  EXPECT_EQ(block_read("data.bin", &record, 0, 100), 8);  // into the object's data
  EXPECT_EQ(IntMember<2>::get(record), 0x37363534);

  const ScopedErrorLevel go_on(-1);
  EXPECT_EQ(block_read("none.bin", area.get(), 0, 1), 0);
  EXPECT_EQ(last_error_message(), "Datei kann nicht gelesen werden: none.bin");
}

TEST_F(FilesTest, BlockWriteReplacesTheFileWhole) {
  files_.files["doc.tvl"].bytes = "old contents";
  const std::string text = "new";
  block_write("doc.tvl", text.data(), 0, 3);
  EXPECT_EQ(files_.files["doc.tvl"].bytes, "new");
  EXPECT_EQ(files_.files.size(), 1u);  // nothing left beside it
  block_write("doc.tvl", text.data(), 0, 0);
  EXPECT_EQ(files_.files["doc.tvl"].bytes, "new");
}

// Every step of a save fails once in turn: the old file survives, or the new one is there whole,
// and the program learns which.
TEST_F(FilesTest, EachFailingStepOfBlockWriteKeepsTheOldFile) {
  const ScopedErrorLevel go_on(-1);
  const std::string text = "the new text";
  for (int step = 1; step <= 8; ++step) {
    files_.files.clear();
    files_.files["doc.tvl"].bytes = "old";
    files_.steps = 0;
    files_.fail_step = step;
    block_write("doc.tvl", text.data(), 0, static_cast<std::int32_t>(text.size()));
    const ErrorState state = take_error_state();
    const std::string& now = files_.files["doc.tvl"].bytes;
    if (state == ErrorState::None) {
      EXPECT_EQ(now, text) << step;
    } else {
      EXPECT_EQ(now, "old") << step;
      EXPECT_TRUE(last_error_message().starts_with("Datei kann nicht erzeugt werden: doc.tvl") ||
                  last_error_message().starts_with("Fehler beim Schreiben: doc.tvl"))
          << step;
    }
    EXPECT_EQ(files_.files.size(), 1u) << step;
  }
}

TEST_F(FilesTest, BlockWriteInPlaceOnlyWhereTheFolderTakesNoNewFile) {
  const ScopedErrorLevel go_on(-1);
  files_.locked_folders.insert("C:\\locked");
  files_.files["C:\\locked\\doc.tvl"].bytes = "old";
  block_write("C:\\locked\\doc.tvl", "new", 0, 3);
  EXPECT_EQ(take_error_state(), ErrorState::None);
  EXPECT_EQ(files_.files["C:\\locked\\doc.tvl"].bytes, "new");

  files_.files["C:\\locked\\doc.tvl"].read_only = true;
  block_write("C:\\locked\\doc.tvl", "xyz", 0, 3);
  EXPECT_EQ(take_error_state(), ErrorState::Error);
  EXPECT_EQ(last_error_message(), "Datei kann nicht erzeugt werden: C:\\locked\\doc.tvl");
  EXPECT_EQ(files_.files["C:\\locked\\doc.tvl"].bytes, "new");

  // Another failure to make the file beside it leaves the target alone.
  files_.files["D:\\doc.tvl"].bytes = "old";
  files_.failure_error = kErrorFileNotFound;
  files_.steps = 0;
  files_.fail_step = 1;
  block_write("D:\\doc.tvl", "new", 0, 3);
  EXPECT_EQ(take_error_state(), ErrorState::Error);
  EXPECT_EQ(files_.files["D:\\doc.tvl"].bytes, "old");
}

TEST_F(FilesTest, BlockWriteOfAReadOnlyFileFailsAndKeepsIt) {
  const ScopedErrorLevel go_on(-1);
  files_.files["doc.tvl"] = {"old", true};
  block_write("doc.tvl", "new", 0, 3);
  EXPECT_EQ(take_error_state(), ErrorState::Error);
  EXPECT_EQ(files_.files["doc.tvl"].bytes, "old");
  EXPECT_EQ(files_.files.size(), 1u);
}

// The copy is written, the target takes no replacement: that is "cannot be created", with the name;
// only a failed write of the copy is a write error.
TEST_F(FilesTest, BlockWriteTellsAReplacementRefusedFromAFailedWrite) {
  const ScopedErrorLevel go_on(-1);
  const struct {
    int fail_step;  // 1 create the copy, 2 write, 3 flush, 4 close, 5 replace
    const char* message;
  } cases[] = {{2, "Fehler beim Schreiben: C:\\d\\doc.tvl"},
               {3, "Fehler beim Schreiben: C:\\d\\doc.tvl"},
               {5, "Datei kann nicht erzeugt werden: C:\\d\\doc.tvl"}};
  for (const auto& c : cases) {
    files_.files.clear();
    files_.files["C:\\d\\doc.tvl"].bytes = "old";
    files_.steps = 0;
    files_.fail_step = c.fail_step;
    block_write("C:\\d\\doc.tvl", "new", 0, 3);
    EXPECT_EQ(take_error_state(), ErrorState::Error) << c.fail_step;
    EXPECT_EQ(last_error_message(), c.message) << c.fail_step;
    EXPECT_EQ(files_.files["C:\\d\\doc.tvl"].bytes, "old") << c.fail_step;
    EXPECT_EQ(files_.files.size(), 1u) << c.fail_step;
  }
}

// The copy is made beside the target under a name no longer than the target's own, so that a path
// at the system's limit still saves; names that are taken are skipped.
TEST_F(FilesTest, BlockWriteMakesItsCopyUnderAShortNameBesideTheTarget) {
  const struct {
    const char* target;
    const char* first;
    const char* second;
  } cases[] = {{"C:\\d\\doc.tvl", "C:\\d\\~1", "C:\\d\\~2"},
               {"C:\\d\\ab", "C:\\d\\~1", "C:\\d\\~2"},
               {"C:\\d\\a", "C:\\d\\1", "C:\\d\\2"},
               {"doc.tvl", "~1", "~2"}};
  for (const auto& c : cases) {
    files_.files.clear();
    files_.new_files.clear();
    files_.files[c.first].bytes = "someone else's";
    block_write(c.target, "new", 0, 3);
    EXPECT_EQ(files_.files[c.target].bytes, "new") << c.target;
    EXPECT_EQ(files_.files[c.first].bytes, "someone else's") << c.target;
    EXPECT_EQ(files_.files.size(), 2u) << c.target;
    EXPECT_EQ(files_.new_files, (std::vector<std::string>{c.first, c.second})) << c.target;
  }
}

TEST_F(FilesTest, BlockWriteFromAnObjectUsesItsData) {
  build_class_tables("record;l1;", 1);
  p_object<0> record;
  new_object(&record, MethodRecord{}, 0, {});
  IntMember<1>::set(record, 0x64636261);
  block_write("obj.bin", &record, 0, 100);  // no further than the object's 4 bytes
  EXPECT_EQ(files_.files["obj.bin"].bytes, "abcd");
}

TEST_F(FilesTest, SizesAndExistence) {
  const ScopedErrorLevel warnings_only_logged(0);
  files_.files["a.txt"].bytes = "12345";
  files_.folders.insert("C:\\dir");
  EXPECT_EQ(file_size("a.txt"), 5);
  EXPECT_EQ(file_size("C:\\dir"), -2);
  EXPECT_EQ(io_result(), 103);
  EXPECT_EQ(last_error_message(), "Datei nicht gefunden: C:\\dir");
  EXPECT_EQ(file_size("b.txt"), -1);
  EXPECT_TRUE(file_exists("a.txt"));
  EXPECT_FALSE(file_exists("C:\\dir"));
  EXPECT_TRUE(dir_exists("C:\\dir\\"));
  EXPECT_TRUE(dir_exists("C:\\dir"));
  EXPECT_FALSE(dir_exists("a.txt"));
  EXPECT_TRUE(dir_exists("C:\\"));
  EXPECT_FALSE(dir_exists("Q:"));
}

TEST_F(FilesTest, CopyFileErrors) {
  const ScopedErrorLevel go_on(-1);
  files_.files["a.txt"].bytes = "a";
  copy_file("a.txt", "b.txt");
  EXPECT_EQ(files_.files["b.txt"].bytes, "a");
  EXPECT_EQ(io_result(), 0);
  copy_file("none.txt", "b.txt");
  EXPECT_EQ(last_error_message(), "Datei kann nicht gelesen werden: none.txt");
  EXPECT_EQ(io_result(), 103);
  files_.files["b.txt"].read_only = true;
  copy_file("a.txt", "b.txt");
  EXPECT_EQ(last_error_message(), "Datei kann nicht erzeugt werden: b.txt");
}

TEST_F(FilesTest, MakeDirMakesEveryLevel) {
  make_dir("C:\\a\\b\\c");
  EXPECT_EQ(files_.created, (std::vector<std::string>{"C:\\a", "C:\\a\\b", "C:\\a\\b\\c"}));
  EXPECT_EQ(io_result(), 0);
  files_.created.clear();
  make_dir("\\\\server\\share\\x\\y");
  EXPECT_EQ(files_.created, (std::vector<std::string>{"\\\\server\\share\\x", "\\\\server\\share\\x\\y"}));
  files_.created.clear();
  files_.failure_error = kErrorAccessDenied;
  files_.steps = 0;
  files_.fail_step = 1;
  make_dir("C:\\p\\q");
  EXPECT_EQ(io_result(), static_cast<std::int32_t>(kErrorAccessDenied));
  EXPECT_TRUE(files_.created.empty());  // it stops at the first failure
}

TEST_F(FilesTest, ChangeDir) {
  files_.folders.insert("C:\\work");
  change_dir("C:\\work");
  EXPECT_EQ(io_result(), 0);
  EXPECT_EQ(files_.current_folder, "C:\\work");
  change_dir("C:\\none");
  EXPECT_EQ(io_result(), static_cast<std::int32_t>(kErrorFileNotFound));
}

}  // namespace
}  // namespace quendra::runtime

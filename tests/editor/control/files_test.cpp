// Loading and saving keep every byte, and a failure keeps both the document and the old file.
#include <windows.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "editor/runtime/file_system.h"
#include "tests/editor/control/control_fixture.h"

namespace quendra::editor {
namespace {
using namespace std::string_literals;

std::vector<std::string> file_errors;

void CollectFileError(std::string_view message) { file_errors.emplace_back(message); }

std::string ReadBack(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const std::string& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary | std::ios::trunc) << bytes;
}

std::string AllBytes() {
  std::string bytes;
  for (int round = 0; round < 2; ++round)
    for (int c = 0; c < 256; ++c) bytes += static_cast<char>(c);
  return bytes;
}

class ControlFiles : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    file_errors.clear();
    Prompts().file_error = CollectFileError;
  }
};

TEST_F(ControlFiles, LoadAndSaveKeepEveryByte) {
  const std::string cases[] = {
      AllBytes(),
      "Zeile 1\nZeile 2\r\nZeile 3\rEnde",
      "ab\0cd"s,
      std::string(1'000'000, 'x') + "\r\n" +
          "Gr\xF6\xDF"
          "e",
      "",
  };
  Run([&] {
    ControlWindow window;
    xscitorv& editor = window.editor;
    for (const std::string& bytes : cases) {
      WriteFile("control_in.tvl", bytes);
      CHECK_TRUE(editor.LoadFile("control_in.tvl"));
      CHECK_EQUAL(editor.Text().size(), bytes.size());
      CHECK_TRUE(editor.Text() == bytes);
      CHECK_EQUAL(editor.GetModify(), 0);
      CHECK_EQUAL(editor.CanUndo(), 0);
      WriteFile("control_out.tvl", "older contents");
      CHECK_TRUE(editor.SaveFile("control_out.tvl"));
      CHECK_TRUE(ReadBack("control_out.tvl") == bytes);
    }
  });
  EXPECT_TRUE(file_errors.empty());
}

TEST_F(ControlFiles, AFailedLoadKeepsTheDocument) {
  Run([] {
    ControlWindow window;
    xscitorv& editor = window.editor;
    editor.SendText(SCI_SETTEXT, 0, "unsaved work");
    DeleteFileA("control_missing.tvl");
    CHECK_TRUE(!editor.LoadFile("control_missing.tvl"));
    CHECK_EQUAL(editor.Text(), std::string("unsaved work"));
    CHECK_TRUE(editor.GetModify() != 0);
  });
  ASSERT_EQ(file_errors.size(), 1u);
  EXPECT_NE(file_errors[0].find("control_missing.tvl"), std::string::npos) << file_errors[0];
}

// The real files, except that putting the written file in the target's place fails.
class FailingReplace final : public runtime::FileSystem {
 public:
  explicit FailingReplace(runtime::FileSystem& real) : real_(real) {}
  runtime::Opened<runtime::InputFile> open_read(const std::string& name) override {
    return real_.open_read(name);
  }
  runtime::Opened<runtime::OutputFile> create_always(const std::string& name) override {
    return real_.create_always(name);
  }
  runtime::Opened<runtime::OutputFile> create_new(const std::string& name) override {
    return real_.create_new(name);
  }
  std::uint32_t replace_file(const std::string&, const std::string&) override {
    return runtime::kErrorAccessDenied;
  }
  std::uint32_t delete_file(const std::string& name) override { return real_.delete_file(name); }
  std::optional<runtime::FileInfo> find_first(const std::string& pattern) override {
    return real_.find_first(pattern);
  }
  bool drive_exists(const std::string& drive) override { return real_.drive_exists(drive); }
  std::uint32_t copy_file(const std::string& source, const std::string& target) override {
    return real_.copy_file(source, target);
  }
  std::uint32_t create_directory(const std::string& path) override { return real_.create_directory(path); }
  std::uint32_t set_current_directory(const std::string& path) override {
    return real_.set_current_directory(path);
  }

 private:
  runtime::FileSystem& real_;
};

TEST_F(ControlFiles, AFailedSaveKeepsTheOldFileAndTheDocumentModified) {
  Run([] {
    ControlWindow window;
    xscitorv& editor = window.editor;
    editor.SendText(SCI_SETTEXT, 0, "new text");
    WriteFile("control_kept.tvl", "old text");
    {
      FailingReplace failing(runtime::file_system());
      runtime::FileSystem* real = runtime::set_file_system(&failing);
      CHECK_TRUE(!editor.SaveFile("control_kept.tvl"));
      runtime::set_file_system(real);
    }
    CHECK_EQUAL(ReadBack("control_kept.tvl"), std::string("old text"));
    CHECK_TRUE(!editor.SaveFile("no_such_folder\\control.tvl"));
    CHECK_TRUE(editor.GetModify() != 0);
    // An empty document empties the file.
    editor.ClearAll();
    CHECK_TRUE(editor.SaveFile("control_kept.tvl"));
    CHECK_EQUAL(ReadBack("control_kept.tvl"), std::string());
  });
  EXPECT_EQ(file_errors.size(), 2u);
}

}  // namespace
}  // namespace quendra::editor

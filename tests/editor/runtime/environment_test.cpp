#include "editor/runtime/environment.h"

#include "runtime_fixture.h"

namespace quendra::runtime {
namespace {

class EnvironmentTest : public RuntimeTest {
 protected:
  EnvironmentTest() { reset_environment(); }
};

TEST_F(EnvironmentTest, CommandLineWords) {
  EXPECT_EQ(split_command_line("prog  \"a b\"c d"), (std::vector<p_string>{"prog", "a b", "c", "d"}));
  EXPECT_EQ(split_command_line("p \"\" x"), (std::vector<p_string>{"p", "", "x"}));
  EXPECT_EQ(split_command_line("p \"open"), (std::vector<p_string>{"p", "open"}));
  EXPECT_EQ(split_command_line("p\ta "), (std::vector<p_string>{"p\ta"}));
  EXPECT_TRUE(split_command_line("").empty());
  EXPECT_TRUE(split_command_line("   ").empty());
}

TEST_F(EnvironmentTest, CommandArguments) {
  set_command_line("QuendedFree.exe \"C:\\My Files\\a.tvl\"", "C:\\Quendra\\QuendedFree.exe");
  EXPECT_EQ(command_arg_count(), 1);
  EXPECT_EQ(command_arg(0), "C:\\Quendra\\QuendedFree.exe");
  EXPECT_EQ(command_arg(1), "C:\\My Files\\a.tvl");
  EXPECT_EQ(command_arg(-1), "");
  EXPECT_EQ(program_dir(), "C:\\Quendra\\");
  const ScopedErrorLevel go_on(-1);
  EXPECT_EQ(command_arg(2), "");
  EXPECT_EQ(last_error_message(), "Kommandozeilenparameter fehlt!");
  set_command_line("", "");
  EXPECT_EQ(command_arg_count(), -1);
}

TEST_F(EnvironmentTest, Colours) {
  EXPECT_EQ(rgb_color(255, 0, 0), 31);
  EXPECT_EQ(rgb_color(1, 2, 3), 1 + 2 * 32 + 3 * 1024);
  EXPECT_EQ(color_ref(31 + (16 << 5) + (1 << 10)), 255u + 131u * 256 + 8u * 65536);  // 31 is full
  set_truecolor(true);
  EXPECT_EQ(rgb_color(255, 0, 0), 255);
  EXPECT_EQ(rgb_color(300, 0x1FF, 1), 255 + 255 * 256 + 65536);
  EXPECT_EQ(rgb_color(0x12, 0x34, 0x56), 0x563412);
  EXPECT_EQ(color_ref(0x563412), 0x563412u);
}

constexpr CalendarTime kMonday{2026, 12, 14, 1, 9, 5, 3, 5};

TEST_F(EnvironmentTest, DateModes) {
  const DateLocale german{1, "."};
  EXPECT_EQ(format_date(0, kMonday, german, -60), "14.12.2026");
  EXPECT_EQ(format_date(1, kMonday, german, -60), "14. Dezember 2026");
  EXPECT_EQ(format_date(2, kMonday, german, -60), "Montag, der 14. Dezember 2026");
  EXPECT_EQ(format_date(3, kMonday, german, -60), "20261214");
  EXPECT_EQ(format_date(5, kMonday, german, -60), "Mon, 14 Dec 2026 9:5:3 +0100");
  EXPECT_EQ(format_date(4, kMonday, german, -60), ".dMy");
  EXPECT_EQ(format_date(9, kMonday, DateLocale{0, "/"}, 0), "/Mdy");
  EXPECT_EQ(format_date(4, kMonday, DateLocale{7, "-"}, 0), "-");
}

TEST_F(EnvironmentTest, TimeModes) {
  CalendarTime time = kMonday;
  time.second = 7;
  EXPECT_EQ(format_time(0, time), "09:05");
  EXPECT_EQ(format_time(1, time), "07.5");
  time.millisecond = 50;
  EXPECT_EQ(format_time(1, time), "07.50");
  EXPECT_EQ(format_time(2, time), "");
}

TEST_F(EnvironmentTest, TheSameSeedGivesTheSameState) {
  set_random_seed(4357);
  const RandomState first = random_state();
  // The first word: the high halves of the seed and of 69069 * 4357 + 1 = 0x11EFE202.
  EXPECT_EQ(first.words[0], 0x000011EFu);
  EXPECT_EQ(first.index, 624);
  set_random_seed(1);
  EXPECT_NE(random_state().words, first.words);
  set_random_seed(4357);
  EXPECT_EQ(random_state().words, first.words);
  EXPECT_EQ(random_state().seed, 4357u);
}

}  // namespace
}  // namespace quendra::runtime

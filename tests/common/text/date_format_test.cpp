#include "common/text/date_format.h"

#include <gtest/gtest.h>

namespace quendra {
namespace {

TEST(DateFormatDescriptor, TakesSeparatorAndTheOrderOfTheThreeFields) {
  EXPECT_EQ(DateFormatDescriptor(".", "dd.MM.yyyy"), ".dMy");
  EXPECT_EQ(DateFormatDescriptor("/", "M/d/yyyy"), "/Mdy");
  EXPECT_EQ(DateFormatDescriptor("-", "yyyy-MM-dd"), "-yMd");
  // A separator other than the setting's counts as a letter.
  EXPECT_EQ(DateFormatDescriptor(".", "dd/MM/yyyy"), ".d/M");
  EXPECT_EQ(DateFormatDescriptor("", ""), ".dMy");
}

}  // namespace
}  // namespace quendra

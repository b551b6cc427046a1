// The PASSWORD key: texts scrambled with it are stored by programs, so its layout must not change.
#include "commands/shared/password_key.h"

#include <gtest/gtest.h>

#include <string>

namespace quendra {
namespace {

TEST(PasswordKey, KeepsTheTwoLowBitsOfEachCharacterAtTheTopAndRepeats) {
  PasswordKey password;
  password.Build("ab");  // 'a' = 0x61 (low bits 1), 'b' = 0x62 (low bits 2)
  ASSERT_TRUE(password.IsSet());
  EXPECT_EQ(password.key.size(), PasswordKey::kLength);
  EXPECT_EQ(static_cast<unsigned char>(password.key[0]), 0x40);
  EXPECT_EQ(static_cast<unsigned char>(password.key[1]), 0x80);
  EXPECT_EQ(static_cast<unsigned char>(password.key[PasswordKey::kLength - 1]), 0x40)
      << "cut inside a repeat";
}

TEST(PasswordKey, OnlyTheFirstLengthModulo256CharactersChange) {
  PasswordKey password;
  const std::string phrase(257, 'g');  // 257 mod 256 = 1
  password.Build(phrase);
  EXPECT_EQ(static_cast<unsigned char>(password.key[0]), ('g' & 3) << 6);
  EXPECT_EQ(password.key[1], 'g');
  EXPECT_EQ(static_cast<unsigned char>(password.key[257]), ('g' & 3) << 6) << "the changed phrase repeats";

  password.Build(std::string(256, 'g'));
  EXPECT_EQ(password.key, std::string(PasswordKey::kLength, 'g')) << "a length of 256 changes nothing";
}

TEST(PasswordKey, AnEmptyPhraseClearsTheKey) {
  PasswordKey password;
  password.Build("x");
  password.Build("");
  EXPECT_FALSE(password.IsSet());
  EXPECT_TRUE(password.key.empty());
}

}  // namespace
}  // namespace quendra

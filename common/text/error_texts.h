// The catalogue of numbered run-time messages. The interpreter and the editor's run time show the same
// texts, so they live here, in code page 1252, spelled exactly as users have always seen them.
#pragma once

#include <string_view>

namespace quendra {

// The text of message `number`: 1 to 99 have none; a number without an entry, 0, negative numbers and
// numbers above 999 give the text of an unexpected error.
std::string_view ErrorText(int number);

// Whether the catalogue has an entry of its own for `number`.
bool HasErrorText(int number);

}  // namespace quendra

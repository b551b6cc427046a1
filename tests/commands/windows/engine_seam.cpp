// The window code that these tests link refers to a few members of the engine's handler layer, which
// the tests never reach: they call the drawing functions directly. These stand in for them and fail
// loudly if they are ever called.
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/call.h"

namespace quendra {

[[noreturn]] static void NotInTheseTests() { std::abort(); }

void Call::Fail(ErrorCode, std::string_view) { NotInTheseTests(); }
bool Call::HasArguments() const { NotInTheseTests(); }
bool Call::More() const { NotInTheseTests(); }
int32_t Call::Int() { NotInTheseTests(); }
int32_t Call::LastInt() { NotInTheseTests(); }
std::string Call::Text() { NotInTheseTests(); }
std::string Call::LastText() { NotInTheseTests(); }
void Call::ReturnInt(int32_t) { NotInTheseTests(); }
void Program::Exit(int) { NotInTheseTests(); }

}  // namespace quendra

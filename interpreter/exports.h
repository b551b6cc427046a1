// The debugger exports answer for the program that start-up hands them.
#pragma once

namespace quendra {

class Program;

void SetDebuggedProgram(Program* program);

}  // namespace quendra

// The engine's own statements, functions, system variables and options, registered like any family.
#pragma once

namespace quendra {

class Registry;
void AddCoreFamilies(Registry& registry);

}  // namespace quendra

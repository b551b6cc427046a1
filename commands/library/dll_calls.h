// Functions that IMPORTFUNC and IMPORTDLL entered under a name: the function dispatcher calls them like
// built-in functions. Only in the Windows build.
#pragma once

namespace quendra {

class Call;

// Calls the imported function of the call's name with its arguments and gives its result; false, with
// nothing read, when no function of that name was imported.
bool CallImportedFunction(Call& call);

}  // namespace quendra

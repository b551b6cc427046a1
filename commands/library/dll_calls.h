// Functions that IMPORTFUNC and IMPORTDLL entered under a name: the DLL family installs this as the
// program's import handler, which the function dispatcher asks before the program's own procedures.
// Only in the Windows build.
#pragma once

namespace quendra {

class Call;

// Calls the imported function of the call's name with its arguments and gives its result; false, with
// nothing read, when no function of that name was imported.
bool CallImportedFunction(Call& call);

}  // namespace quendra

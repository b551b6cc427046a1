// The command families of the function library, for the interpreter's list of families.
#pragma once

#include "engine/registry/registry.h"

namespace quendra {

extern const Family kTextFamily;            // string functions
extern const Family kPatternFamily;         // MATCH$ and the last match of a pattern search
extern const Family kNumberFamily;          // number conversions, arithmetic, bits, colours
extern const Family kBase64Family;          // ENCODE64, DECODE64, code pages
extern const Family kArrayFunctionFamily;   // EXPLODE, INDEXOF, SIZEOF, INTERSECT
extern const Family kMemoryFamily;          // typed reads, ADDR, MEMPOS, list transfers
extern const Family kDateFamily;            // DATE$, TIME$, DTOC$, CTOD$
extern const Family kChannelFamily;         // file channels, %IORESULT
extern const Family kFileFamily;            // files and directories by name
extern const Family kSystemServicesFamily;  // environment, PAR$, PTYPE$, SLEEP, log and debugger output

// The families above, in this order: what every build has, for the interpreter and the tests alike.
void AddPortableFamilies(Registry& registry);

// Only in the Windows build.
extern const Family kSettingsFamily;  // WRITEINI, READINI$: INI files and the registry
extern const Family kDllFamily;       // EXTERNAL, CALL, IMPORTFUNC, IMPORTDLL, USEDLL, FREEDLL
extern const Family kDesktopFamily;   // clipboard, DDE, the user timer
extern const Family kSoundFamily;     // MUSIC, PLAY, SOUND, BEEP, PLAYSOUND, MCISEND$
extern const Family kPortFamily;      // serial ports, I/O port instructions
extern const Family kProcessFamily;   // programs, shell, help, session, system texts, keys, joystick

}  // namespace quendra

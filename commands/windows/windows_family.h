// The families of the windows command folder, for the interpreter's list of families.
#pragma once

#include "engine/registry/registry.h"

namespace quendra {

extern const Family kMainWindowFamily;
extern const Family kEventsFamily;
extern const Family kSystemFamily;
extern const Family kMenusFamily;
extern const Family kCreateFamily;
extern const Family kControlsFamily;
extern const Family kDrawingFamily;
extern const Family kPicturesFamily;
extern const Family kPictureHandlesFamily;
extern const Family kPrintingFamily;
extern const Family kOpenGLFamily;
extern const Family kDialogsFamily;
extern const Family kListsFamily;
extern const Family kKeysFamily;
extern const Family kControlFamilies;
extern const Family kRichTextFamily;
extern const Family kSubclassFamily;

}  // namespace quendra

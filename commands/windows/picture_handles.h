// Pictures that programs keep as handles: the CREATE kinds of bitmaps, icons and metafiles, and the
// picture sources they name. The handles belong to the program, which deletes them with DELETEOBJECT.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "commands/windows/drawing.h"

namespace quendra {

class Call;

// A picture named by module and name: module -1 a file, 0 a word such as "&SCRBMP" or a resource of the
// interpreter, any other a resource of that module. The bitmap is the caller's.
struct SourcePicture {
  HBITMAP bitmap = nullptr;
  ErrorCode error = ErrorCode::None;  // 300, 309 (file) or 400 ("&OGLBMP")
};
SourcePicture LoadPictureSource(int32_t module, const std::string& name, COLORREF background);

// HSIZEDPIC's size: w by h, or with keep > 0 fitted with its proportions kept (sets the scale).
struct SizedTarget {
  int32_t width, height;
  double scale;
};
SizedTarget SizedPictureTarget(int32_t picture_width, int32_t picture_height, int32_t width, int32_t height,
                               int32_t keep);

// The size in display pixels of a metafile's frame (%MFX, %MFY).
void SetMetafileSize(HENHMETAFILE metafile);
// A metafile from a ".WMF" (placeable) or ".EMF" file; error 300 when it cannot be opened, 298 otherwise.
struct LoadedMetafile {
  HENHMETAFILE metafile = nullptr;
  ErrorCode error = ErrorCode::None;
};
LoadedMetafile LoadMetafileFile(const std::string& path);
// NEWMETAFILE's DC: w by h display pixels, recorded into the file (".emf" added) or into memory.
HDC NewMetafile(const std::string& file, const std::string& description, int32_t width, int32_t height);

// The CREATE kinds.
void KindHIcon(Call& call);
void KindHPic(Call& call);
void KindHSizedPic(Call& call);
void KindHPicCopy(Call& call);
void KindHNewPic(Call& call);
void KindHMetafile(Call& call);

}  // namespace quendra

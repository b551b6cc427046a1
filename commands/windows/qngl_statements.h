// The OGL sub-functions of the vertex arrays and their files.
#pragma once

namespace quendra {

class Call;

void QnglCreate(Call& call);
void QnglLoadText(Call& call);
void QnglLoadData(Call& call);
void QnglSaveData(Call& call);
void QnglUseCall(Call& call);
void QnglDrawCall(Call& call);
void QnglCount(Call& call);
void QnglType(Call& call);
void QnglObjType(Call& call);

}  // namespace quendra

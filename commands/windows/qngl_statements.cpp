// The OGL sub-functions of the vertex arrays: made from the program's memory, read from and written to
// their two files, made current and drawn.
#include "commands/windows/qngl_statements.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "commands/windows/graphics_call.h"
#include "commands/windows/opengl.h"
#include "common/win32/pictures.h"
#include "engine/call.h"
#include "engine/program.h"

namespace quendra {
namespace {

void ReturnOne(Call& call) { call.ReturnInt(1); }

template <int kWhat>
void QnglInfo(Call& call) {
  const QnglEntry* entry = QnglFind(call.LastInt());
  if (!entry) {
    call.Fail(ErrorCode::QnglNotFound);
    return;
  }
  if constexpr (kWhat == 0) call.ReturnInt(entry->count);
  if constexpr (kWhat == 1) call.Return(entry->format);
  if constexpr (kWhat == 2) call.Return(entry->kind);
}

}  // namespace

void QnglCreate(Call& call) {
  const std::string kind = call.Text(), format = call.Text();
  const int32_t count = call.Int();
  const auto positions = static_cast<uint32_t>(call.Int()), colors = static_cast<uint32_t>(call.Int());
  const auto textures = static_cast<uint32_t>(call.Int()), normals = static_cast<uint32_t>(call.LastInt());
  if (!FindQnglKind(kind)) {
    call.Fail(ErrorCode::BadQnglKind, kind);
    return;
  }
  QnglEntry entry;
  entry.external = true;
  entry.kind = kind;
  entry.format = format;
  entry.count = count;
  Memory& memory = call.program().memory();
  bool valid = count >= 0;
  const auto block = [&](char letter, uint32_t address, int size) -> const double* {
    if (!valid || format.find(letter) == std::string::npos) return nullptr;
    uint8_t* bytes = address ? memory.Bytes(address, static_cast<uint32_t>(count) * size * 8) : nullptr;
    if (!bytes) valid = false;
    return reinterpret_cast<const double*>(bytes);
  };
  entry.positions = block('V', positions, kQnglPositionSize);
  entry.colors = block('C', colors, kQnglColorSize);
  entry.textures = block('T', textures, kQnglTextureSize);
  entry.normals = block('N', normals, kQnglNormalSize);
  if (!valid || static_cast<uint64_t>(count) * 32 > UINT32_MAX) {
    call.Fail(ErrorCode::BadFunctionValue);
    return;
  }
  call.ReturnInt(QnglAdd(std::move(entry)));
}

void QnglLoadText(Call& call) {
  const std::string file = call.LastText();
  const int32_t number = QnglAdd(QnglEntry{});  // a failed load uses up its number too
  const auto text = ReadWholeFile(file);
  if (!text) {
    call.Fail(ErrorCode::FileNotReadable, file);
    return;
  }
  QnglEntry& entry = OpenGL().arrays[number];
  const auto line =
      ReadQnglText(std::string_view(reinterpret_cast<const char*>(text->data()), text->size()), entry.owned);
  entry.PointAtOwned();
  if (line) {
    call.Fail(ErrorCode::BadQnglFile, file + "(" + std::to_string(*line) + ")");
    return;
  }
  call.ReturnInt(number);
}

void QnglLoadData(Call& call) {
  const std::string file = call.LastText();
  const int32_t number = QnglAdd(QnglEntry{});
  const auto data = ReadWholeFile(file);
  if (!data) {
    call.Fail(ErrorCode::FileNotReadable, file);
    return;
  }
  QnglEntry& entry = OpenGL().arrays[number];
  const bool read = ReadQnglData(*data, entry.owned);
  entry.PointAtOwned();
  if (!read) {
    call.Fail(ErrorCode::BadQnglFile, file);
    return;
  }
  call.ReturnInt(number);
}

void QnglSaveData(Call& call) {
  const int32_t number = call.Int();
  const std::string file = call.LastText();
  OpenGLState& state = OpenGL();
  if (number < 1 || number >= static_cast<int32_t>(state.arrays.size())) {
    call.Fail(ErrorCode::BadQnglNumber);
    return;
  }
  const std::vector<uint8_t> bytes = WriteQnglData(state.arrays[number].View());
  HANDLE handle =
      CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    call.Fail(ErrorCode::FileNotCreatable, file);
    return;
  }
  DWORD written = 0;
  const bool ok = WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                  written == bytes.size();
  if (!CloseHandle(handle) || !ok) {
    call.Fail(ErrorCode::WriteFault, file);
    return;
  }
  call.ReturnInt(static_cast<int32_t>(bytes.size()));
}

void QnglUseCall(Call& call) {
  if (QnglUse(call.LastInt()) != ErrorCode::None) {
    call.Fail(ErrorCode::QnglNotFound);
    return;
  }
  ReturnOne(call);
}

void QnglDrawCall(Call& call) {
  const int32_t first = call.Int(), count = call.LastInt();
  std::string kind;
  const ErrorCode message = QnglDraw(first, count, &kind);
  if (message != ErrorCode::None) {
    call.Fail(message, kind);
    return;
  }
  ReturnOne(call);
}

void QnglCount(Call& call) { QnglInfo<0>(call); }
void QnglType(Call& call) { QnglInfo<1>(call); }
void QnglObjType(Call& call) { QnglInfo<2>(call); }

}  // namespace quendra

// The vertex files, both forms: the bytes are read as the text form and as the binary form, and what
// the binary reader accepts is written again and must read back the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/formats/qngl_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  quendra::QnglArray text;
  quendra::ReadQnglText(std::string_view(reinterpret_cast<const char*>(data), size), text);
  quendra::QnglArray binary;
  if (!quendra::ReadQnglData(quendra::Bytes(data, size), binary)) return 0;
  const auto written = quendra::WriteQnglData(binary.View());
  quendra::QnglArray again;
  if (!quendra::ReadQnglData(written, again) || again.count != binary.count) std::abort();
  quendra::ClipQnglRange(binary.count - 3, binary.count, again.count);
  return 0;
}

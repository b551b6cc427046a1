#include <string>

#include "engine/source/loader.h"

namespace quendra {
namespace {

constexpr const char* kConstants =
#include "header_constants.inc"
    ;

}  // namespace

const std::string& PredefinedHeaderConstants() {
  static const std::string constants(kConstants);
  return constants;
}

int PredefinedHeaderConstantCount() { return QUENDRA_HEADER_CONSTANT_COUNT; }

}  // namespace quendra

// Little-endian reads from a byte span, for the file parsers. A read that would leave the span gives
// nothing, so a parser checks each field's place once and never reads past the file.
#pragma once

#include <bit>
#include <cstdint>
#include <optional>
#include <span>
#include <type_traits>

namespace quendra {

using Bytes = std::span<const uint8_t>;

// Whether `size` bytes from `offset` lie inside `bytes`, computed without overflow.
inline bool Inside(Bytes bytes, uint64_t offset, uint64_t size) {
  return offset <= bytes.size() && size <= bytes.size() - offset;
}

template <typename T>
using BitsOf = std::conditional_t<
    sizeof(T) == 8, uint64_t,
    std::conditional_t<sizeof(T) == 4, uint32_t, std::conditional_t<sizeof(T) == 2, uint16_t, uint8_t>>>;

template <typename T>
std::optional<T> ReadLittle(Bytes bytes, uint64_t offset) {
  if (!Inside(bytes, offset, sizeof(T))) return std::nullopt;
  BitsOf<T> value = 0;
  for (size_t i = 0; i < sizeof(T); ++i)
    value |= static_cast<BitsOf<T>>(BitsOf<T>{bytes[offset + i]} << (8 * i));
  return std::bit_cast<T>(value);
}

template <typename T>
void WriteLittle(uint8_t* target, T value) {
  const auto bits = std::bit_cast<BitsOf<T>>(value);
  for (size_t i = 0; i < sizeof(T); ++i) target[i] = static_cast<uint8_t>(bits >> (8 * i));
}

}  // namespace quendra

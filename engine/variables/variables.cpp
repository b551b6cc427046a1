#include "engine/variables/variables.h"

#include <new>

namespace quendra {

bool KindOfSuffix(char suffix, Kind& kind) {
  switch (suffix) {
    case '%': kind = Kind::Integer; return true;
    case '&': kind = Kind::Long; return true;
    case '!': kind = Kind::Float; return true;
    case '$': kind = Kind::Text; return true;
    case '#': kind = Kind::Area; return true;
    default: return false;
  }
}

size_t ArrayData::size(Kind kind) const {
  switch (kind) {
    case Kind::Integer:
    case Kind::Long: return integers.size();
    case Kind::Float: return floats.size();
    case Kind::Text: return texts.size();
    case Kind::Area: return areas.size();
  }
  return 0;
}

bool ArrayData::Resize(Kind kind, size_t count) {
  try {
    switch (kind) {
      case Kind::Integer:
      case Kind::Long: integers.resize(count); break;
      case Kind::Float: floats.resize(count); break;
      case Kind::Text: texts.resize(count); break;
      case Kind::Area: areas.resize(count); break;
    }
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
  return true;
}

Variables::Variables() { arrays_.emplace_back(); }

uint32_t Variables::Intern(std::string_view upper_name) {
  std::string key(upper_name);
  const auto found = index_.find(key);
  if (found != index_.end()) return found->second;
  const auto id = static_cast<uint32_t>(symbols_.size());
  Symbol& symbol = symbols_.emplace_back();
  symbol.name = key;
  symbol.has_kind = !key.empty() && KindOfSuffix(key.back(), symbol.kind);
  index_.emplace(std::move(key), id);
  return id;
}

int64_t Variables::Find(std::string_view upper_name) const {
  const auto found = index_.find(std::string(upper_name));
  if (found == index_.end()) return -1;  // not in the ternary: it would make -1 unsigned
  return found->second;
}

void* Variables::Declare(uint32_t id) {
  void* cell = Bind(id);
  switch (symbols_[id].kind) {
    case Kind::Integer:
    case Kind::Long: Cell<int32_t>(cell) = 0; break;
    case Kind::Float: Cell<double>(cell) = 0; break;
    case Kind::Text: Cell<std::string>(cell).clear(); break;
    case Kind::Area: Cell<Area>(cell) = Area{}; break;
  }
  return cell;
}

bool Variables::ArrayDeclaredSince(uint32_t id, const ScopeMark& since) const {
  const int32_t index = symbol(id).array;
  return index >= 1 && static_cast<uint32_t>(index) > since.arrays;
}

int32_t Variables::DeclareArray(uint32_t id, ArrayVar array) {
  Symbol& symbol = this->symbol(id);
  array.symbol = id;
  array.previous = symbol.array;
  const int32_t index = ++array_count_;
  if (index == static_cast<int32_t>(arrays_.size())) {
    arrays_.emplace_back() = std::move(array);
  } else {
    arrays_[index] = std::move(array);
  }
  symbol.array = index;
  return index;
}

void Variables::DropArray(int32_t index) {
  if (index != array_count_ || index < 1) return;
  ArrayVar& array = arrays_[index];
  symbol(array.symbol).array = array.previous;
  array.data.reset();
  --array_count_;
}

// Popped arrays keep their elements until the slot is reused, so that a caller can still copy an array
// that the callee returned.
void Variables::RestoreArrays(const ScopeMark& mark) {
  while (array_count_ > static_cast<int32_t>(mark.arrays)) {
    const ArrayVar& array = arrays_[array_count_--];
    symbol(array.symbol).array = array.previous;
  }
}

}  // namespace quendra

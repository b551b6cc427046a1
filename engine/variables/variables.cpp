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

void* Variables::NewCell(Kind kind) {
  uint32_t& count = cell_counts_[static_cast<int>(kind)];
  const uint32_t at = count++;
  switch (kind) {
    case Kind::Integer:
      if (at == integers_.size()) integers_.emplace_back();
      integers_[at] = 0;
      return &integers_[at];
    case Kind::Long:
      if (at == longs_.size()) longs_.emplace_back();
      longs_[at] = 0;
      return &longs_[at];
    case Kind::Float:
      if (at == floats_.size()) floats_.emplace_back();
      floats_[at] = 0;
      return &floats_[at];
    case Kind::Text:
      if (at == texts_.size()) texts_.emplace_back();
      texts_[at].clear();
      return &texts_[at];
    case Kind::Area:
      if (at == areas_.size()) areas_.emplace_back();
      areas_[at] = Area{};
      return &areas_[at];
  }
  return nullptr;
}

void* Variables::Declare(uint32_t id) {
  Symbol& symbol = this->symbol(id);
  void* cell = NewCell(symbol.kind);
  const Binding binding{id, symbol.scalar, symbol.cell};
  if (binding_count_ == bindings_.size()) {
    bindings_.push_back(binding);
  } else {
    bindings_[binding_count_] = binding;
  }
  symbol.scalar = static_cast<int32_t>(binding_count_++);
  symbol.cell = cell;
  return cell;
}

bool Variables::DeclaredSince(uint32_t id, const ScopeMark& since) const {
  const int32_t binding = symbol(id).scalar;
  return binding >= 0 && static_cast<uint32_t>(binding) >= since.bindings;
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

ScopeMark Variables::Mark() const {
  ScopeMark mark;
  mark.bindings = binding_count_;
  mark.arrays = static_cast<uint32_t>(array_count_);
  for (int i = 0; i < 5; ++i) mark.cells[i] = cell_counts_[i];
  return mark;
}

void Variables::Restore(const ScopeMark& mark) {
  while (binding_count_ > mark.bindings) {
    const Binding& binding = bindings_[--binding_count_];
    Symbol& symbol = this->symbol(binding.symbol);
    symbol.scalar = binding.previous;
    symbol.cell = binding.previous_cell;
  }
  // Popped arrays keep their elements until the slot is reused, so that a caller can still copy an
  // array that the callee returned.
  while (array_count_ > static_cast<int32_t>(mark.arrays)) {
    const ArrayVar& array = arrays_[array_count_--];
    symbol(array.symbol).array = array.previous;
  }
  for (int i = 0; i < 5; ++i) cell_counts_[i] = mark.cells[i];
}

}  // namespace quendra

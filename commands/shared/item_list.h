// The interpreter's list of strings that list statements, list dialogs, file searches, DLL export lists
// and mail address lists share. At most 0x40000 entries; `%GETCOUNT` reads the index of the last one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quendra {

class ItemList {
 public:
  static constexpr size_t kCapacity = 0x40000;

  void Clear() { entries_.clear(); }
  // False, and nothing changes, when the list is full.
  bool Add(std::string_view text) {
    if (entries_.size() >= kCapacity) return false;
    entries_.emplace_back(text);
    return true;
  }
  bool Delete(int32_t index) {
    if (!Holds(index)) return false;
    entries_.erase(entries_.begin() + index);
    return true;
  }
  bool Set(int32_t index, std::string_view text) {
    if (!Holds(index)) return false;
    entries_[static_cast<size_t>(index)] = text;
    return true;
  }
  // The entry, or nothing (an empty view) outside the list.
  std::string_view Get(int32_t index) const {
    return Holds(index) ? std::string_view(entries_[static_cast<size_t>(index)]) : std::string_view();
  }
  bool Holds(int32_t index) const { return index >= 0 && static_cast<size_t>(index) < entries_.size(); }
  int32_t last_index() const { return static_cast<int32_t>(entries_.size()) - 1; }
  size_t size() const { return entries_.size(); }
  const std::vector<std::string>& entries() const { return entries_; }

 private:
  std::vector<std::string> entries_;
};

}  // namespace quendra

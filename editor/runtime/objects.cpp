#include "editor/runtime/objects.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>
#include <vector>

#include "editor/runtime/areas.h"

namespace quendra::runtime {
namespace {

struct ClassTables {
  std::vector<ClassInfo> classes;
  // Own data blocks of the living objects, for the assignment from one object to another.
  std::unordered_map<Address, const p_object_base*> blocks;
  p_object_base* current = nullptr;
};

ClassTables& tables() {
  static ClassTables instance;
  return instance;
}

const MemberMap& empty_map() {
  static const MemberMap map;
  return map;
}

std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> fields;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find(separator, at), text.size());
    fields.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return fields;
}

template <typename T>
T number_in(std::string_view text, int base) {
  T value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value, base);
  return value;
}

bool starts_with_digit(std::string_view text) {
  return !text.empty() && text.front() >= '0' && text.front() <= '9';
}

struct LayoutReader {
  MemberMap& map;
  std::int32_t offset = 0;

  void read_members(std::string_view members, std::int32_t class_index, int depth) {
    for (std::string_view entry : split(members, ',')) {
      if (entry.empty()) continue;
      if (starts_with_digit(entry)) {
        read_parent(number_in<std::int32_t>(entry, 10), class_index, depth);
        continue;
      }
      if (entry.front() == '-') {
        if (depth > 0) continue;  // a parent's private member is not part of a derived class
        entry.remove_prefix(1);
      }
      if (!entry.empty()) read_member(entry);
    }
  }

  void read_parent(std::int32_t parent, std::int32_t class_index, int depth) {
    if (parent < 0 || parent >= class_index) return;
    read_members(tables().classes[parent].members, class_index, depth + 1);
  }

  void read_member(std::string_view entry) {
    const char letter = entry.front();
    const std::size_t plus = entry.find('+');
    const auto id = number_in<std::int32_t>(entry.substr(1, plus == entry.npos ? entry.npos : plus - 1), 16);
    const auto length = plus == entry.npos ? 0 : number_in<std::int32_t>(entry.substr(plus + 1), 10);
    map.set(id, static_cast<std::uint32_t>(offset));
    switch (letter) {
      case 'd': offset += 8; break;
      case 'l': offset += 4; break;
      case 's':
        offset += length + 1;
        map.set(-id, length);
        break;
      case 'p':
        offset += length;
        map.set(-id, length);
        break;
      case 'o': map.set(-id, length); break;  // a view takes no room
      default: offset += 2; break;
    }
  }
};

}  // namespace

std::uint32_t MemberMap::at(std::int32_t key) const {
  const auto entry = entries_.find(key);
  return entry == entries_.end() ? 0 : entry->second;
}

void build_class_tables(std::string_view layout, std::int32_t count) {
  auto& classes = tables().classes;
  classes.clear();
  if (layout.empty()) return;
  // Every field ends with ";": text behind the last one is none.
  const std::size_t last = layout.rfind(';');
  layout = layout.substr(0, last == layout.npos ? 0 : last + 1);
  const auto fields = split(layout, ';');
  for (std::size_t i = 0; i + 1 < fields.size() && class_count() < count; i += 2) {
    const std::int32_t index = class_count();
    ClassInfo& info = classes.emplace_back();
    info.name = fields[i];
    info.members = fields[i + 1];
    LayoutReader reader{info.member_map};
    reader.read_members(info.members, index, 0);
    info.size = reader.offset;
    if (starts_with_digit(info.members)) {
      const auto parent = number_in<std::int32_t>(info.members, 10);
      if (parent < index) info.parent = parent;
    }
  }
}

void free_class_tables() { tables().classes.clear(); }

std::int32_t class_count() { return static_cast<std::int32_t>(tables().classes.size()); }

const ClassInfo& class_info(std::int32_t class_index) { return tables().classes.at(class_index); }

p_object_base::p_object_base(std::int32_t class_index)
    : class_index_(class_index), member_map_(&empty_map()), size_(0) {
  if (class_index >= 0 && class_index < class_count()) {
    const ClassInfo& info = class_info(class_index);
    member_map_ = &info.member_map;
    size_ = info.size;
  }
  own_block_ = std::make_unique<std::byte[]>(static_cast<std::size_t>(size_) + 4);
  data_ = own_block_.get();
  set_area_size(address_of(data_), kObjectDataSize);
  tables().blocks[address_of(data_)] = this;
}

p_object_base::~p_object_base() {
  const Address block = address_of(own_block_.get());
  set_area_size(block, 0);
  tables().blocks.erase(block);
  // A later block at this address must not read as an object.
  if (area_size(address_of(this)) == kObjectSize) set_area_size(address_of(this), 0);
  if (tables().current == this) tables().current = nullptr;
}

std::int32_t p_object_base::member_length(std::int32_t member_id) const {
  return static_cast<std::int32_t>(member_map_->at(-member_id));
}

std::int32_t p_object_base::member_offset(std::int32_t member_id) const {
  return static_cast<std::int32_t>(member_map_->at(member_id));
}

const p_object_base* p_object_base::owner_of_block(Address address) {
  const auto entry = tables().blocks.find(address);
  return entry == tables().blocks.end() ? nullptr : entry->second;
}

void p_object_base::assign(void* target, Address address) {
  if (area_size(address_of(target)) != kObjectSize) {
    std::memcpy(target, &address, sizeof address);  // a plain pointer variable
    return;
  }
  auto& object = *static_cast<p_object_base*>(target);
  if (const p_object_base* source = owner_of_block(address)) {
    std::memcpy(object.data_, source->data_, std::min(object.size_, source->size_));
  } else {
    object.data_ = reinterpret_cast<std::byte*>(address);
  }
}

std::int32_t object_or_area_size(Address address) {
  const std::int32_t size = area_size(address);
  if (size == kObjectSize) return reinterpret_cast<const p_object_base*>(address)->size();
  return size;
}

void copy_string_member(std::byte* base, std::int32_t offset, std::int32_t declared_length,
                        const p_string& text, bool terminate) {
  const std::int32_t count = std::clamp(text.length(), 0, std::max(declared_length, 0));
  std::memcpy(base + offset, text.c_str(), count);
  if (terminate) base[offset + count] = std::byte{0};
}

p_object_base* current_object() { return tables().current; }

namespace {

// The procedure of the object's class, or of the nearest parent that has one.
Procedure find_method(const p_object_base& object, const MethodRecord& selector) {
  for (std::int32_t index = object.class_index(); index >= 0 && index < kMaxClasses;) {
    if (Procedure procedure = selector.procedures[index]) return procedure;
    index = index < class_count() ? class_info(index).parent : -1;
  }
  return nullptr;
}

void run_method(p_variant& result, p_object_base& object, Procedure procedure, std::int32_t count,
                ArgumentList arguments) {
  if (count != 0) {
    if (count > 0) {
      proc_enter_params();
      for (std::int32_t i = 0; i < count && i < kMaxArguments; ++i) frame_slot(i + 1) = *arguments[i];
    } else {
      count = -count;  // the caller entered the frame and filled it
    }
  }
  set_argument_count(count);
  p_object_base* saved = tables().current;
  tables().current = &object;
  p_variant returned;
  procedure(&returned, -count, {});
  tables().current = saved;
  result = returned;
}

}  // namespace

void call_method(p_variant& result, p_object_base& object, const MethodRecord& selector, std::int32_t count,
                 ArgumentList arguments) {
  const Procedure procedure = find_method(object, selector);
  if (!procedure) {
    result = p_variant(0);
    return;
  }
  run_method(result, object, procedure, count, arguments);
}

p_object_base* new_object(p_object_base* object, const MethodRecord& create, std::int32_t count,
                          ArgumentList arguments) {
  set_area_size(address_of(object), kObjectSize);
  const std::int32_t index = object->class_index();
  if (index >= 0 && index < kMaxClasses && create.procedures[index]) {
    p_variant discarded;
    run_method(discarded, *object, create.procedures[index], count, arguments);
  }
  return object;
}

void reset_objects() {
  free_class_tables();
  tables().current = nullptr;
}

}  // namespace quendra::runtime

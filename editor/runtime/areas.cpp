#include "editor/runtime/areas.h"

#include <algorithm>
#include <new>
#include <unordered_map>

#include "editor/runtime/errors.h"
#include "editor/runtime/objects.h"
#include "editor/runtime/strings.h"

namespace quendra::runtime {
namespace {

struct AreaRegistry {
  std::unordered_map<Address, Address> variable_blocks;
  std::unordered_map<Address, std::int32_t> sizes;
  HandleKindNamer namer = nullptr;
};

AreaRegistry& registry() {
  static AreaRegistry instance;
  return instance;
}

// Where copy_area names the variable, the run time knows no name.
const char* const kUnknownName = "[Unbekannt]";

Address value_of(void* const* variable) { return address_of(*variable); }

p_object_base* object_at(Address address) {
  return area_size(address) == kObjectSize ? reinterpret_cast<p_object_base*>(address) : nullptr;
}

bool has_methods(const p_object_base& object) {
  return object.class_index() >= 0 && object.class_index() < class_count() &&
         class_info(object.class_index()).has_methods();
}

// The size that copy_area checks for a variable that holds no object.
std::int32_t plain_size(void* const* variable) {
  const std::int32_t size = area_size(value_of(variable));
  return size > 0 ? size : area_byte_size(variable);
}

void free_block(Address block) {
  delete[] reinterpret_cast<std::byte*>(block);
  set_area_size(block, 0);
}

bool copy_checked(void* target, std::int32_t target_size, const void* source, std::int32_t source_size) {
  // A variable whose area is gone has a size but no bytes.
  if (!target || !source) return false;
  if (target_size < source_size) {
    report_error(ErrorCode::AreaTooSmall, kUnknownName);
    return false;
  }
  std::memcpy(target, source, source_size);
  return true;
}

}  // namespace

void set_area_size(Address address, std::int32_t size) {
  if (size == 0)
    registry().sizes.erase(address);
  else
    registry().sizes[address] = size;
}

std::int32_t area_size(Address address) {
  const auto entry = registry().sizes.find(address);
  return entry == registry().sizes.end() ? 0 : entry->second;
}

void set_area_block(void** variable, Address block) {
  registry().variable_blocks[address_of(variable)] = block;
}

Address area_block_of(void* const* variable) {
  const auto entry = registry().variable_blocks.find(address_of(variable));
  return entry == registry().variable_blocks.end() ? 0 : entry->second;
}

std::int32_t area_byte_size(void* const* variable) {
  const Address value = value_of(variable);
  const std::int32_t size = area_size(value);
  if (size > 0) return size;
  if (size == kObjectSize) return object_at(value)->size();
  if (size == 0) return std::max(area_size(area_block_of(variable)), 0);
  return 0;  // an object's own data block: not a variable's value
}

void dim_area(void** variable, std::int32_t size) {
  if (size < 0) return;
  if (size == 0) return dispose_area(variable);
  auto* block = new (std::nothrow) std::byte[size]();
  if (!block) return report_error(ErrorCode::AreaOutOfMemory);
  if (const Address old = area_block_of(variable); old != 0) {
    std::memcpy(block, reinterpret_cast<const std::byte*>(old), std::min(std::max(area_size(old), 0), size));
    free_block(old);
  }
  set_area_block(variable, address_of(block));
  set_area_size(address_of(block), size);
  *variable = block;
}

void dispose_area(void** variable) {
  const Address value = value_of(variable);
  if (p_object_base* object = object_at(value)) {
    delete object;
  } else if (const Address block = area_block_of(variable); block != 0) {
    free_block(block);
    registry().variable_blocks.erase(address_of(variable));
  }
  set_area_size(value, 0);
  *variable = nullptr;
}

void clear_area(void** variable) {
  const Address value = value_of(variable);
  if (value == 0) return;
  if (p_object_base* object = object_at(value))
    std::memset(object->data(), 0, object->size());
  else
    std::memset(*variable, 0, area_byte_size(variable));
}

void copy_area(void** target, void** source) {
  p_object_base* to = object_at(value_of(target));
  const p_object_base* from = object_at(value_of(source));
  if (to && from) {
    std::memcpy(to->data(), from->data(), std::min(to->size(), from->size()));
  } else if (to) {
    const std::int32_t size = plain_size(source);
    if (size <= 0) return;
    if (has_methods(*to)) return report_error(ErrorCode::CannotAssignObject, kUnknownName);
    copy_checked(to->data(), to->size(), *source, size);
  } else if (from) {
    const std::int32_t size = plain_size(target);
    if (size <= 0 || from->size() == 0) return;
    if (has_methods(*from)) return report_error(ErrorCode::NotForObjects, kUnknownName);
    copy_checked(*target, size, from->data(), from->size());
  } else {
    const std::int32_t target_size = plain_size(target);
    const std::int32_t source_size = plain_size(source);
    if (target_size <= 0 || source_size <= 0) return;
    copy_checked(*target, target_size, *source, source_size);
  }
}

void store_longs(void* base, std::int32_t offset, std::initializer_list<std::int32_t> values) {
  std::memcpy(static_cast<std::byte*>(base) + offset, values.begin(), values.size() * sizeof(std::int32_t));
}

std::string type_name_of(Address handle) {
  if (handle == 0) return {};
  if (const p_object_base* object = object_at(handle)) {
    if (object->class_index() < 0 || object->class_index() >= class_count()) return {};
    std::string_view name = class_info(object->class_index()).name;
    if (name.starts_with('/')) name.remove_prefix(1);
    return string_upper(p_string(name)).str();
  }
  return registry().namer ? registry().namer(handle) : std::string();
}

void set_handle_kind_namer(HandleKindNamer namer) { registry().namer = namer; }

void reset_areas() {
  registry().variable_blocks.clear();
  registry().sizes.clear();
}

}  // namespace quendra::runtime

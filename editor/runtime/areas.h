// Memory areas. An area variable holds a plain address; only the registry knows what lies there: a
// block of a recorded size, an object (-1) or an object's own data block (-2). It also remembers,
// per variable, the block that dim_area last gave it, so the registry keys on variables' addresses.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>

#include "editor/runtime/p_variant.h"

namespace quendra::runtime {

constexpr std::int32_t kObjectSize = -1;
constexpr std::int32_t kObjectDataSize = -2;

// Size 0 removes the address.
void set_area_size(Address address, std::int32_t size);
std::int32_t area_size(Address address);
void set_area_block(void** variable, Address block);
Address area_block_of(void* const* variable);
std::int32_t area_byte_size(void* const* variable);

// n > 0: n zeroed bytes, the old contents kept up to n; 0: dispose_area; below 0: nothing. Error 240
// when memory runs out, with the variable unchanged.
void dim_area(void** variable, std::int32_t size);
// Deletes the object or frees the block that the variable holds, and sets it to null.
void dispose_area(void** variable);
void clear_area(void** variable);
// The assignment between areas and objects, with size checks (errors 272, 275, 276).
void copy_area(void** target, void** source);
void store_longs(void* base, std::int32_t offset, std::initializer_list<std::int32_t> values);

// The kind of a handle or object as text: "" for 0, the upper-cased class name of an object;
// other handles are named by the windows side (window class, "BitMap", "Icon", ...).
std::string type_name_of(Address handle);
using HandleKindNamer = std::string (*)(Address handle);
void set_handle_kind_namer(HandleKindNamer namer);

// Empties the registry; blocks still allocated are not freed. Run-time exit and tests.
void reset_areas();

// An area variable with an owner: disposes what it holds at the end of its life. It stays where it
// is (the registry knows it by its address).
class Area {
 public:
  Area() = default;
  explicit Area(std::int32_t size) { dim(size); }
  Area(const Area&) = delete;
  Area& operator=(const Area&) = delete;
  ~Area() { dispose(); }

  void dim(std::int32_t size) { dim_area(&address_, size); }
  void dispose() { dispose_area(&address_); }
  void clear() { clear_area(&address_); }
  void copy_from(Area& source) { copy_area(&address_, &source.address_); }

  void* get() const { return address_; }
  std::byte* bytes() const { return static_cast<std::byte*>(address_); }
  std::int32_t size() const { return area_byte_size(&address_); }
  void** variable() { return &address_; }

 private:
  void* address_ = nullptr;
};

}  // namespace quendra::runtime

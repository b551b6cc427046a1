// Objects of the program's classes. An object owns a zeroed block of bytes; members lie at the
// offsets that build_class_tables computed from the program's one class-layout text:
//
//   name;members;name;members;...      a "/" in front of a name marks a class with methods
//   members: entries separated by ","  a leading decimal number includes that earlier class (and,
//                                      first in the list, makes it the parent); a member is an
//                                      optional "-" (private), a type letter and a hexadecimal id
//   d double (8)  l 32 bits (4)  s+N text (N + 1)  p+N bytes (N)  o+N view (N, no room)  other 2
//
// Methods are found through selectors, one per method name, with a procedure per class index,
// searched up the parent chain. Hand-written classes derive from p_object<N>, name their members with
// the member handles below, and call methods with call_method(selector, args...).
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "editor/runtime/frames.h"
#include "editor/runtime/p_string.h"
#include "editor/runtime/p_variant.h"

namespace quendra::runtime {

constexpr std::int32_t kMaxClasses = 8;

// Member id -> offset, and -id -> declared length; ids never set read as 0.
class MemberMap {
 public:
  std::uint32_t at(std::int32_t key) const;
  void set(std::int32_t key, std::uint32_t value) { entries_[key] = value; }
  bool contains(std::int32_t key) const { return entries_.contains(key); }

 private:
  std::map<std::int32_t, std::uint32_t> entries_;
};

struct ClassInfo {
  std::string name;  // as written, with the "/" of a class with methods
  std::string members;
  std::int32_t parent = -1;
  MemberMap member_map;
  std::int32_t size = 0;

  bool has_methods() const { return name.starts_with('/'); }
};

// Builds the class tables from the layout text; an empty text builds nothing. A parent number that
// does not name an earlier class is ignored.
void build_class_tables(std::string_view layout, std::int32_t class_count);
void free_class_tables();
std::int32_t class_count();
const ClassInfo& class_info(std::int32_t class_index);

class p_object_base {
 public:
  explicit p_object_base(std::int32_t class_index);
  p_object_base(const p_object_base&) = delete;
  p_object_base& operator=(const p_object_base&) = delete;
  virtual ~p_object_base();

  std::byte* data() const { return data_; }
  std::int32_t class_index() const { return class_index_; }
  std::int32_t size() const { return size_; }
  // The declared length of a text or memory member, 0 when it has none.
  std::int32_t member_length(std::int32_t member_id) const;
  std::int32_t member_offset(std::int32_t member_id) const;
  const MemberMap& member_map() const { return *member_map_; }

  // The assignment of an address to an object variable at target: a plain pointer variable takes the
  // address; an object takes a copy of another object's data (the smaller size) or views the memory.
  static void assign(void* target, Address address);

  // The object whose own data block begins at address, or null.
  static const p_object_base* owner_of_block(Address address);

 private:
  std::int32_t class_index_;
  std::byte* data_;
  std::unique_ptr<std::byte[]> own_block_;
  const MemberMap* member_map_;
  std::int32_t size_;
};

template <std::int32_t ClassIndex>
class p_object : public p_object_base {
  static_assert(ClassIndex >= 0 && ClassIndex < kMaxClasses);

 public:
  p_object() : p_object_base(ClassIndex) {}
};

// For an object its data size, otherwise the recorded size of the block.
std::int32_t object_or_area_size(Address address);

// Copies the text into a text member at base + offset, cut to the declared length; with terminate
// also the NUL behind it.
void copy_string_member(std::byte* base, std::int32_t offset, std::int32_t declared_length,
                        const p_string& text, bool terminate);

// A method selector: one procedure per class index, null where the class does not define it.
struct MethodRecord {
  std::array<Procedure, kMaxClasses> procedures{};
};

p_object_base* current_object();
template <typename T>
T& current() {
  return static_cast<T&>(*current_object());
}

void call_method(p_variant& result, p_object_base& object, const MethodRecord& selector, std::int32_t count,
                 ArgumentList arguments);
p_object_base* new_object(p_object_base* object, const MethodRecord& create, std::int32_t count,
                          ArgumentList arguments);

namespace detail {
template <typename... Args>
struct Arguments {
  std::array<p_variant, sizeof...(Args)> values;
  std::array<const p_variant*, sizeof...(Args)> pointers;

  explicit Arguments(Args&&... args) : values{p_variant(std::forward<Args>(args))...} {
    for (std::size_t i = 0; i < values.size(); ++i) pointers[i] = &values[i];
  }
};
}  // namespace detail

template <typename... Args>
p_variant call_method(p_object_base& object, const MethodRecord& selector, Args&&... args) {
  static_assert(sizeof...(Args) <= kMaxArguments, "a frame holds 31 arguments");
  const detail::Arguments<Args...> arguments(std::forward<Args>(args)...);
  p_variant result;
  call_method(result, object, selector, static_cast<std::int32_t>(sizeof...(Args)), arguments.pointers);
  return result;
}

// Makes an object of class T and runs its constructor from the selector. The caller owns the object
// until it gives it to an area variable, whose dispose_area deletes it.
template <typename T, typename... Args>
std::unique_ptr<T> make_object(const MethodRecord& create, Args&&... args) {
  static_assert(std::is_base_of_v<p_object_base, T>);
  static_assert(sizeof...(Args) <= kMaxArguments, "a frame holds 31 arguments");
  auto object = std::make_unique<T>();
  const detail::Arguments<Args...> arguments(std::forward<Args>(args)...);
  new_object(object.get(), create, static_cast<std::int32_t>(sizeof...(Args)), arguments.pointers);
  return object;
}

// Member handles: a class names each member once, `using Height = IntMember<0x1C>;`, and gives it a
// speaking accessor. Offsets and lengths come from the member map, never from the code.
template <typename T, std::int32_t Id>
struct ValueMember {
  static_assert(std::is_trivially_copyable_v<T>);

  static T get(const p_object_base& object) {
    T value;
    std::memcpy(&value, object.data() + object.member_offset(Id), sizeof value);
    return value;
  }
  static void set(p_object_base& object, T value) {
    std::memcpy(object.data() + object.member_offset(Id), &value, sizeof value);
  }
};

template <std::int32_t Id>
using IntMember = ValueMember<std::int32_t, Id>;  // "l"
template <std::int32_t Id>
using DoubleMember = ValueMember<double, Id>;  // "d"
template <std::int32_t Id>
using ShortMember = ValueMember<std::int16_t, Id>;  // "n"

template <std::int32_t Id>
struct TextMember {  // "s+N": N characters and a NUL
  static std::int32_t capacity(const p_object_base& object) { return object.member_length(Id); }
  static p_string get(const p_object_base& object) {
    const auto* text = reinterpret_cast<const char*>(object.data() + object.member_offset(Id));
    return p_string(std::string_view(text, ::strnlen(text, capacity(object))));
  }
  static void set(p_object_base& object, const p_string& text) {
    copy_string_member(object.data(), object.member_offset(Id), capacity(object), text, true);
  }
};

template <std::int32_t Id>
struct BytesMember {  // "p+N" and "o+N": N bytes
  static std::span<std::byte> bytes(const p_object_base& object) {
    return {object.data() + object.member_offset(Id), static_cast<std::size_t>(object.member_length(Id))};
  }
};

void reset_objects();

}  // namespace quendra::runtime

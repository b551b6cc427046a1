// The untyped value of translated programs: every procedure argument and result. A variant keeps its
// value in all three forms at once, so a callee reads whichever it needs without converting.
//
// The reference field carries the address of the variable an argument was taken from, or, for an
// object reference, the object itself. A value that refers to no variable has a reference different
// from its integer form: the run time writes integer - 1 there.
#pragma once

#include <cstdint>

#include "editor/runtime/p_string.h"

namespace quendra::runtime {

class p_object_base;

// An address as the run time keeps it: of a variable, a memory block or an object.
using Address = std::uintptr_t;

template <typename T>
Address address_of(T* pointer) {
  return reinterpret_cast<Address>(pointer);
}

enum class VariantType : std::int32_t { Empty = 0, Integer = 1, Float = 2, String = 3 };

class p_variant {
 public:
  p_variant() = default;
  p_variant(std::int32_t value) { set_int(value); }           // NOLINT(google-explicit-constructor)
  p_variant(double value) { set_float(value); }               // NOLINT(google-explicit-constructor)
  p_variant(p_string text) { set_string(std::move(text)); }   // NOLINT(google-explicit-constructor)
  p_variant(const char* text) : p_variant(p_string(text)) {}  // NOLINT(google-explicit-constructor)
  // A handle travels as its 32-bit value.
  p_variant(const void* handle);  // NOLINT(google-explicit-constructor)
  // An object reference: integer form and reference field both hold the object's address.
  p_variant(p_object_base* object);  // NOLINT(google-explicit-constructor)

  // Builders that fill all forms from one value (the table of the value kinds).
  p_variant& set_int(std::int32_t value);
  p_variant& set_float(double value);
  p_variant& set_string(p_string text);
  // A procedure's text result: the numbers are what the text begins with.
  p_variant& set_returned_string(p_string text);
  // Fills the forms and the reference exactly as given; for string_val and tests.
  p_variant& set_forms(VariantType type, std::int32_t integer, double number, p_string text,
                       Address reference);
  // Marks the value as taken from a variable.
  p_variant& refer_to(Address variable) {
    reference_ = variable;
    return *this;
  }

  VariantType type() const { return type_; }
  std::int32_t as_int() const { return integer_; }
  double as_double() const { return number_; }
  const p_string& text() const { return text_; }
  Address reference() const { return reference_; }
  std::uint16_t flags() const { return flags_; }

  // True when the value names an object of the program's classes.
  bool is_object_reference() const;
  p_object_base* object() const;  // the object, or null when the value is no object reference

 private:
  void refer_to_nothing() { reference_ = static_cast<Address>(static_cast<std::intptr_t>(integer_) - 1); }

  VariantType type_ = VariantType::Empty;
  std::int32_t integer_ = 0;
  double number_ = 0;
  p_string text_;
  Address reference_ = 0;
  std::uint16_t flags_ = 0;  // always 0; copied with the value
};

// The numeric value of a variant, always as a float: a text through string_val, a number through its
// text to "decimals" first, so that it is rounded as it would print.
p_variant variant_val(const p_variant& source);
bool variant_string_greater(const p_variant& value, const p_string& text);
// The translator's string + variant. For a numeric variant the text is dropped and the result is the
// number; programs rely on that.
p_variant add_string_variant(const p_string& text, const p_variant& value);

}  // namespace quendra::runtime

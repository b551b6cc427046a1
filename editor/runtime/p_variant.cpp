#include "editor/runtime/p_variant.h"

#include <cstdlib>

#include "common/text/numbers.h"
#include "editor/runtime/areas.h"
#include "editor/runtime/objects.h"
#include "editor/runtime/strings.h"

namespace quendra::runtime {

p_variant::p_variant(const void* handle) {
  set_int(static_cast<std::int32_t>(static_cast<std::uint32_t>(address_of(handle))));
}

p_variant::p_variant(p_object_base* object) {
  set_int(static_cast<std::int32_t>(static_cast<std::uint32_t>(address_of(object))));
  reference_ = address_of(object);
}

p_variant& p_variant::set_int(std::int32_t value) {
  type_ = VariantType::Integer;
  integer_ = value;
  number_ = value;
  text_.assign_int(value);
  flags_ = 0;
  refer_to_nothing();
  return *this;
}

p_variant& p_variant::set_float(double value) {
  type_ = VariantType::Float;
  integer_ = TruncToInt(value);
  number_ = value;
  text_.assign_float(value);
  flags_ = 0;
  refer_to_nothing();
  return *this;
}

p_variant& p_variant::set_string(p_string text) {
  type_ = VariantType::String;
  integer_ = 0;
  number_ = 0;
  text_ = std::move(text);
  flags_ = 0;
  refer_to_nothing();
  return *this;
}

p_variant& p_variant::set_returned_string(p_string text) {
  set_string(std::move(text));
  integer_ = static_cast<std::int32_t>(std::atol(text_.c_str()));
  number_ = parse_double(text_.c_str());
  refer_to_nothing();
  return *this;
}

p_variant& p_variant::set_forms(VariantType type, std::int32_t integer, double number, p_string text,
                                Address reference) {
  type_ = type;
  integer_ = integer;
  number_ = number;
  text_ = std::move(text);
  reference_ = reference;
  flags_ = 0;
  return *this;
}

bool p_variant::is_object_reference() const {
  return reference_ != 0 && static_cast<std::uint32_t>(reference_) == static_cast<std::uint32_t>(integer_) &&
         area_size(reference_) == kObjectSize;
}

p_object_base* p_variant::object() const {
  return is_object_reference() ? reinterpret_cast<p_object_base*>(reference_) : nullptr;
}

p_variant variant_val(const p_variant& source) {
  if (source.type() == VariantType::String) return string_val(source.text());
  return string_val(p_string::from_float(source.as_double()));
}

bool variant_string_greater(const p_variant& value, const p_string& text) {
  return value.text().greater(text);
}

p_variant add_string_variant(const p_string& text, const p_variant& value) {
  switch (value.type()) {
    case VariantType::String: return p_variant(text + value.text());
    case VariantType::Integer: return p_variant(value.as_int());
    default: return p_variant(value.as_double());
  }
}

}  // namespace quendra::runtime

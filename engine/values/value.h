// A value of the language: an integer, a floating-point number and a text that may disagree with each
// other, plus a type code. Literals keep their spelling ("007", "1.50") beside their numbers, an integer
// read from a floating-point slot keeps the fraction in its float, and a text "+" keeps the right
// operand's numbers; so all three parts are carried and none is derived from another on the way.
//
// A number's text is made only when somebody asks for it. It is formatted with the DECIMALS and NUMWIDTH
// that were in force when the value was made, so a value that outlives a SET still reads as it did.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quendra {

// The type codes that programs can observe (TYPEOF, PTYPE$, the argument slots).
enum class ValueType : uint8_t {
  None = 0,
  Text = 1,
  Integer = 2,  // % variables, comparisons, logical and bitwise results, integer division
  Long = 3,     // & variables, integer literals, memory-area values, handles
  Float = 4,    // ! variables, literals with a point, arithmetic results
  Member = 8,   // a member path without type character: a part of a structure, or a method
  Object = 10,
  Address = 11,  // the address of an integer or long cell, when the caller asked for one
  ArrayRef = 20,
};

// How the text of a value comes about.
enum class TextForm : uint8_t {
  Held,      // the text is stored (texts, literals, negated literals)
  Integer,   // decimal of `integer`, right-aligned in the width of its moment
  Float,     // fixed notation of `number` with the decimals and width of its moment
  Negative,  // "-" followed by the held text's source: only made by negating a held text
  Literal,   // the spelling of a literal, kept by the parsed argument the value came from
};

// Formatting options of one moment (SET "DECIMALS", SET "NUMWIDTH").
struct NumberFormat {
  int16_t decimals = 6;
  int16_t width = 0;
};

class Value {
 public:
  Value() = default;
  // A number's text is not made yet, so copying it copies only the numbers (and no string).
  Value(const Value& other) { CopyFrom(other); }
  Value(Value&& other) noexcept { MoveFrom(other); }
  Value& operator=(const Value& other) {
    if (this != &other) CopyFrom(other);
    return *this;
  }
  Value& operator=(Value&& other) noexcept {
    if (this != &other) MoveFrom(other);
    return *this;
  }

  static Value Text(std::string text);
  static Value Integer(int32_t integer, NumberFormat format, ValueType type = ValueType::Integer);
  static Value Float(double number, NumberFormat format);
  // An operator result: float text, integer part truncated, any type (comparisons are Integer).
  static Value Computed(double number, ValueType type, NumberFormat format);
  // A number literal: its numbers and a pointer to its spelling, which must outlive the value (or the
  // value's text must be made first, see KeepText).
  static Value Literal(double number, ValueType type, const std::string* spelling);

  // Makes the text now, so that the value no longer points into a parsed argument.
  void KeepText() const {
    if (form_ == TextForm::Literal) text();
  }
  // Sets the numbers of an operator result, without touching a text that will not be read.
  void SetComputed(double value, int32_t truncated, ValueType result_type, NumberFormat format) {
    type = result_type;
    number = value;
    integer = truncated;
    form_ = TextForm::Float;
    format_ = format;
  }

  ValueType type = ValueType::None;
  char kind = ' ';  // memory areas: ' ' none, 'b' block, 's' structure, 'o' object, 'n' fresh from NEW
  int32_t integer = 0;
  double number = 0;
  int32_t area_size = 0;
  int32_t struct_index = 0;

  // The text, formatted on first use.
  const std::string& text() const {
    if (form_ == TextForm::Held) return text_;
    return MakeText();
  }
  // Replaces the text and keeps the numbers.
  void SetText(std::string text);
  // The text form and its format, for code that copies values between slots.
  TextForm text_form() const { return form_; }
  NumberFormat format() const { return format_; }
  // A literal's spelling (text form Literal), which outlives the value.
  const std::string* spelling() const { return literal_; }
  void SetTextForm(TextForm form, NumberFormat format) {
    if (form == TextForm::Negative) text();  // the held text the sign goes in front of
    form_ = form;
    format_ = format;
  }

  // Back to no value, keeping the text's buffer for the next one.
  void Reset() {
    type = ValueType::None;
    kind = ' ';
    integer = 0;
    number = 0;
    area_size = 0;
    struct_index = 0;
    text_.clear();
    form_ = TextForm::Held;
    format_ = NumberFormat{};
    literal_ = nullptr;
  }
  // A text value, copied into the buffer this value already has.
  void AssignText(const std::string& text) {
    Reset();
    type = ValueType::Text;
    text_ = text;
  }
  void AssignText(std::string&& text) {
    Reset();
    type = ValueType::Text;
    text_ = std::move(text);
  }
  // Lets go of a text buffer that is much larger than most texts.
  void ShrinkText() {
    if (text_.capacity() > 4096) std::string().swap(text_);
  }

  bool IsText() const { return type == ValueType::Text; }
  bool HoldsText() const { return form_ == TextForm::Held || form_ == TextForm::Negative; }
  bool IsNumber() const {
    return type == ValueType::Integer || type == ValueType::Long || type == ValueType::Float;
  }

 private:
  const std::string& MakeText() const;
  void CopyNumbers(const Value& other) {
    type = other.type;
    kind = other.kind;
    integer = other.integer;
    number = other.number;
    area_size = other.area_size;
    struct_index = other.struct_index;
    form_ = other.form_;
    format_ = other.format_;
    literal_ = other.literal_;
  }
  void CopyFrom(const Value& other) {
    CopyNumbers(other);
    if (other.HoldsText()) text_ = other.text_;
  }
  void MoveFrom(Value& other) {
    CopyNumbers(other);
    if (other.HoldsText()) text_ = std::move(other.text_);
  }

  mutable std::string text_;
  mutable TextForm form_ = TextForm::Held;
  NumberFormat format_;
  const std::string* literal_ = nullptr;
};

// Fills `integer` and `number` of a text the way a string variable does: the integer conversion of the
// text, and the float only when the whole text is such an integer.
void DeriveNumbersFromText(Value& value);

}  // namespace quendra

#include "engine/values/value.h"

#include <utility>

#include "common/text/numbers.h"

namespace quendra {

Value Value::Text(std::string text) {
  Value value;
  value.type = ValueType::Text;
  value.text_ = std::move(text);
  return value;
}

Value Value::Integer(int32_t integer, NumberFormat format, ValueType type) {
  Value value;
  value.type = type;
  value.integer = integer;
  value.number = integer;
  value.form_ = TextForm::Integer;
  value.format_ = format;
  return value;
}

Value Value::Float(double number, NumberFormat format) {
  Value value;
  value.type = ValueType::Float;
  value.number = number;
  value.integer = TruncToInt(number);
  value.form_ = TextForm::Float;
  value.format_ = format;
  return value;
}

Value Value::Literal(double number, ValueType type, const std::string* spelling) {
  Value value;
  value.type = type;
  value.number = number;
  value.integer = TruncToInt(number);
  value.form_ = TextForm::Literal;
  value.literal_ = spelling;
  return value;
}

Value Value::Computed(double number, ValueType type, NumberFormat format) {
  Value value = Float(number, format);
  value.type = type;
  return value;
}

const std::string& Value::MakeText() const {
  switch (form_) {
    case TextForm::Held: return text_;
    case TextForm::Integer: text_ = FormatInteger(integer, format_.width); break;
    case TextForm::Float: text_ = FormatFixed(number, format_.decimals, format_.width); break;
    case TextForm::Negative: text_.insert(0, 1, '-'); break;
    case TextForm::Literal: text_ = *literal_; break;
  }
  form_ = TextForm::Held;
  return text_;
}

void Value::SetText(std::string text) {
  text_ = std::move(text);
  form_ = TextForm::Held;
}

void DeriveNumbersFromText(Value& value) {
  const std::string& text = value.text();
  // Most texts begin with a character that no number begins with: their numbers are 0.
  const char first = text.empty() ? 'a' : text.front();
  const bool digit = first >= '0' && first <= '9';
  if (!digit && first != ' ' && first != '\t' && first != '+' && first != '-' && first != '$' &&
      first != 'x' && first != 'X') {
    value.integer = 0;
    value.number = 0;
    return;
  }
  const IntegerParse parse = ParseInteger(text);
  value.integer = parse.value;
  value.number = parse.whole ? parse.value : 0.0;
}

}  // namespace quendra

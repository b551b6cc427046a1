#include "engine/expressions/nodes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/text/numbers.h"
#include "common/text/strings.h"
#include "engine/core/machine.h"
#include "engine/expressions/parser.h"
#include "engine/program.h"

namespace quendra {

void FaultNode::Eval(Machine& machine, Frame& frame, Value& out) {
  if (warning_) {
    machine.RaiseWarning(code_, extra_);
  } else {
    machine.RaiseError(code_, extra_);
  }
  if (then_) {
    then_->Eval(machine, frame, out);
  } else {
    out = Value();
  }
}

TextNode::TextNode(std::string raw, bool raw_text) : raw_(std::move(raw)), raw_text_(raw_text) {
  if (raw_text_) {
    expanded_ = ReplaceAll(raw_, "\\\\", "\\");
  } else {
    expanded_ = ExpandEscapes(raw_, &bad_escape_);
  }
}

void TextNode::Eval(Machine& machine, Frame&, Value& out) {
  const int escape = machine.program.options().escape;
  out.AssignText(escape == 0 ? raw_ : expanded_);
  if (escape >= 2 && !raw_text_ && !bad_escape_.empty())
    machine.RaiseError(ErrorCode::BadEscape, bad_escape_);
}

void VariableNode::Missing(Machine& machine, Value& out) {
  out = Value();
  switch (suffix_) {
    case '%': out.type = ValueType::Integer; break;
    case '&':
    case '#': out.type = ValueType::Long; break;
    case '!': out.type = ValueType::Float; break;
    default: out.type = ValueType::Text; break;
  }
  if (out.type != ValueType::Text) out.SetTextForm(TextForm::Integer, machine.format());
  machine.lookup_name = name_;
  if (!machine.declaring) machine.RaiseError(ErrorCode::VariableNotDeclared, name_);
}

double VariableNode::EvalNumber(Machine& machine, Frame& frame) {
  void* cell = entry_.cell;
  if (cell == nullptr || !numeric) return Node::EvalNumber(machine, frame);
  return suffix_ == '!' ? Variables::Cell<double>(cell) : Variables::Cell<int32_t>(cell);
}

int32_t VariableNode::EvalInteger(Machine& machine, Frame& frame) {
  void* cell = entry_.cell;
  if (cell == nullptr || !numeric) return Node::EvalInteger(machine, frame);
  return suffix_ == '!' ? TruncToInt(Variables::Cell<double>(cell)) : Variables::Cell<int32_t>(cell);
}

uint8_t NumberNode::ExactBits(double number) {
  const double magnitude = std::fabs(number);
  if (!(magnitude <= 9007199254740992.0) || magnitude != std::floor(magnitude)) return kNotExact;
  uint8_t bits = 0;
  while (std::ldexp(1.0, bits) < magnitude) ++bits;
  return bits;
}

void LoopCounterNode::Eval(Machine& machine, Frame&, Value& out) {
  out.SetComputed(machine.loops[machine.loop_depth].counter, machine.loops[machine.loop_depth].counter,
                  ValueType::Long, machine.format());
  out.SetTextForm(TextForm::Integer, machine.format());
  out.kind = ' ';
  out.area_size = 0;
  out.struct_index = 0;
}

double LoopCounterNode::EvalNumber(Machine& machine, Frame&) {
  return machine.loops[machine.loop_depth].counter;
}

int32_t LoopCounterNode::EvalInteger(Machine& machine, Frame&) {
  return machine.loops[machine.loop_depth].counter;
}

void VariableNode::Eval(Machine& machine, Frame&, Value& out) {
  void* cell = entry_.cell;
  if (cell == nullptr) return Missing(machine, out);
  switch (suffix_) {
    case '%':
    case '&': {
      const int32_t value = Variables::Cell<int32_t>(cell);
      if (address_) {
        const uint32_t address = machine.memory().AddressOf(cell, sizeof(int32_t));
        out = Value::Integer(static_cast<int32_t>(address), machine.format(), ValueType::Address);
        return;
      }
      out.type = suffix_ == '%' ? ValueType::Integer : ValueType::Long;
      out.integer = value;
      out.number = value;
      out.kind = ' ';
      out.area_size = 0;
      out.struct_index = 0;
      out.SetTextForm(TextForm::Integer, machine.format());
      return;
    }
    case '!': {
      const double value = Variables::Cell<double>(cell);
      out.type = ValueType::Float;
      out.number = value;
      out.integer = TruncToInt(value);
      out.kind = ' ';
      out.area_size = 0;
      out.struct_index = 0;
      out.SetTextForm(TextForm::Float, machine.format());
      return;
    }
    case '$': {
      out.AssignText(Variables::Cell<std::string>(cell));
      DeriveNumbersFromText(out);
      return;
    }
    default: {
      const Area& area = Variables::Cell<Area>(cell);
      out = Value::Integer(static_cast<int32_t>(area.address), machine.format(), ValueType::Long);
      out.kind = area.kind;
      out.area_size = area.size;
      out.struct_index = area.struct_index;
      if (area.kind == 'o') out.type = ValueType::Object;
      if (area.address == 0) {
        out.integer = 0;
        out.number = 0;
        machine.RaiseError(ErrorCode::AreaNotDimensioned);
      }
      return;
    }
  }
}

void ArrayRefNode::Eval(Machine& machine, Frame&, Value& out) {
  const int32_t index = machine.vars.symbol(symbol_).array;
  out = Value();
  if (index < 1) {
    machine.lookup_name = name_;
    if (!machine.declaring) machine.RaiseError(ErrorCode::VariableNotDeclared, name_ + "[]");
    return;
  }
  out = Value::Integer(index, machine.format(), ValueType::ArrayRef);
}

void SystemVariableNode::Eval(Machine& machine, Frame& frame, Value& out) {
  out = Value();
  if (entry_) {
    Call call(machine.program, frame, empty_, name_, Delimiter::Close, &out);
    entry_->handler(call);
    if (entry_->effect == Effect::Windows) machine.RequestPump();
    if (out.number == 0) out.number = out.integer;
    return;
  }
  // Numbers with a base prefix: $ hexadecimal, & octal, % binary.
  const char prefix = name_.front();
  const std::string_view digits = std::string_view(name_).substr(1);
  if (prefix != '!' && !digits.empty()) {
    const int base = prefix == '$' ? 16 : prefix == '&' ? 8 : 2;
    uint64_t value = 0;
    bool valid = true;
    for (const char c : digits) {
      int digit = -1;
      if (c >= '0' && c <= '9') digit = c - '0';
      if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
      if (digit < 0 || digit >= base) {
        valid = false;
        break;
      }
      value = (value * base + digit) & 0xFFFFFFFFu;
    }
    if (valid) {
      out = Value::Integer(static_cast<int32_t>(static_cast<uint32_t>(value)), machine.format(),
                           ValueType::Long);
      return;
    }
  }
  const auto constant = machine.def_constants.find(name_);
  if (constant != machine.def_constants.end()) {
    std::string_view text = constant->second;
    switch (prefix) {
      case '$': {
        std::string value(text);
        if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
          value = std::string(text.substr(1, text.size() - 2));
        if (machine.program.options().escape >= 1) value = ExpandEscapes(value);
        out = Value::Text(std::move(value));
        break;
      }
      case '!': {
        const double value = ParseFloatOrZero(text);
        out = Value::Float(value, machine.format());
        break;
      }
      default: {
        const int32_t value = TextToInt(text);
        out = Value::Integer(value, machine.format(), prefix == '%' ? ValueType::Integer : ValueType::Long);
        break;
      }
    }
    return;
  }
  switch (prefix) {
    case '$': out.type = ValueType::Text; break;
    case '%': out.type = ValueType::Integer; break;
    case '&': out.type = ValueType::Long; break;
    default: out.type = ValueType::Float; break;
  }
  machine.RaiseError(ErrorCode::UnknownSystemVariable, name_);
}

void ParenNode::Eval(Machine& machine, Frame& frame, Value& out) { inner_->Eval(machine, frame, out); }

void NegateNode::Eval(Machine& machine, Frame& frame, Value& out) {
  operand_->Eval(machine, frame, out);
  if (static_cast<int>(out.type) > 9) {
    machine.RaiseError(ErrorCode::BadOperator);
    return;
  }
  out.integer = static_cast<int32_t>(0u - static_cast<uint32_t>(out.integer));
  out.number = -out.number;
  // A literal keeps its spelling behind the sign, and so does a text; any other number gets the text of
  // its new value.
  if (literal_ || out.type == ValueType::Text || out.type == ValueType::None ||
      out.text_form() == TextForm::Held) {
    out.SetText("-" + out.text());
  } else {
    out.SetTextForm(out.text_form(), out.format());
  }
}

void CheckNode::Eval(Machine& machine, Frame& frame, Value& out) {
  operand_->Eval(machine, frame, out);
  const bool bad = out.type != MirroredType(expect_);
  if (bad) {
    machine.lookup_name = name_;
    machine.RaiseError(ErrorCode::WrongParameterType, name_);
  }
}

void BinaryNode::Eval(Machine& machine, Frame& frame, Value& out) {
  if (numeric) {
    // The right operand gives a number: the left operand's text is never read.
    const double result = EvalNumber(machine, frame);
    out.SetComputed(result, TruncToInt(result), ResultType(op_), machine.format());
    out.kind = ' ';
    out.area_size = 0;
    out.struct_index = 0;
    return;
  }
  // The left operand is evaluated into `out`. While the right one runs (a call, in a recursion), only
  // what the operator can read of a number is kept, not a whole value: its number, and what its text is
  // made of, should the right operand give a text.
  left_->Eval(machine, frame, out);
  const TextForm form = out.text_form();
  if (form == TextForm::Held || form == TextForm::Negative) [[unlikely]]
    return ApplyHeld(machine, frame, out);
  const double number = out.number;
  const int32_t integer = out.integer;
  const NumberFormat format = out.format();
  const std::string* spelling = out.spelling();
  right_->Eval(machine, frame, out);
  if (out.type != ValueType::Text) [[likely]] {
    // As ApplyOperator combines two numbers.
    const double result = Compute(machine, op_, number, out.number);
    out.SetComputed(result, TruncToInt(result), ResultType(op_), machine.format());
    return;
  }
  ApplyToText(machine, number, integer, form, format, spelling, out);
}

// A left operand whose text is held (a text, a negated literal): the whole value is kept.
[[gnu::noinline]] void BinaryNode::ApplyHeld(Machine& machine, Frame& frame, Value& out) {
  const Value left(std::move(out));
  right_->Eval(machine, frame, out);
  ApplyOperator(machine, op_, left, out);
}

// A number on the left and a text on the right: the left value is made again from what was kept.
[[gnu::noinline]] void BinaryNode::ApplyToText(Machine& machine, double number, int32_t integer,
                                               TextForm form, NumberFormat format,
                                               const std::string* spelling, Value& out) {
  Value left = form == TextForm::Literal ? Value::Literal(number, ValueType::Long, spelling) : Value();
  left.number = number;
  left.integer = integer;
  if (form != TextForm::Literal) left.SetTextForm(form, format);
  ApplyOperator(machine, op_, left, out);
}

namespace {

int CompareBytes(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  const int c = n == 0 ? 0 : std::memcmp(a.data(), b.data(), n);
  if (c != 0) return c;
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

bool Compare(Op op, int order) {
  switch (op) {
    case Op::Eq: return order == 0;
    case Op::Ne: return order != 0;
    case Op::Lt: return order < 0;
    case Op::Gt: return order > 0;
    case Op::Le: return order <= 0;
    case Op::Ge: return order >= 0;
    default: return false;
  }
}

}  // namespace

ValueType ResultType(Op op) {
  switch (op) {
    case Op::Add:
    case Op::Sub:
    case Op::Mul:
    case Op::Div:
    case Op::Pow:
    case Op::Mod: return ValueType::Float;
    default: return ValueType::Integer;
  }
}

double Compute(Machine& machine, Op op, double l, double r) {
  switch (op) {
    case Op::Add: return l + r;
    case Op::Sub: return l - r;
    case Op::Mul: return l * r;
    case Op::Div:
      if (r == 0) {
        machine.RaiseError(ErrorCode::DivisionByZero);
        return 0;
      }
      return l / r;
    case Op::Pow:
      if (!(l > 0)) {
        machine.RaiseError(ErrorCode::BadFunctionValue);
        return 0;
      }
      return std::pow(l, r);
    case Op::IntDiv:
    case Op::Mod: {
      const int32_t a = TruncToInt(l);
      const int32_t b = TruncToInt(r);
      if (b == 0) {
        machine.RaiseError(ErrorCode::DivisionByZero);
        return 0;
      }
      // The one quotient that overflows: INT_MIN \ -1 stays INT_MIN, its remainder is 0.
      if (b == -1) return op == Op::IntDiv ? static_cast<int32_t>(0u - static_cast<uint32_t>(a)) : 0.0;
      return op == Op::IntDiv ? a / b : a % b;
    }
    case Op::BitAnd: return TruncToInt(l) & TruncToInt(r);
    case Op::BitOr: return TruncToInt(l) | TruncToInt(r);
    case Op::Shl:
    case Op::Shr: {
      const auto a = static_cast<uint32_t>(TruncToInt(l));
      const int shift = TruncToInt(r) & 31;
      return static_cast<int32_t>(op == Op::Shl ? a << shift : a >> shift);
    }
    case Op::And: return (l != 0 && r != 0) ? 1 : 0;
    case Op::Or: return (l != 0 || r != 0) ? 1 : 0;
    case Op::Eq: return l == r ? 1 : 0;
    case Op::Ne: return l != r ? 1 : 0;
    case Op::Lt: return l < r ? 1 : 0;
    case Op::Gt: return l > r ? 1 : 0;
    case Op::Le: return l <= r ? 1 : 0;
    case Op::Ge: return l >= r ? 1 : 0;
  }
  return 0;
}

double BinaryNode::EvalNumber(Machine& machine, Frame& frame) {
  if (!numeric) return Node::EvalNumber(machine, frame);
  const double l = left_->EvalNumber(machine, frame);
  const double r = right_->EvalNumber(machine, frame);
  return Compute(machine, op_, l, r);
}

namespace {

// How an operator reads one operand of a number-only operation. Variables and literals are read in
// place, without a call: they are most operands of arithmetic.
enum class Operand : uint8_t { Node, Integer, Float, Constant };

struct OperandSource {
  Operand kind = Operand::Node;
  Node* node = nullptr;  // what gives the number otherwise (and raises a variable's error)
  const Symbol* symbol = nullptr;
  double constant = 0;
  int32_t integer = 0;  // the constant's integer part
};

OperandSource SourceOf(Node* node) {
  OperandSource source;
  // Brackets change nothing about the number an operand gives.
  while (auto* paren = dynamic_cast<ParenNode*>(node)) node = paren->inner();
  source.node = node;
  if (auto* variable = dynamic_cast<VariableNode*>(node); variable && variable->numeric) {
    source.kind = variable->suffix() == '!' ? Operand::Float : Operand::Integer;
    source.symbol = &variable->entry();
  } else if (auto* number = dynamic_cast<NumberNode*>(node); number && number->numeric) {
    source.kind = Operand::Constant;
    source.constant = number->number();
    source.integer = TruncToInt(source.constant);
  }
  return source;
}

template <Operand kKind>
[[gnu::always_inline]] inline double Read(const OperandSource& source, Machine& machine, Frame& frame) {
  if constexpr (kKind == Operand::Constant) {
    return source.constant;
  } else if constexpr (kKind == Operand::Integer) {
    if (const void* cell = source.symbol->cell) [[likely]]
      return *static_cast<const int32_t*>(cell);
  } else if constexpr (kKind == Operand::Float) {
    if (const void* cell = source.symbol->cell) [[likely]]
      return *static_cast<const double*>(cell);
  }
  return source.node->EvalNumber(machine, frame);
}

// TruncToInt of what Read gives.
template <Operand kKind>
[[gnu::always_inline]] inline int32_t ReadInteger(const OperandSource& source, Machine& machine,
                                                  Frame& frame) {
  if constexpr (kKind == Operand::Constant) {
    return source.integer;
  } else if constexpr (kKind == Operand::Integer) {
    if (const void* cell = source.symbol->cell) [[likely]]
      return *static_cast<const int32_t*>(cell);
  } else if constexpr (kKind == Operand::Float) {
    if (const void* cell = source.symbol->cell) [[likely]]
      return TruncToInt(*static_cast<const double*>(cell));
  }
  return source.node->EvalInteger(machine, frame);
}

constexpr bool IsComparison(Op op) {
  return op == Op::Lt || op == Op::Gt || op == Op::Le || op == Op::Ge || op == Op::Eq || op == Op::Ne;
}
// Operators whose result is always a 32-bit integer.
constexpr bool GivesInteger(Op op) {
  return IsComparison(op) || op == Op::And || op == Op::Or || op == Op::Mod || op == Op::IntDiv ||
         op == Op::BitAnd || op == Op::BitOr || op == Op::Shl || op == Op::Shr;
}
// Operators that truncate both operands first.
constexpr bool ReadsIntegers(Op op) {
  return op == Op::Mod || op == Op::IntDiv || op == Op::BitAnd || op == Op::BitOr || op == Op::Shl ||
         op == Op::Shr;
}

// The magnitude bound of a result (see Node::exact_bits).
uint8_t ResultBits(Op op, const Node& left, const Node& right) {
  if (IsComparison(op) || op == Op::And || op == Op::Or) return 0;
  if (GivesInteger(op)) return 31;
  if (left.exact_bits == Node::kNotExact || right.exact_bits == Node::kNotExact) return Node::kNotExact;
  int bits = Node::kNotExact;
  if (op == Op::Add || op == Op::Sub) bits = std::max(left.exact_bits, right.exact_bits) + 1;
  if (op == Op::Mul) bits = left.exact_bits + right.exact_bits;
  return bits <= 53 ? static_cast<uint8_t>(bits) : Node::kNotExact;
}

template <Op kOp, Operand kLeft, Operand kRight>
class NumericBinaryNode final : public BinaryNode {
 public:
  NumericBinaryNode(NodePtr left, NodePtr right, const OperandSource& l, const OperandSource& r)
      : BinaryNode(kOp, std::move(left), std::move(right)), l_(l), r_(r) {
    exact_bits = ResultBits(kOp, *left_, *right_);
  }

  double EvalNumber(Machine& machine, Frame& frame) override {
    if constexpr (GivesInteger(kOp)) {
      return Integer(machine, frame);
    } else {
      // Left before right: an operand may call a procedure that changes the other.
      const double l = Read<kLeft>(l_, machine, frame);
      const double r = Read<kRight>(r_, machine, frame);
      if constexpr (kOp == Op::Add) {
        return l + r;
      } else if constexpr (kOp == Op::Sub) {
        return l - r;
      } else if constexpr (kOp == Op::Mul) {
        return l * r;
      } else if constexpr (kOp == Op::Div) {
        if (r == 0) [[unlikely]]
          return Compute(machine, kOp, l, r);
        return l / r;
      } else {
        return Compute(machine, kOp, l, r);
      }
    }
  }

  int32_t EvalInteger(Machine& machine, Frame& frame) override {
    if constexpr (GivesInteger(kOp)) {
      return Integer(machine, frame);
    } else if constexpr (kOp == Op::Add || kOp == Op::Sub || kOp == Op::Mul) {
      if (exact_bits == kNotExact) return TruncToInt(EvalNumber(machine, frame));
      // The exact result's low 32 bits are those of the operands' integer parts combined.
      const auto l = static_cast<uint32_t>(ReadInteger<kLeft>(l_, machine, frame));
      const auto r = static_cast<uint32_t>(ReadInteger<kRight>(r_, machine, frame));
      if constexpr (kOp == Op::Add) {
        return static_cast<int32_t>(l + r);
      } else if constexpr (kOp == Op::Sub) {
        return static_cast<int32_t>(l - r);
      } else {
        return static_cast<int32_t>(l * r);
      }
    } else {
      return TruncToInt(EvalNumber(machine, frame));
    }
  }

  void Eval(Machine& machine, Frame& frame, Value& out) override {
    if constexpr (GivesInteger(kOp)) {
      const int32_t result = Integer(machine, frame);
      out.SetComputed(result, result, ResultType(kOp), machine.format());
    } else {
      const double result = EvalNumber(machine, frame);
      out.SetComputed(result, TruncToInt(result), ResultType(kOp), machine.format());
    }
    out.kind = ' ';
    out.area_size = 0;
    out.struct_index = 0;
  }

 private:
  // The result of an operator that gives a 32-bit integer.
  int32_t Integer(Machine& machine, Frame& frame) {
    if constexpr (ReadsIntegers(kOp)) {
      const int32_t a = ReadInteger<kLeft>(l_, machine, frame);
      const int32_t b = ReadInteger<kRight>(r_, machine, frame);
      if constexpr (kOp == Op::Mod || kOp == Op::IntDiv) {
        if (b == 0 || b == -1) [[unlikely]]
          return static_cast<int32_t>(Compute(machine, kOp, a, b));
        return kOp == Op::Mod ? a % b : a / b;
      } else if constexpr (kOp == Op::BitAnd) {
        return a & b;
      } else if constexpr (kOp == Op::BitOr) {
        return a | b;
      } else {
        const auto shifted = static_cast<uint32_t>(a);
        const int shift = b & 31;
        return static_cast<int32_t>(kOp == Op::Shl ? shifted << shift : shifted >> shift);
      }
    } else {
      const double l = Read<kLeft>(l_, machine, frame);
      const double r = Read<kRight>(r_, machine, frame);
      if constexpr (kOp == Op::Lt) {
        return l < r ? 1 : 0;
      } else if constexpr (kOp == Op::Gt) {
        return l > r ? 1 : 0;
      } else if constexpr (kOp == Op::Le) {
        return l <= r ? 1 : 0;
      } else if constexpr (kOp == Op::Ge) {
        return l >= r ? 1 : 0;
      } else if constexpr (kOp == Op::Eq) {
        return l == r ? 1 : 0;
      } else if constexpr (kOp == Op::Ne) {
        return l != r ? 1 : 0;
      } else if constexpr (kOp == Op::And) {
        return (l != 0 && r != 0) ? 1 : 0;
      } else {
        return (l != 0 || r != 0) ? 1 : 0;
      }
    }
  }

  OperandSource l_;
  OperandSource r_;
};

template <Op kOp, Operand kLeft>
NodePtr MakeNumeric(NodePtr left, NodePtr right, const OperandSource& l, const OperandSource& r) {
  switch (r.kind) {
    case Operand::Integer:
      return std::make_unique<NumericBinaryNode<kOp, kLeft, Operand::Integer>>(std::move(left),
                                                                               std::move(right), l, r);
    case Operand::Float:
      return std::make_unique<NumericBinaryNode<kOp, kLeft, Operand::Float>>(std::move(left),
                                                                             std::move(right), l, r);
    case Operand::Constant:
      return std::make_unique<NumericBinaryNode<kOp, kLeft, Operand::Constant>>(std::move(left),
                                                                                std::move(right), l, r);
    case Operand::Node: break;
  }
  return std::make_unique<NumericBinaryNode<kOp, kLeft, Operand::Node>>(std::move(left), std::move(right), l,
                                                                        r);
}

template <Op kOp>
NodePtr MakeNumeric(NodePtr left, NodePtr right) {
  const OperandSource l = SourceOf(left.get());
  const OperandSource r = SourceOf(right.get());
  switch (l.kind) {
    case Operand::Integer: return MakeNumeric<kOp, Operand::Integer>(std::move(left), std::move(right), l, r);
    case Operand::Float: return MakeNumeric<kOp, Operand::Float>(std::move(left), std::move(right), l, r);
    case Operand::Constant:
      return MakeNumeric<kOp, Operand::Constant>(std::move(left), std::move(right), l, r);
    case Operand::Node: break;
  }
  return MakeNumeric<kOp, Operand::Node>(std::move(left), std::move(right), l, r);
}

// A numeric variable with an operand that may give a text, such as a call (`total& + f()`): the variable
// is read in place, and its whole value is made only when the right operand gives a text.
class VariableFirstNode final : public BinaryNode {
 public:
  VariableFirstNode(Op op, NodePtr left, NodePtr right, const VariableNode& variable)
      : BinaryNode(op, std::move(left), std::move(right)),
        symbol_(variable.entry()),
        suffix_(variable.suffix()) {}

  void Eval(Machine& machine, Frame& frame, Value& out) override { Apply(machine, frame, out); }
  double EvalNumber(Machine& machine, Frame& frame) override {
    Value value;
    Apply(machine, frame, value);
    return value.number;
  }
  int32_t EvalInteger(Machine& machine, Frame& frame) override {
    return TruncToInt(EvalNumber(machine, frame));
  }

 private:
  void Apply(Machine& machine, Frame& frame, Value& out) {
    void* cell = symbol_.cell;
    // Without a binding the general way raises the variable's error first.
    if (cell == nullptr) [[unlikely]]
      return BinaryNode::Eval(machine, frame, out);
    const bool is_float = suffix_ == '!';
    const double left = is_float ? Variables::Cell<double>(cell) : Variables::Cell<int32_t>(cell);
    // As the variable's value would carry it: the format of the moment it was read.
    const NumberFormat format = machine.format();
    right_->Eval(machine, frame, out);
    if (out.type != ValueType::Text) [[likely]] {
      // As ApplyOperator combines two numbers.
      const double result = Compute(machine, op_, left, out.number);
      out.SetComputed(result, TruncToInt(result), ResultType(op_), machine.format());
      return;
    }
    Value whole;
    whole.type = is_float ? ValueType::Float : suffix_ == '%' ? ValueType::Integer : ValueType::Long;
    whole.number = left;
    whole.integer = is_float ? TruncToInt(left) : static_cast<int32_t>(left);
    whole.SetTextForm(is_float ? TextForm::Float : TextForm::Integer, format);
    ApplyOperator(machine, op_, whole, out);
  }

  const Symbol& symbol_;  // symbols never move (see Variables)
  char suffix_;
};

}  // namespace

NodePtr MakeBinary(Op op, NodePtr left, NodePtr right) {
  if (!right->numeric) {
    if (auto* variable = dynamic_cast<const VariableNode*>(left.get()); variable && variable->numeric) {
      const VariableNode& read = *variable;
      return std::make_unique<VariableFirstNode>(op, std::move(left), std::move(right), read);
    }
    return std::make_unique<BinaryNode>(op, std::move(left), std::move(right));
  }
  switch (op) {
    case Op::Add: return MakeNumeric<Op::Add>(std::move(left), std::move(right));
    case Op::Sub: return MakeNumeric<Op::Sub>(std::move(left), std::move(right));
    case Op::Mul: return MakeNumeric<Op::Mul>(std::move(left), std::move(right));
    case Op::Lt: return MakeNumeric<Op::Lt>(std::move(left), std::move(right));
    case Op::Gt: return MakeNumeric<Op::Gt>(std::move(left), std::move(right));
    case Op::Le: return MakeNumeric<Op::Le>(std::move(left), std::move(right));
    case Op::Ge: return MakeNumeric<Op::Ge>(std::move(left), std::move(right));
    case Op::Eq: return MakeNumeric<Op::Eq>(std::move(left), std::move(right));
    case Op::Ne: return MakeNumeric<Op::Ne>(std::move(left), std::move(right));
    case Op::Div: return MakeNumeric<Op::Div>(std::move(left), std::move(right));
    case Op::Mod: return MakeNumeric<Op::Mod>(std::move(left), std::move(right));
    case Op::IntDiv: return MakeNumeric<Op::IntDiv>(std::move(left), std::move(right));
    case Op::And: return MakeNumeric<Op::And>(std::move(left), std::move(right));
    case Op::Or: return MakeNumeric<Op::Or>(std::move(left), std::move(right));
    case Op::BitAnd: return MakeNumeric<Op::BitAnd>(std::move(left), std::move(right));
    case Op::BitOr: return MakeNumeric<Op::BitOr>(std::move(left), std::move(right));
    case Op::Shl: return MakeNumeric<Op::Shl>(std::move(left), std::move(right));
    case Op::Shr: return MakeNumeric<Op::Shr>(std::move(left), std::move(right));
    default: return std::make_unique<BinaryNode>(op, std::move(left), std::move(right));
  }
}

void ApplyOperator(Machine& machine, Op op, const Value& left, Value& right) {
  if (right.type == ValueType::Text) {
    if (op == Op::Add) {
      right.SetText(left.text() + right.text());
      return;
    }
    const bool comparison =
        op == Op::Eq || op == Op::Ne || op == Op::Lt || op == Op::Gt || op == Op::Le || op == Op::Ge;
    if (comparison) {
      const int order = CompareBytes(left.text(), right.text());
      const double result = Compare(op, order) ? 1 : 0;
      right.SetComputed(result, static_cast<int32_t>(result), ValueType::Integer, machine.format());
      return;
    }
  }
  const double result = Compute(machine, op, left.number, right.number);
  right.SetComputed(result, TruncToInt(result), ResultType(op), machine.format());
}

}  // namespace quendra

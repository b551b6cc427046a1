// The node kinds of a parsed argument. Each Eval leaves its value in `out`, as the evaluator registers
// would hold it after that operand or operator.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/text/error_texts.h"
#include "engine/call.h"
#include "engine/expressions/node.h"
#include "engine/registry/registry.h"
#include "engine/variables/variables.h"

namespace quendra {

struct MemberPath;

// A parse fault or a check that raises its error when reached and then gives `then` (or nothing).
class FaultNode : public Node {
 public:
  FaultNode(ErrorCode code, std::string extra, bool warning, NodePtr then)
      : code_(code), extra_(std::move(extra)), warning_(warning), then_(std::move(then)) {}
  void Eval(Machine& machine, Frame& frame, Value& out) override;

 private:
  ErrorCode code_;
  std::string extra_;
  bool warning_;
  NodePtr then_;
};

class EmptyNode : public Node {
 public:
  void Eval(Machine&, Frame&, Value& out) override { out = Value(); }
};

// A number literal keeps its spelling as its text.
class NumberNode : public Node {
 public:
  explicit NumberNode(Value value) : value_(std::move(value)), spelling_(value_.text()) {
    numeric = value_.IsNumber();
    if (numeric) value_ = Value::Literal(value_.number, value_.type, &spelling_);
    if (numeric) exact_bits = ExactBits(value_.number);
  }
  void Eval(Machine&, Frame&, Value& out) override { out = value_; }
  double EvalNumber(Machine&, Frame&) override { return value_.number; }
  int32_t EvalInteger(Machine&, Frame&) override { return value_.integer; }
  // The least b with |number| <= 2^b for a whole number up to 2^53, else Node::kNotExact.
  static uint8_t ExactBits(double number);
  double number() const { return value_.number; }

 private:
  Value value_;
  std::string spelling_;
};

// &LOOP: the counter of the innermost loop, read without a call.
class LoopCounterNode : public Node {
 public:
  LoopCounterNode() {
    numeric = true;
    exact_bits = 31;
  }
  void Eval(Machine& machine, Frame& frame, Value& out) override;
  double EvalNumber(Machine& machine, Frame& frame) override;
  int32_t EvalInteger(Machine& machine, Frame& frame) override;
};

// A quoted literal; escapes depend on the option ESCAPE at the time it is read.
class TextNode : public Node {
 public:
  TextNode(std::string raw, bool raw_text);
  void Eval(Machine& machine, Frame& frame, Value& out) override;

 private:
  std::string raw_;
  std::string expanded_;    // with escapes
  std::string bad_escape_;  // the first unknown escape, for ESCAPE 2
  bool raw_text_;
};

class VariableNode : public Node {
 public:
  VariableNode(const Symbol& entry, uint32_t symbol, char suffix, std::string name, bool address)
      : entry_(entry), symbol_(symbol), suffix_(suffix), name_(std::move(name)), address_(address) {
    numeric = !address && (suffix == '%' || suffix == '&' || suffix == '!');
    text_variable = suffix == '$';
    if (numeric && suffix != '!') exact_bits = 31;
  }
  void Eval(Machine& machine, Frame& frame, Value& out) override;
  double EvalNumber(Machine& machine, Frame& frame) override;
  int32_t EvalInteger(Machine& machine, Frame& frame) override;
  uint32_t symbol() const { return symbol_; }
  char suffix() const { return suffix_; }
  // The symbol's newest binding: an operator reads a numeric operand's cell through it directly.
  const Symbol& entry() const { return entry_; }

 private:
  void Missing(Machine& machine, Value& out);
  const Symbol& entry_;  // symbols never move (see Variables)
  uint32_t symbol_;
  char suffix_;
  std::string name_;
  bool address_;
};

class ArrayRefNode : public Node {
 public:
  ArrayRefNode(uint32_t symbol, std::string name) : symbol_(symbol), name_(std::move(name)) {}
  void Eval(Machine& machine, Frame& frame, Value& out) override;

 private:
  uint32_t symbol_;
  std::string name_;
};

// NAME[i,j,k]: the indices are read like arguments from the index text.
class ElementNode : public Node {
 public:
  ElementNode(const Symbol& entry, uint32_t symbol, char suffix, std::string name, std::string index_text);
  void Eval(Machine& machine, Frame& frame, Value& out) override;
  double EvalNumber(Machine& machine, Frame& frame) override;
  int32_t EvalInteger(Machine& machine, Frame& frame) override;
  // Evaluates the indices; false after an error (233 and 254 are raised here).
  bool Indices(Machine& machine, Frame& frame, int32_t indices[3], int& given);
  uint32_t symbol() const { return symbol_; }
  const std::string& name() const { return name_; }
  // The element, when its indices are read in place and it is there (a store past the end of a dynamic
  // array, an error to raise: false).
  bool Quick(Machine& machine, const ArrayVar*& array, size_t& at);
  // The area element, when its indices are read in place and it is there; null otherwise (the general
  // way reads it and raises what is due).
  const Area* QuickArea(Machine& machine);

 private:
  bool IndicesSlow(Machine& machine, Frame& frame, int32_t indices[3], int& given);
  bool IndicesLearnt(Machine& machine, Frame& frame, int32_t indices[3], int& given);
  bool NumericIndices(Machine& machine, Frame& frame, int32_t indices[3]);
  // The element's value once the indices are read, as Eval gives it.
  void Read(Machine& machine, bool ok, const int32_t idx[3], Value& out);
  bool Locate(Machine& machine, Frame& frame, const ArrayVar*& array, size_t& at, double& number);
  // QuickArea for other indices and dynamic arrays.
  [[gnu::noinline]] const Area* QuickAreaElsewhere(Machine& machine);
  // EvalNumber of an element that Quick did not find.
  [[gnu::noinline]] double NumberElsewhere(Machine& machine, Frame& frame);
  // The number Eval gives for an element Locate did not find, raising what is due.
  [[gnu::noinline]] double Missed(Machine& machine, bool ok, const int32_t idx[3]);
  const Symbol& entry_;  // its newest array binding; symbols never move (see Variables)
  uint32_t symbol_;
  char suffix_;
  std::string name_;
  std::string index_text_;
  ArgumentSite site_;
  // The index parses in the order they are read, learnt on the first run: the index text is fixed.
  struct IndexPlan {
    bool ready = false;
    bool excess = false;  // text after the third index (error 254)
    uint8_t count = 0;
    char found[3] = {};
    Node* roots[3] = {};   // owned by the parses of site_
    bool numeric = false;  // indices that all give numbers (read with EvalInteger)
    // Indices that are all integer variables (read through their symbols), number literals or &LOOP:
    // how many (0: not so), and each one's symbol, or null and its literal's integer part.
    uint8_t direct = 0;
    const Symbol* variables[3] = {};
    int32_t literals[3] = {};
    bool loop_counter[3] = {};
  } plan_;
  bool ReadDirect(const Machine& machine, int32_t indices[3]) const;
};

class SystemVariableNode : public Node {
 public:
  SystemVariableNode(std::string name, const SystemVariable* entry) : name_(std::move(name)), entry_(entry) {}
  void Eval(Machine& machine, Frame& frame, Value& out) override;

 private:
  std::string name_;
  const SystemVariable* entry_;
  ArgumentSite empty_;
};

// A member path; resolved at each use, since structures are defined while the program runs.
class MemberNode : public Node {
 public:
  MemberNode(std::string path, uint8_t expect) : text_(std::move(path)), expect_(expect) {
    const char type = text_.empty() ? ' ' : text_.back();
    numeric = expect_ != 11 && (type == '%' || type == '&' || type == '!');
  }
  void Eval(Machine& machine, Frame& frame, Value& out) override;
  double EvalNumber(Machine& machine, Frame& frame) override;

 private:
  std::string text_;
  uint8_t expect_;
  std::shared_ptr<MemberPath> path_;
};

class ParenNode : public Node {
 public:
  explicit ParenNode(NodePtr inner) : inner_(std::move(inner)) {
    numeric = inner_->numeric;
    exact_bits = inner_->exact_bits;
  }
  void Eval(Machine& machine, Frame& frame, Value& out) override;
  double EvalNumber(Machine& machine, Frame& frame) override { return inner_->EvalNumber(machine, frame); }
  int32_t EvalInteger(Machine& machine, Frame& frame) override { return inner_->EvalInteger(machine, frame); }
  Node* inner() const { return inner_.get(); }

 private:
  NodePtr inner_;
};

class NegateNode : public Node {
 public:
  NegateNode(NodePtr operand, bool literal) : operand_(std::move(operand)), literal_(literal) {
    numeric = operand_->numeric;
    if (numeric) exact_bits = operand_->exact_bits;
  }
  void Eval(Machine& machine, Frame& frame, Value& out) override;
  double EvalNumber(Machine& machine, Frame& frame) override {
    return numeric ? -operand_->EvalNumber(machine, frame) : Node::EvalNumber(machine, frame);
  }
  // The truncation of a negated number is the negated truncation, in wrapping arithmetic.
  int32_t EvalInteger(Machine& machine, Frame& frame) override {
    if (!numeric) return Node::EvalInteger(machine, frame);
    return static_cast<int32_t>(0u - static_cast<uint32_t>(operand_->EvalInteger(machine, frame)));
  }

 private:
  NodePtr operand_;
  bool literal_;
};

// The value type that meets a checked expectation other than Text: the checked members of Expect carry
// the numbers of their value types.
constexpr ValueType MirroredType(Expect expect) { return static_cast<ValueType>(expect); }
static_assert(MirroredType(Expect::Text) == ValueType::Text &&
              MirroredType(Expect::Address) == ValueType::Address &&
              MirroredType(Expect::Array) == ValueType::ArrayRef);

// The expected-type check of one operand (error 216 with the name looked up): Text, Address or Array.
class CheckNode : public Node {
 public:
  CheckNode(NodePtr operand, Expect expect, std::string name)
      : operand_(std::move(operand)), expect_(expect), name_(std::move(name)) {}
  void Eval(Machine& machine, Frame& frame, Value& out) override;

 private:
  NodePtr operand_;
  Expect expect_;
  std::string name_;
};

enum class Op : uint8_t {
  Ne,
  Le,
  Ge,
  Shl,
  Shr,
  Eq,
  Gt,
  Lt,
  Add,
  Sub,
  Mul,
  Div,
  IntDiv,
  Pow,
  And,
  Or,
  Mod,
  BitAnd,
  BitOr
};

class BinaryNode : public Node {
 public:
  BinaryNode(Op op, NodePtr left, NodePtr right) : op_(op), left_(std::move(left)), right_(std::move(right)) {
    numeric = right_->numeric;
  }
  void Eval(Machine& machine, Frame& frame, Value& out) override;
  double EvalNumber(Machine& machine, Frame& frame) override;
  Op op() const { return op_; }
  Node* left() const { return left_.get(); }
  Node* right() const { return right_.get(); }

 protected:
  void ApplyHeld(Machine& machine, Frame& frame, Value& out);
  void ApplyToText(Machine& machine, double number, int32_t integer, TextForm form, NumberFormat format,
                   const std::string* spelling, Value& out);

  Op op_;
  NodePtr left_;
  NodePtr right_;
};

// A binary operator whose right operand always gives a number: computed inline, without the general
// operator switch. Made by MakeBinary.
NodePtr MakeBinary(Op op, NodePtr left, NodePtr right);

// Combines the left operand with the right one in `right`, as the evaluator's operators do.
void ApplyOperator(Machine& machine, Op op, const Value& left, Value& right);
// The numeric operators on two numbers (errors 200 and 201 give 0), and the type of their result.
double Compute(Machine& machine, Op op, double left, double right);
ValueType ResultType(Op op);

// name(arguments): a built-in, an argument function, an imported function, a method, a PROC or a DEF.
class CallNode : public Node {
 public:
  CallNode(std::string name, std::string args);
  void Eval(Machine& machine, Frame& frame, Value& out) override;
  double EvalNumber(Machine& machine, Frame& frame) override;
  // Whether the call reaches a built-in function and its arguments call nothing, so that no procedure
  // of the program runs.
  bool ReachesOnlyBuiltin(Machine& machine);

 private:
  enum class Target : uint8_t { Unresolved, Builtin, Argument, Method, User };
  void Resolve(Machine& machine);
  void CallBuiltin(Machine& machine, Frame& frame, Value& out);
  const Value* ArgumentSlot(Machine& machine, Frame& frame);
  void ReadArgument(Machine& machine, Frame& frame, Value& out);
  void CallUser(Machine& machine, Frame& frame, Value& out);
  void CallMethod(Machine& machine, Frame& frame, Value& out);
  void FindLine(Machine& machine);
  double EvalNumberByValue(Machine& machine, Frame& frame);
  bool CallImported(Machine& machine, Frame& frame, Value& out);
  void CallDef(Machine& machine, Frame& frame, Value& out, int32_t line);
  void CallDefDll(Machine& machine, Frame& arguments, const bool* literal, int32_t count,
                  uint32_t body_offset, Value& out);

  std::string name_;
  std::string args_;
  ArgumentSite site_;
  Target target_ = Target::Unresolved;
  const Function* function_ = nullptr;
  struct DefSite {
    std::string text;
    ArgumentSite site;
    uint32_t count_at = 0;
    uint32_t count_end = UINT32_MAX;  // where the count's parse ended when the body's start was found
    uint32_t body_at = 0;
  };
  std::unique_ptr<DefSite> def_;
  std::shared_ptr<MemberPath> method_;
  int32_t line_ = 0;  // the PROC or DEF line, found once: the program store does not change
  bool is_def_ = false;
  uint32_t not_imported_ = 0;  // the import generation in which the name was found not imported
};

}  // namespace quendra

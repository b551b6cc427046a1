#include "engine/expressions/parser.h"

#include <utility>

#include "common/text/error_texts.h"
#include "common/text/numbers.h"
#include "common/text/strings.h"
#include "engine/core/machine.h"
#include "engine/expressions/nodes.h"

namespace quendra {
namespace {

// The operand ends at the delimiter or an operator character at bracket depth 0, or before a word
// operator with a blank on both sides; quoted text is skipped whole.
size_t FindOperandEnd(std::string_view text, char delimiter) {
  int depth = 0;
  int square = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = UpperAsciiChar(text[i]);
    if (c == '"') {
      const size_t close = text.find('"', i + 1);
      i = close == std::string_view::npos ? text.size() - 1 : close;
      continue;
    }
    if (c == '(') ++depth;
    if (c == '[') ++square;
    if (depth == 0 && square == 0) {
      if (delimiter != 0 && c == delimiter) return i;
      if (std::string_view("*-/+\\^,;><=:([").find(c) != std::string_view::npos) return i;
      if (c == ' ') {
        const std::string_view ahead = text.substr(i);
        for (std::string_view word : {" AND ", " & ", " OR ", " | ", " MOD "}) {
          if (StartsWithUpper(ahead, word)) return i;
        }
      }
    }
    if (c == ')') --depth;
    if (c == ']') --square;
  }
  return text.size();
}

struct OperatorInfo {
  std::string_view text;
  Op op;
  int priority;
};

constexpr OperatorInfo kOperators[] = {
    {"<>", Op::Ne, 1},     {"<=", Op::Le, 1},     {">=", Op::Ge, 1},    {"<<", Op::Shl, 4},
    {">>", Op::Shr, 4},    {"=", Op::Eq, 2},      {">", Op::Gt, 2},     {"<", Op::Lt, 2},
    {"+", Op::Add, 3},     {"-", Op::Sub, 3},     {"*", Op::Mul, 4},    {"/", Op::Div, 4},
    {"\\", Op::IntDiv, 4}, {"^", Op::Pow, 5},     {"AND ", Op::And, 4}, {"OR ", Op::Or, 3},
    {"MOD ", Op::Mod, 4},  {"& ", Op::BitAnd, 4}, {"| ", Op::BitOr, 3},
};

const OperatorInfo* ReadOperator(std::string_view text) {
  for (const OperatorInfo& info : kOperators) {
    if (StartsWithUpper(text, info.text)) return &info;
  }
  return nullptr;
}

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// Operand forms by the name's characters.
bool IsMemberPath(std::string_view upper) {
  return upper.starts_with('.') || Contains(upper, "#.") || Contains(upper, "].");
}

// Whether an argument ending so is found by the parse itself rather than by a character to stop at.
constexpr bool EndsByItself(Delimiter delimiter) {
  return delimiter == Delimiter::Rest || delimiter == Delimiter::Item || delimiter == Delimiter::Operand;
}

class Parser {
 public:
  Parser(Machine& machine, std::string_view whole, char delimiter, uint8_t expect)
      : machine_(machine),
        whole_(whole),
        given_(static_cast<Delimiter>(delimiter)),
        expect_(static_cast<Expect>(expect)),
        delimiter_(EndsByItself(given_) ? 0 : delimiter) {}

  ParsedArgument Parse(uint32_t offset);

 private:
  struct Operand {
    NodePtr node;
    bool operator_follows = false;
    bool took_delimiter = false;
  };

  NodePtr FaultThen(ErrorCode code, std::string extra, NodePtr then = nullptr, bool warning = false) {
    return std::make_unique<FaultNode>(code, std::move(extra), warning, std::move(then));
  }
  Operand ParseOperand(std::string_view& rest);
  NodePtr PlainOperand(std::string_view text, bool& literal);
  NodePtr NamedOperand(const std::string& upper);
  NodePtr CallOperand(std::string_view operand);
  NodePtr SystemOperand(const std::string& upper);
  NodePtr Variable(const std::string& upper, char suffix);
  NodePtr Build(std::vector<NodePtr>& operands, std::vector<const OperatorInfo*>& ops, size_t& at,
                int min_priority);

  Machine& machine_;
  std::string_view whole_;
  Delimiter given_;
  Expect expect_;
  char delimiter_;
  ParsedArgument result_;
  bool first_operand_ = true;
};

ParsedArgument Parser::Parse(uint32_t offset) {
  // Brackets and calls nest the parse: beyond what the stack holds the program ends in error 114.
  if (machine_.StackTooDeep()) machine_.Fatal(ErrorCode::CallsTooDeep);
  result_.offset = offset;
  result_.delimiter = static_cast<char>(given_);
  result_.expect = static_cast<uint8_t>(expect_);
  std::string_view rest = Trim(whole_.substr(offset));
  const char* const start = rest.data();
  std::vector<NodePtr> operands;
  std::vector<const OperatorInfo*> ops;
  for (;;) {
    // Each operand starts the way a fresh argument does: text left, not beginning with the delimiter.
    rest = Trim(rest);
    result_.found = ' ';
    if (given_ != Delimiter::Item && (rest.empty() || (delimiter_ != 0 && rest.front() == delimiter_))) {
      operands.push_back(FaultThen(ErrorCode::TooFewParameters, {}));
      break;
    }
    Operand operand = ParseOperand(rest);
    operands.push_back(std::move(operand.node));
    rest = Trim(rest);
    if (!operand.took_delimiter && !rest.empty() &&
        ((given_ != Delimiter::Item && delimiter_ != 0 && rest.front() == delimiter_) ||
         rest.front() == ',' || rest.front() == ';')) {
      result_.found = rest.front();
      rest = Trim(rest.substr(1));
      break;
    }
    if (operand.took_delimiter || !operand.operator_follows) break;
    const OperatorInfo* op = ReadOperator(rest);
    if (op == nullptr) break;
    rest.remove_prefix(op->text.size());
    ops.push_back(op);
  }
  if (rest == ")" || rest == "()") rest = {};
  // A print item that took nothing (it starts with ":", which ends an operand and is no operator) would
  // be read again forever: it ends the list, and its empty operand raises the error.
  if (given_ == Delimiter::Item && rest.data() == start) rest = {};
  if (rest.empty() && given_ == Delimiter::Item) {
    result_.no_more = true;
    if (result_.found != ';' && result_.found != ',') result_.found = ' ';
  }
  size_t at = 0;
  result_.root = Build(operands, ops, at, 0);
  result_.end = rest.empty() ? static_cast<uint32_t>(whole_.size())
                             : static_cast<uint32_t>(rest.data() - whole_.data());
  // A print list whose item took nothing would be read for ever: it ends here.
  if (given_ == Delimiter::Item && result_.end <= offset) result_.no_more = true;
  return std::move(result_);
}

// Operators of equal priority group from the left, as the evaluator's stack applies them.
NodePtr Parser::Build(std::vector<NodePtr>& operands, std::vector<const OperatorInfo*>& ops, size_t& at,
                      int min_priority) {
  NodePtr left = std::move(operands[at]);
  while (at < ops.size() && ops[at]->priority > min_priority) {
    const OperatorInfo* op = ops[at];
    ++at;
    NodePtr right = Build(operands, ops, at, op->priority);
    left = MakeBinary(op->op, std::move(left), std::move(right));
  }
  return left;
}

Parser::Operand Parser::ParseOperand(std::string_view& rest) {
  Operand result;
  bool negate = false;
  bool sign_fault = false;
  if (rest.starts_with('-')) {
    negate = true;
    rest = TrimLeft(rest.substr(1));
  } else if (rest.starts_with('+')) {
    rest = TrimLeft(rest.substr(1));
  } else if (!rest.empty() && std::string_view("*/<>^=").find(rest.front()) != std::string_view::npos) {
    sign_fault = true;
  }
  const size_t end = FindOperandEnd(rest, delimiter_);
  const bool inside = end < rest.size();
  result.operator_follows = inside && (delimiter_ == 0 || rest[end] != delimiter_);
  const std::string_view operand = rest.substr(0, end);
  bool literal = false;
  std::string check_name;
  NodePtr node;
  if (operand.starts_with('(')) {
    if (TrimRight(operand) == "()") {
      node = std::make_unique<EmptyNode>();
      rest = {};
    } else {
      Parser inner(machine_, operand.substr(1), ')', static_cast<uint8_t>(expect_));
      ParsedArgument parsed = inner.Parse(0);
      // A bracket only groups: its value is the inner expression's.
      node = std::move(parsed.root);
      rest.remove_prefix(end);
    }
    check_name = std::string(Trim(operand));
  } else if (rest.starts_with('@') || IsCallText(rest)) {
    node = CallOperand(Trim(operand));
    check_name = UpperAscii(Trim(operand));
    rest.remove_prefix(end);
  } else {
    if (given_ == Delimiter::Item) {
      rest.remove_prefix(end);
    } else if (given_ == Delimiter::Operand) {
      result.operator_follows = false;
      rest = Trim(rest.substr(end));
      if (!rest.empty()) {
        result_.found = rest.front();
        rest.remove_prefix(1);
        result.took_delimiter = true;
      }
    } else {
      result_.found = static_cast<char>(given_);
      if (inside && delimiter_ != 0 && rest[end] == delimiter_) {
        rest.remove_prefix(end + 1);
        result.took_delimiter = true;
      } else {
        rest.remove_prefix(end);
      }
    }
    rest = Trim(rest);
    std::string_view text = Trim(operand);
    if (text.ends_with(')')) text = TrimRight(text.substr(0, text.size() - 1));
    if (rest.empty() && given_ == Delimiter::Item) {
      result_.no_more = true;
      result.operator_follows = false;
    }
    node = PlainOperand(text, literal);
    check_name = literal ? std::string(text.substr(1, text.size() - 2)) : UpperAnsi(text);
  }
  if (first_operand_) result_.literal = literal;
  first_operand_ = false;
  if (negate)
    node = std::make_unique<NegateNode>(std::move(node), dynamic_cast<NumberNode*>(node.get()) != nullptr);
  const Expect expect = expect_ == Expect::RawText ? Expect::Text : expect_;
  if (expect == Expect::Text || expect == Expect::Address || expect == Expect::Array) {
    node = std::make_unique<CheckNode>(std::move(node), expect, std::move(check_name));
  }
  if (sign_fault) node = FaultThen(ErrorCode::BadOperator, {}, std::move(node));
  result.node = std::move(node);
  return result;
}

NodePtr Parser::PlainOperand(std::string_view text, bool& literal) {
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    literal = true;
    return std::make_unique<TextNode>(std::string(text.substr(1, text.size() - 2)),
                                      expect_ == Expect::RawText);
  }
  std::string upper = UpperAnsi(text);
  if (upper.ends_with(']') && !upper.ends_with("[]")) {
    const size_t open = upper.find('[');
    if (open != std::string::npos && open > 0 && !IsMemberPath(std::string_view(upper).substr(0, open))) {
      std::string name(Trim(std::string_view(upper).substr(0, open)));
      std::string index(text.substr(open + 1, text.size() - open - 2));
      const char suffix = name.empty() ? ' ' : name.back();
      const uint32_t symbol = machine_.vars.Intern(name);
      return std::make_unique<ElementNode>(machine_.vars.symbol(symbol), symbol, suffix, name,
                                           std::move(index));
    }
  }
  return NamedOperand(upper);
}

NodePtr Parser::NamedOperand(const std::string& upper) {
  const std::string_view name = upper;
  // Nothing at all: an empty print-list item is no error, anywhere else it is no number.
  if (name.empty()) {
    if (given_ == Delimiter::Item) return std::make_unique<EmptyNode>();
    return FaultThen(ErrorCode::NotANumber, upper, std::make_unique<NumberNode>(Value::Text(upper)), true);
  }
  if (name.ends_with("[]")) {
    const std::string array = upper.substr(0, upper.size() - 2);
    return std::make_unique<ArrayRefNode>(machine_.vars.Intern(array), array);
  }
  if (name.ends_with(']')) {
    const size_t open = name.find('[');
    if (open == std::string_view::npos || open == 0) return FaultThen(ErrorCode::BadVariableName, upper);
    if (Contains(name.substr(0, open), "#.") || name.starts_with('.')) {
      return std::make_unique<MemberNode>(upper, static_cast<uint8_t>(expect_));
    }
    return FaultThen(ErrorCode::BadVariableName, upper);  // elements are made by PlainOperand
  }
  // An operand of control characters alone is trimmed to nothing; it is then no name and no number.
  const char first = name.empty() ? '\0' : name.front();
  const char last = name.empty() ? '\0' : name.back();
  if (last == '#') {
    if (first == '.' || Contains(name, "#.") || Contains(name, "#["))
      return std::make_unique<MemberNode>(upper, static_cast<uint8_t>(expect_));
    return Variable(upper, '#');
  }
  for (const char suffix : {'$', '!', '&', '%'}) {
    if (last != suffix && first != suffix) continue;
    if (first == suffix && name.size() > 1) return SystemOperand(upper);
    if (IsMemberPath(name)) return std::make_unique<MemberNode>(upper, static_cast<uint8_t>(expect_));
    return Variable(upper, suffix);
  }
  if ((first == '.' && name.size() > 1 && static_cast<unsigned char>(name[1]) > 64) || Contains(name, "#.") ||
      Contains(name, "].")) {
    return std::make_unique<MemberNode>(upper, static_cast<uint8_t>(expect_));
  }
  double number = 0;
  if (ParseDecimalLiteral(name, number)) {
    const ValueType type = Contains(name, ".") ? ValueType::Float : ValueType::Long;
    Value value;
    value.type = type;
    value.number = number;
    value.integer = TruncToInt(number);
    value.SetText(upper);
    return std::make_unique<NumberNode>(std::move(value));
  }
  return FaultThen(ErrorCode::NotANumber, upper, std::make_unique<NumberNode>(Value::Text(upper)), true);
}

NodePtr Parser::Variable(const std::string& upper, char suffix) {
  const uint32_t symbol = machine_.vars.Intern(upper);
  return std::make_unique<VariableNode>(machine_.vars.symbol(symbol), symbol, suffix, upper,
                                        expect_ == Expect::Address);
}

NodePtr Parser::SystemOperand(const std::string& upper) {
  if (upper == "&LOOP") return std::make_unique<LoopCounterNode>();
  return std::make_unique<SystemVariableNode>(upper, machine_.registry.FindVariable(upper));
}

NodePtr Parser::CallOperand(std::string_view operand) {
  std::string_view text = operand;
  if (!text.empty()) text.remove_suffix(1);  // its closing bracket
  const size_t open = PosTopLevel('(', text);
  if (open == std::string_view::npos) return FaultThen(ErrorCode::FunctionArgumentMissing, {});
  std::string_view name_text = Trim(text.substr(0, open));
  if (name_text.starts_with('@')) name_text.remove_prefix(1);
  std::string name = std::string(Trim(UpperAscii(name_text)));
  std::string args(Trim(text.substr(open + 1)));
  // A sub-command joined to its dispatcher's name becomes the dispatcher's first argument.
  if (const JoinedName* joined = machine_.registry.FindJoinedName(name)) {
    std::string quoted = "\"";
    quoted.append(joined->subcommand).append("\",").append(args);
    args = std::move(quoted);
    name = joined->function;
  }
  return std::make_unique<CallNode>(std::move(name), std::move(args));
}

}  // namespace

ParsedArgument ParseArgument(Machine& machine, std::string_view text, uint32_t offset, char delimiter,
                             uint8_t expect) {
  Parser parser(machine, text, delimiter, expect);
  return parser.Parse(offset);
}

bool CallsNothing(std::string_view text) {
  bool quoted = false;
  for (const char c : text) {
    if (c == '"') quoted = !quoted;
    if (c == '(' && !quoted) return false;
  }
  return true;
}

std::string ExpandEscapes(std::string_view text, std::string* bad) {
  std::string out;
  out.reserve(text.size());
  auto hex = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\\' || i + 1 == text.size()) {
      out += c;
      continue;
    }
    const char next = text[i + 1];
    const char* simple = nullptr;
    switch (next) {
      case '\\': simple = "\\"; break;
      case 'a': simple = "\a"; break;
      case 'b': simple = "\b"; break;
      case 'f': simple = "\f"; break;
      case 'n': simple = "\r\n"; break;
      case 'q': simple = "\""; break;
      case 'r': simple = "\r"; break;
      case 't': simple = "\t"; break;
      default: break;
    }
    if (simple) {
      out += simple;
      ++i;
      continue;
    }
    if (next == 'z') {
      out += '\0';
      ++i;
      continue;
    }
    if (next == 'x' && i + 3 < text.size()) {
      const int high = hex(text[i + 2]);
      const int low = hex(text[i + 3]);
      if (high >= 0 && low >= 0) {
        out += static_cast<char>(high * 16 + low);
        i += 3;
      } else {
        out += c;  // two characters that are no hexadecimal number stay as written
      }
      continue;
    }
    // An unknown escape, or \x with fewer than two characters behind it, stays with its backslash.
    if (bad && bad->empty()) *bad = std::string{c, next};
    out += c;
  }
  return out;
}

}  // namespace quendra

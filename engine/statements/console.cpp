// PRINT, INPUT, LOCATE, RANDOMIZE, ERROR, CLEAR and MAT; the functions TAB, SCRN and IF. With LET,
// INC and DEC (assignment.cpp) they form the engine's own statement family.
#include <charconv>
#include <cmath>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>

#include "common/text/numbers.h"
#include "common/text/strings.h"
#include "engine/core/assign.h"
#include "engine/core/machine.h"
#include "engine/program.h"

namespace quendra {

namespace {

Machine& M(Call& call) { return call.program().machine(); }

// Nothing when the field (STRWIDTH, NUMWIDTH, DECIMALS) is wider than memory can hold.
std::optional<std::string> Formatted(Machine& m, const Value& value) {
  const Options& options = m.program.options();
  try {
    switch (value.type) {
      case ValueType::Text: return PadLeft(value.text(), options.str_width);
      case ValueType::Integer:
      case ValueType::Long: return FormatInteger(value.integer, options.num_width);
      case ValueType::Float: return FormatFixed(value.number, options.decimals, options.num_width);
      default: return std::string();
    }
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  return std::nullopt;
}

// "#n," in front of PRINT and INPUT: the channel, or 0 for the console; -1 after an error.
int Channel(Call& call) {
  if (!call.Rest().starts_with('#')) return 0;
  call.Advance(1);
  const int32_t channel = call.Int();
  if (channel < 1 || channel > 99) {
    call.Fail(ErrorCode::BadChannelNumber);
    return -1;
  }
  return channel;
}

void CmdPrint(Call& call) {
  Machine& m = M(call);
  m.no_more_args = false;
  if (!call.HasArguments()) return m.program.console().NewLine();
  const int channel = Channel(call);
  if (channel < 0) return;
  TextChannels* channels = m.program.channels();
  auto write = [&](std::string_view text) {
    if (channel == 0) {
      m.program.console().Write(text);
    } else if (channels) {
      channels->Write(channel, text);
    }
  };
  if (channel > 0 && !call.HasArguments()) return write("\r\n");
  while (!m.no_more_args) {
    if (channel == 0 && m.program.pump().Printing()) call.Fail(ErrorCode::ForbiddenWhilePrinting, "PRINT");
    const Value& value = call.Read(Delimiter::Item);
    std::optional<std::string> formatted = Formatted(m, value);
    // As SPACE$ of that width: the statement ends with error 200.
    if (!formatted) return call.Fail(ErrorCode::BadFunctionValue);
    std::string text = std::move(*formatted);
    const char ended = call.LastDelimiter();
    if (ended == ',') {
      text += ' ';
    } else if (ended != ';') {
      text += "\r\n";
    }
    if (channel == 0 && text.ends_with("\r\n")) {
      text.resize(text.size() - 2);
      if (!text.empty()) write(text);
      m.program.console().NewLine();
    } else {
      write(text);
    }
    if (!call.HasArguments()) break;
  }
}

// What an INPUT line learned of its target, while caches are on.
struct InputPlan {
  uint32_t at = 0;  // where the target begins
  std::shared_ptr<Target> target;
};

std::shared_ptr<Target> InputTarget(Machine& m, Call& call) {
  if (!m.caches) return ParseTarget(m, call.Rest());
  auto* plan = static_cast<InputPlan*>(call.site().plan.get());
  if (plan == nullptr || plan->at != call.position()) {
    auto made = std::make_shared<InputPlan>();
    made->at = call.position();
    made->target = ParseTarget(m, call.Rest());
    plan = made.get();
    call.site().plan = std::move(made);
  }
  return plan->target;
}

// An element or member target takes the line as a literal of its kind, by the ordinary assignment
// rules: a text literal carries the line's backslashes and quotes as escapes, a number its digits.
std::string InputLiteral(char suffix, const std::string& line, const Value& value) {
  if (suffix != '$') {
    if (value.type != ValueType::Float || !std::isfinite(value.number)) return value.text();
    // All the digits the number needs, whatever DECIMALS says.
    char digits[400];
    const auto written =
        std::to_chars(digits, digits + sizeof digits, value.number, std::chars_format::fixed);
    std::string text(digits, written.ptr);
    if (text.find('.') == std::string::npos) text += ".0";  // a literal with a point is a float
    return text;
  }
  return "\"" + ReplaceAll(ReplaceAll(line, "\\", "\\\\"), "\"", "\\q") + "\"";
}

void StoreInput(Machine& m, Call& call, Target& target, char suffix, std::string line, const Value& value) {
  if (target.form == Target::Form::WholeArray || target.form == Target::Form::Bad)
    return call.Fail(ErrorCode::VariableNotDeclared, target.text);
  // A variable takes the line or its number as it is.
  if (target.form == Target::Form::Scalar && suffix != '#') {
    void* cell = m.FindCell(target.symbol);
    if (!cell) return call.Fail(ErrorCode::VariableNotDeclared, target.text);
    switch (suffix) {
      case '$': Variables::Cell<std::string>(cell) = std::move(line); break;
      case '!': Variables::Cell<double>(cell) = m.input_float; break;
      case '%':
      case '&': Variables::Cell<int32_t>(cell) = value.integer; break;
      default: return call.Fail(ErrorCode::VariableNotDeclared, target.text);
    }
    return;
  }
  ArgumentSite site;
  const std::string literal = InputLiteral(suffix, line, value);
  site.text = literal;
  const int escape = m.program.options().escape;
  m.program.options().escape = 1;
  const bool caches = m.caches;
  m.caches = false;
  AssignTo(m, call.frame(), target, site, 0);
  m.caches = caches;
  m.program.options().escape = escape;
}

void CmdInput(Call& call) {
  Machine& m = M(call);
  const int channel = Channel(call);
  if (channel < 0) return;
  if (channel == 0 && m.program.pump().Printing())
    return call.Fail(ErrorCode::ForbiddenWhilePrinting, "INPUT");
  const std::shared_ptr<Target> target = InputTarget(m, call);
  std::string line;
  if (channel == 0) {
    m.program.pump().EnsureMainWindow();
    line = m.program.console().ReadLine().value_or(std::string());
    m.program.console().NewLine();
  } else if (TextChannels* channels = m.program.channels()) {
    line = channels->ReadLine(channel);
  }
  const char suffix = target->form == Target::Form::Member ? target->text.back() : target->suffix;
  Value value;
  switch (suffix) {
    case '$':
      if (line.size() > 32767) line.resize(32767);
      m.input_text = line;
      break;
    case '!':
      m.input_float = ParseFloatOrZero(line);
      value = Value::Float(m.input_float, m.format());
      break;
    case '&':
      m.input_long = TextToInt(line);
      value = Value::Integer(m.input_long, m.format(), ValueType::Long);
      break;
    default:
      m.input_int = TextToInt(line);
      value = Value::Integer(m.input_int, m.format());
      break;
  }
  StoreInput(m, call, *target, suffix, std::move(line), value);
}

void CmdLocate(Call& call) {
  const int32_t row = call.Read(Delimiter::Comma, Expect::Integer).integer;
  const int32_t column = call.Read(Delimiter::Rest, Expect::Integer).integer;
  call.program().console().MoveCursor(column, row);
}

void CmdRandomize(Call& call) {
  call.program().options().rand_seed = static_cast<int32_t>(call.program().clock().Milliseconds());
}

void CmdError(Call& call) {
  const int32_t number = call.Int();
  const std::string text = call.Read(Delimiter::Rest, Expect::Text).text();
  call.Fail(static_cast<ErrorCode>(number), text);  // any number: the program gives it
}

void ClearArea(Machine& m, Area& area) {
  if (area.kind == 'o') return m.RaiseError(ErrorCode::NotForObjects);
  if (area.address == 0) return m.RaiseError(ErrorCode::AreaNotDimensioned);
  if (uint8_t* bytes = m.memory().Bytes(area.address, static_cast<uint32_t>(area.size))) {
    std::fill(bytes, bytes + area.size, 0);
  }
}

void CmdClear(Call& call) {
  Machine& m = M(call);
  std::string_view rest = call.Rest();
  while (!Trim(rest).empty()) {
    const size_t comma = PosTopLevel(',', rest);
    std::string name = UpperAnsi(Trim(rest.substr(0, comma)));
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    const size_t open = name.find('[');
    if (open != std::string::npos) {
      const int64_t symbol = m.vars.Find(Trim(std::string_view(name).substr(0, open)));
      ArrayVar* array = symbol < 0 ? nullptr : m.FindArray(static_cast<uint32_t>(symbol));
      if (!array) {
        call.Fail(ErrorCode::VariableNotDeclared, name);
        continue;
      }
      ArrayData& data = *array->data;
      if (array->dynamic) {
        data.Resize(array->kind, 0);
        continue;
      }
      switch (array->kind) {
        case Kind::Integer:
        case Kind::Long: std::fill(data.integers.begin(), data.integers.end(), 0); break;
        case Kind::Float: std::fill(data.floats.begin(), data.floats.end(), 0.0); break;
        case Kind::Text:
          for (std::string& text : data.texts) text.clear();
          break;
        case Kind::Area:
          for (Area& area : data.areas) ClearArea(m, area);
          break;
      }
      continue;
    }
    const int64_t symbol = m.vars.Find(name);
    void* cell = symbol < 0 ? nullptr : m.FindCell(static_cast<uint32_t>(symbol));
    if (!cell) {
      call.Fail(ErrorCode::VariableNotDeclared, name);
      continue;
    }
    switch (name.back()) {
      case '$': Variables::Cell<std::string>(cell).clear(); break;
      case '!': Variables::Cell<double>(cell) = 0; break;
      case '#': ClearArea(m, Variables::Cell<Area>(cell)); break;
      default: Variables::Cell<int32_t>(cell) = 0; break;
    }
  }
}

// One element of MAT's integer arithmetic: it wraps as 32 bits, and dividing by -1 cannot overflow.
void MatInteger(Call& call, char op, int32_t& e, int32_t r) {
  const auto a = static_cast<uint32_t>(e), b = static_cast<uint32_t>(r);
  switch (op) {
    case '+': e = static_cast<int32_t>(a + b); break;
    case '-': e = static_cast<int32_t>(a - b); break;
    case '*': e = static_cast<int32_t>(a * b); break;
    case '/':
      if (r == 0) {
        call.Fail(ErrorCode::DivisionByZero);
      } else if (r == -1) {
        e = static_cast<int32_t>(0u - a);
      } else {
        e /= r;
      }
      break;
    default: e = r; break;
  }
}

void MatFloat(Call& call, char op, double& e, double r) {
  switch (op) {
    case '+': e += r; break;
    case '-': e -= r; break;
    case '*': e *= r; break;
    case '/':
      if (r == 0) {
        call.Fail(ErrorCode::DivisionByZero);
      } else {
        e /= r;
      }
      break;
    default: e = r; break;
  }
}

// Texts are only joined or assigned.
void MatText(Call& call, char op, std::string& e, const std::string& r, const std::string& name) {
  if (op == '+') {
    e += r;
  } else if (op == '=') {
    e = r;
  } else {
    call.Fail(ErrorCode::MatrixAssignmentImpossible, name);
  }
}

// The source array of MAT target[] op source[]: static and of the target's type. Null when there is none
// (the error is raised where it must be); a source larger than the target is a warning.
ArrayVar* MatSource(Call& call, int32_t target_index) {
  Machine& m = M(call);
  const Value& ref = call.Read(Delimiter::Rest, Expect::Array);
  ArrayVar* source = ref.type == ValueType::ArrayRef ? m.vars.Array(ref.integer) : nullptr;
  const ArrayVar* target = m.vars.Array(target_index);
  if (!source || !target) return nullptr;
  if (source->dynamic) {
    call.Fail(ErrorCode::DynamicArrayInMat, m.vars.symbol(source->symbol).name);
    return nullptr;
  }
  if (source->suffix != target->suffix) {
    call.Fail(ErrorCode::ArraysOfDifferentTypes, m.vars.symbol(source->symbol).name);
    return nullptr;
  }
  if (target->count() < source->count()) call.Warn(ErrorCode::SourceArrayDoesNotFit);
  return source;
}

// MAT target[] op value, or target[] op source[]: element by element on a static array.
void CmdMat(Call& call) {
  Machine& m = M(call);
  const Value& target_ref = call.Read(Delimiter::Operand, Expect::Array);
  const int32_t target_index = target_ref.type == ValueType::ArrayRef ? target_ref.integer : 0;
  const char op = call.LastDelimiter();
  ArrayVar* target = m.vars.Array(target_index);
  if (!target) return;
  const std::string name = m.vars.symbol(target->symbol).name;
  if (target->dynamic) return call.Fail(ErrorCode::DynamicArrayInMat, name);
  if (std::string_view("+-*/=").find(op) == std::string_view::npos) {
    return call.Fail(ErrorCode::BadMatrixOperator, std::string(1, op));
  }
  const bool pairwise = Trim(call.Rest()).ends_with("[]");
  Value operand;
  ArrayVar* source = nullptr;
  if (pairwise) {
    source = MatSource(call, target_index);
    if (!source) return;
  } else {
    operand = call.LastAny();
    if (!call.Ok()) return;
  }
  // Reading the operand may have run code that moved the arrays.
  target = m.vars.Array(target_index);
  if (!target) return;
  const size_t count = pairwise ? std::min(target->count(), source->count()) : target->count();
  ArrayData& data = *target->data;
  const std::shared_ptr<ArrayData> from = pairwise ? source->data : nullptr;
  if (!pairwise && op == '/' && operand.number == 0 && target->kind == Kind::Float) {
    return call.Fail(ErrorCode::DivisionByZero);
  }
  if (!pairwise && op == '/' && operand.integer == 0 &&
      (target->kind == Kind::Integer || target->kind == Kind::Long)) {
    return call.Fail(ErrorCode::DivisionByZero);
  }
  for (size_t i = 0; i < count; ++i) {
    switch (target->kind) {
      case Kind::Integer:
      case Kind::Long:
        MatInteger(call, op, data.integers[i], pairwise ? from->integers[i] : operand.integer);
        break;
      case Kind::Float:
        MatFloat(call, op, data.floats[i], pairwise ? from->floats[i] : operand.number);
        break;
      case Kind::Text:
        MatText(call, op, data.texts[i], pairwise ? from->texts[i] : operand.text(), name);
        break;
      case Kind::Area: call.Fail(ErrorCode::MatrixAssignmentImpossible, name); break;
    }
  }
}

void FnTab(Call& call) {
  Console& console = call.program().console();
  const int32_t n = call.LastInt();
  if (console.Column() > n) {
    console.MoveCursor(n, console.Row() + 1);
  } else {
    console.MoveCursor(n, console.Row());
  }
  call.Return(std::string());
}

void FnScrn(Call& call) {
  const int32_t row = call.Int();
  const int32_t column = call.LastInt();
  call.ReturnInt(call.program().console().CharAt(column, row));
}

// IF(condition, a, b): only the branch taken is evaluated.
void FnIf(Call& call) {
  const int32_t condition = call.Int();
  if (condition != 0) {
    Value value = call.Any();
    call.Skip(Delimiter::Close);
    call.Return(std::move(value));
  } else {
    call.Skip(Delimiter::Comma);
    call.Return(call.LastAny());
  }
}

constexpr Statement kStatements[] = {
    {"PRINT", CmdPrint, Effect::Console},
    {"RANDOMIZE", CmdRandomize},
    {"INPUT", CmdInput, Effect::Console},
    {"LET", CmdLet, Effect::None, Direct::Let},
    {"INC", CmdInc, Effect::None, Direct::Inc},
    {"DEC", CmdDec, Effect::None, Direct::Dec},
    {"ADD", CmdInc, Effect::None, Direct::Inc},
    {"SUB", CmdDec, Effect::None, Direct::Dec},
    {"CLEAR", CmdClear},
    {"MAT", CmdMat},
    {"ERROR", CmdError},
    {"LOCATE", CmdLocate, Effect::Windows},
};

constexpr Function kFunctions[] = {
    {"IF", FnIf},
    {"TAB", FnTab, Effect::Windows},
    {"SCRN", FnScrn},
};

}  // namespace

extern const Family kConsoleFamily{.name = "console", .statements = kStatements, .functions = kFunctions};

}  // namespace quendra

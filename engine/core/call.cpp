#include "engine/call.h"

#include <algorithm>

#include "common/text/strings.h"
#include "engine/core/machine.h"
#include "engine/expressions/nodes.h"
#include "engine/expressions/parser.h"

namespace quendra {

Call::Call(Program& program, Frame& frame, ArgumentSite& site, std::string_view name, Delimiter last,
           Value* result)
    : program_(program),
      frame_(frame),
      site_(site),
      name_(name),
      result_(result),
      arguments_(program.machine().arguments.Acquire()),
      errors_at_start_(program.raised()),
      last_(last) {}

Call::~Call() {
  program_.machine().arguments.Release(arguments_, std::min<size_t>(reads_, arguments_.size()));
}

const Value& Call::Read(Delimiter delimiter, Expect expect) {
  Machine& m = program_.machine();
  // A statement's arguments are what the statement evaluated (a function without RETURN gives the last
  // of them); each of a function's own arguments stays with the call, so that its handler may keep
  // the earlier ones while it reads the next.
  Value* out = &m.registers;
  if (last_ != Delimiter::Rest) {
    if (reads_ == arguments_.size()) arguments_.push_back(std::make_unique<Value>());
    out = arguments_[reads_++].get();
  }
  position_ = m.EvaluateAt(frame_, site_, position_, delimiter, expect, *out, &literal_);
  delimiter_ = m.delimiter;
  return *out;
}

std::string Call::Text() { return Read(Delimiter::Comma, Expect::Text).text(); }
std::string Call::LastText() { return Read(last_, Expect::Text).text(); }
int32_t Call::Int() { return Read(Delimiter::Comma).integer; }
int32_t Call::LastInt() { return Read(last_).integer; }
double Call::Float() { return Read(Delimiter::Comma).number; }
double Call::LastFloat() { return Read(last_).number; }
const Value& Call::Any() { return Read(Delimiter::Comma); }
const Value& Call::LastAny() { return Read(last_); }
std::string_view Call::AnyText() { return TextInPlace(Delimiter::Comma); }
std::string_view Call::LastAnyText() { return TextInPlace(last_); }

std::string_view Call::TextInPlace(Delimiter delimiter) {
  Machine& m = program_.machine();
  // Only a function's own arguments: a statement's go to the registers, which its handler may reuse.
  // The call reads its arguments in the same order each time: the next parse is the one wanted.
  const size_t next = site_.next_;
  if (m.caches && last_ == Delimiter::Close && next < site_.parses.size()) {
    if (site_.calls_nothing_ < 0) site_.calls_nothing_ = CallsNothing(site_.text) ? 1 : 0;
    const ParsedArgument& parse = site_.parses[next];
    if (parse.root->text_variable && site_.calls_nothing_ && parse.offset == position_ &&
        parse.delimiter == static_cast<char>(delimiter) && parse.expect == 0) {
      if (void* cell = static_cast<const VariableNode*>(parse.root.get())->entry().cell) {
        site_.next_ = next + 1 < site_.parses.size() ? next + 1 : 0;
        position_ = parse.end;
        delimiter_ = m.delimiter = parse.found;
        if (parse.no_more) m.no_more_args = true;
        literal_ = parse.literal;
        return Variables::Cell<std::string>(cell);
      }
    }
  }
  return Read(delimiter).text();
}

bool Call::HasArguments() const { return !Trim(Rest()).empty(); }

bool Call::More() const {
  const bool caches = program_.machine().caches;
  if (caches && site_.more_at_ == position_) return site_.more_;
  const std::string_view rest = Rest();
  const size_t comma = PosTopLevel(',', rest);
  const size_t close = PosTopLevel(')', rest);
  const bool more = comma != std::string_view::npos && (close == std::string_view::npos || comma < close);
  if (caches) {
    site_.more_at_ = position_;
    site_.more_ = more;
  }
  return more;
}

std::string_view Call::Rest() const {
  const std::string_view text = site_.text;
  return position_ >= text.size() ? std::string_view() : text.substr(position_);
}

void Call::Advance(size_t characters) { position_ = static_cast<uint32_t>(position_ + characters); }

void Call::Skip(Delimiter delimiter) {
  delimiter_ = ' ';
  std::string_view rest = Trim(Rest());
  if (rest.empty()) {
    Fail(ErrorCode::TooFewParameters);
    return;
  }
  const size_t at = PosTopLevel(static_cast<char>(delimiter), rest);
  const size_t start = static_cast<size_t>(rest.data() - site_.text.data());
  position_ = static_cast<uint32_t>(at == std::string_view::npos ? site_.text.size() : start + at + 1);
}

Value Call::Evaluate(std::string_view text, Expect expect) {
  Machine& m = program_.machine();
  ArgumentSite site;
  site.text = text;
  Value out;
  const bool caches = m.caches;
  m.caches = false;
  m.EvaluateAt(frame_, site, 0, Delimiter::Rest, expect, out);
  m.caches = caches;
  return out;
}

bool Call::Store(std::string_view target, const Value& value) {
  return program_.machine().StoreValue(frame_, target, value);
}

void Call::Return(std::string text) {
  result_->AssignText(std::move(text));
  DeriveNumbersFromText(*result_);
}

void Call::Return(double number) { *result_ = Value::Float(number, program_.number_format()); }

void Call::ReturnInt(int32_t integer) { *result_ = Value::Integer(integer, program_.number_format()); }

void Call::ReturnLong(int32_t integer) {
  *result_ = Value::Integer(integer, program_.number_format(), ValueType::Long);
}

void Call::Return(Value value) { *result_ = std::move(value); }

void Call::Fail(ErrorCode code, std::string_view extra) { program_.RaiseError(code, extra); }
void Call::Warn(ErrorCode code, std::string_view extra) { program_.RaiseWarning(code, extra); }
bool Call::Ok() const { return program_.raised() == errors_at_start_; }

void Call::BeginQuiet() {
  Machine& m = program_.machine();
  m.quiet_saved.push_back({m.error, program_.options().error_level});
  program_.options().error_level = -2;
  m.error = ErrorRecord{};
}

ErrorCode Call::EndQuiet() {
  Machine& m = program_.machine();
  // Whatever the reads raised: the engine's codes, or a number an ERROR in a called procedure gave.
  const auto raised = static_cast<ErrorCode>(m.error.number);
  m.error = std::move(m.quiet_saved.back().error);
  program_.options().error_level = m.quiet_saved.back().error_level;
  m.quiet_saved.pop_back();
  if (m.error.number > 0) m.Attend();
  return raised;
}

ArrayVar* Call::Array(int32_t reference) { return program_.machine().vars.Array(reference); }

ArrayVar* Call::FindArray(std::string_view upper_name) {
  Machine& m = program_.machine();
  const int64_t symbol = m.vars.Find(upper_name);
  return symbol < 0 ? nullptr : m.FindArray(static_cast<uint32_t>(symbol));
}

void* Call::FindCell(std::string_view upper_name) {
  Machine& m = program_.machine();
  const int64_t symbol = m.vars.Find(upper_name);
  return symbol < 0 ? nullptr : m.FindCell(static_cast<uint32_t>(symbol));
}

int32_t Call::MakeTemporaryArray() { return program_.machine().MakeTemporaryArray(); }
void Call::ReleaseTemporary(int32_t reference) { program_.machine().ReleaseTemporary(reference); }
int32_t Call::ProcedureArgumentCount() const { return program_.machine().proc_arg_count; }
void Call::ResumePumping() { program_.machine().ResumePumping(); }

bool Call::RunSubproc(std::string_view name) {
  Machine& m = program_.machine();
  std::string upper = UpperAscii(name);
  // A rest that is exactly ")" counts as no arguments.
  uint32_t at = position_;
  if (Trim(Rest()) == ")") at = static_cast<uint32_t>(site_.text.size());
  if (!m.CallSubproc(upper, frame_, site_, at)) return false;
  m.SettleRegisters();
  *result_ = m.registers;
  position_ = static_cast<uint32_t>(site_.text.size());
  return true;
}

}  // namespace quendra

// The function dispatcher: a call names a built-in, an argument function of the running procedure, a
// method, or the program's own PROC or DEF, tried in that order.
#include <string>

#include "common/text/strings.h"
#include "engine/core/machine.h"
#include "engine/expressions/nodes.h"
#include "engine/expressions/parser.h"
#include "engine/program.h"
#include "engine/variables/members.h"

namespace quendra {

CallNode::CallNode(std::string name, std::string args) : name_(std::move(name)), args_(std::move(args)) {
  site_.text = args_;
}

void CallNode::Resolve(Machine& machine) {
  line_ = 0;
  function_ = machine.registry.FindFunction(name_);
  if (function_) {
    target_ = Target::Builtin;
  } else if (name_ == "$" || name_ == "%" || name_ == "&" || name_ == "!") {
    target_ = Target::Argument;
  } else if (name_.starts_with('.') || name_.find("#.") != std::string::npos ||
             name_.find("#[") != std::string::npos) {
    target_ = Target::Method;
  } else {
    target_ = Target::User;
  }
}

void CallNode::Eval(Machine& machine, Frame& frame, Value& out) {
  if (target_ == Target::Unresolved || !machine.caches) Resolve(machine);
  switch (target_) {
    case Target::Builtin: return CallBuiltin(machine, frame, out);
    case Target::Argument: return ReadArgument(machine, frame, out);
    case Target::Method: return CallMethod(machine, frame, out);
    case Target::User: [[likely]] return CallUser(machine, frame, out);
    case Target::Unresolved: return;
  }
}

bool CallNode::ReachesOnlyBuiltin(Machine& machine) {
  if (target_ == Target::Unresolved || !machine.caches) Resolve(machine);
  return target_ == Target::Builtin && CallsNothing(args_);
}

// Every nested call of a program stacks the frame of Eval, so what only some calls need is out of line.
[[gnu::noinline]] void CallNode::CallMethod(Machine& machine, Frame& frame, Value& out) {
  if (!method_ || !machine.caches) method_ = std::make_shared<MemberPath>(name_ + "@");
  machine.CallMethod(*method_, frame, site_, out);
}

namespace {

[[gnu::noinline]] void Empty(Value& out) { out = Value(); }

}  // namespace

void CallNode::CallBuiltin(Machine& machine, Frame& frame, Value& out) {
  out.Reset();
  Call call(machine.program, frame, site_, name_, Delimiter::Close, &out);
  function_->handler(call);
  if (function_->effect == Effect::Windows) machine.RequestPump();
  if (out.type != ValueType::None && out.type != ValueType::Float) out.number = out.integer;
}

// The slot that %(n), $(n), &(n) or !(n) names; null (after error 211) when there is none.
const Value* CallNode::ArgumentSlot(Machine& machine, Frame& frame) {
  Value index;
  machine.EvaluateAt(frame, site_, 0, Delimiter::Close, Expect::Any, index);
  if (index.integer < 0 || index.integer > 15) {
    machine.RaiseError(ErrorCode::BadParameterNumber);
    return nullptr;
  }
  return &frame.slots[index.integer];
}

void CallNode::ReadArgument(Machine& machine, Frame& frame, Value& out) {
  const Value* slot = ArgumentSlot(machine, frame);
  out = Value();
  if (slot == nullptr) return;
  out.SetText(slot->text());
  out.integer = slot->integer;
  out.number = slot->number;
  out.type = name_ == "$"   ? ValueType::Text
             : name_ == "%" ? ValueType::Integer
             : name_ == "&" ? ValueType::Long
                            : ValueType::Float;
}

// An operand of arithmetic reads only the number, so an argument's text is not made for it, and the
// value a procedure of the program returns is read from the registers, where CallUser would copy it
// from (with nothing imported, once its PROC line is known). The other calls go by a value of their own,
// out of line, so that a recursion through arithmetic stacks a small frame here.
double CallNode::EvalNumber(Machine& machine, Frame& frame) {
  if (target_ == Target::Unresolved || !machine.caches) Resolve(machine);
  if (target_ == Target::User && line_ > 0 && !is_def_ && machine.program.import_generation() == 0) {
    machine.CallProcedure(line_, frame, site_, 0, true);
    return machine.registers.number;
  }
  if (target_ != Target::Argument) return EvalNumberByValue(machine, frame);
  const Value* slot = ArgumentSlot(machine, frame);
  return slot == nullptr ? 0 : slot->number;
}

[[gnu::noinline]] double CallNode::EvalNumberByValue(Machine& machine, Frame& frame) {
  return Node::EvalNumber(machine, frame);
}

// Imported names hide the program's own: the DLL family is asked unless nothing was imported, or this
// name was found not imported since the table last changed (see CallUser).
bool CallNode::CallImported(Machine& machine, Frame& frame, Value& out) {
  out = Value();
  Call call(machine.program, frame, site_, name_, Delimiter::Close, &out);
  if (!machine.program.imports()(call)) {
    not_imported_ = machine.program.import_generation();
    return false;
  }
  if (out.type != ValueType::None && out.type != ValueType::Float) out.number = out.integer;
  return true;
}

// Inlined into Eval: the commonest call of a program is its own procedure.
[[gnu::always_inline]] inline void CallNode::CallUser(Machine& machine, Frame& frame, Value& out) {
  const uint32_t generation = machine.program.import_generation();
  if (generation != 0 && machine.program.imports() && (!machine.caches || generation != not_imported_) &&
      CallImported(machine, frame, out)) {
    return;
  }
  if (line_ == 0) [[unlikely]]
    FindLine(machine);
  if (line_ > 0) {
    if (is_def_) {
      // The body is evaluated into `out` as it stands; where names can be imported, it has always
      // been emptied first.
      if (machine.program.imports()) Empty(out);
      return CallDef(machine, frame, out, line_);
    }
    machine.CallProcedure(line_, frame, site_, 0, true);
    if (&out != &machine.registers) out = machine.registers;
    return;
  }
  Empty(out);
  if (!machine.stop) machine.RaiseError(ErrorCode::UnknownFunction, name_);
}

[[gnu::noinline]] void CallNode::FindLine(Machine& machine) {
  const auto found = machine.function_lines.find(UpperAnsi(name_));
  if (found != machine.function_lines.end()) {
    line_ = found->second;
    is_def_ = StartsWithUpper(machine.store.lines[line_], "DEF ");
  }
}

// DEF name(count) body: the count is an expression, the arguments go into a fresh record that the
// body reads through %(n) and its kin.
void CallNode::CallDef(Machine& machine, Frame& frame, Value& out, int32_t line) {
  // The DEF line's text after "DEF ", read by this call site.
  if (!def_ || !machine.caches) {
    def_ = std::make_unique<DefSite>();
    def_->text = std::string(Trim(std::string_view(machine.store.lines[line]).substr(4)));
    def_->site.text = def_->text;
    const size_t open = def_->text.find('(');
    def_->count_at = open == std::string::npos ? 0 : static_cast<uint32_t>(open + 1);
  }
  ArgumentSite& def = def_->site;
  const uint32_t count_at = def_->count_at;
  Value count;
  const uint32_t body_at = machine.EvaluateAt(frame, def, count_at, Delimiter::Close, Expect::Any, count);
  if (count.integer < 0 || count.integer > 15) {
    machine.RaiseError(ErrorCode::BadParameterNumber);
    out = Value();
    return;
  }
  PooledFrame pooled(machine.frames);
  Frame& arguments = pooled.get();
  uint32_t at = 0;
  bool literal[16] = {};
  for (int i = 1; i <= count.integer; ++i) {
    Value& slot = arguments.slots[i];
    at = machine.EvaluateAt(frame, site_, at, i == count.integer ? Delimiter::Close : Delimiter::Comma,
                            Expect::Any, slot, &literal[i]);
    // A quoted literal's integer is the address of its text, which lives as long as the call.
    if (literal[i]) {
      const std::string& text = slot.text();
      slot.integer = static_cast<int32_t>(machine.memory().AddressOf(const_cast<char*>(text.c_str()),
                                                                     static_cast<uint32_t>(text.size() + 1)));
    }
    arguments.Wrote(i);
  }
  // The count's parse ends in the same place each time: the body's start is found once for it.
  if (body_at != def_->count_end) {
    const std::string_view body = Trim(std::string_view(def.text).substr(body_at));
    def_->count_end = body_at;
    def_->body_at = static_cast<uint32_t>(body.data() - def.text.data());
  }
  const uint32_t body_offset = def_->body_at;
  const std::string_view body = std::string_view(def.text).substr(body_offset);
  if (body.starts_with('!')) return CallDefDll(machine, arguments, literal, count.integer, body_offset, out);
  if (body.starts_with('*')) {
    machine.RaiseError(ErrorCode::Dll16Unsupported);
    out = Value();
    return;
  }
  if (machine.StackTooDeep()) machine.Fatal(ErrorCode::CallsTooDeep);
  machine.EvaluateAt(arguments, def, body_offset, Delimiter::Rest, Expect::Any, out);
}

// DEF name(count) !file, function: the DLL family loads the DLL, calls the function with the count
// arguments' integers (a quoted literal by the address of its text) and unloads it again.
void CallNode::CallDefDll(Machine& machine, Frame& arguments, const bool* literal, int32_t count,
                          uint32_t body_offset, Value& out) {
  out = Value();
  const Program::DefDllCaller caller = machine.program.def_dll_caller();
  ArgumentSite& def = def_->site;
  if (!caller) {
    machine.RaiseError(ErrorCode::DllLoadFailed, std::string(Trim(def.text.substr(body_offset + 1))));
    return;
  }
  Program::DllArgument given[15];
  for (int i = 1; i <= count; ++i) {
    given[i - 1].integer = arguments.slots[i].integer;
    if (literal[i]) given[i - 1].literal = &arguments.slots[i].text();
  }
  Call call(machine.program, arguments, def, name_, Delimiter::Close, &out);
  call.SetPosition(body_offset + 1);
  caller(call, std::span<const Program::DllArgument>(given, static_cast<size_t>(count)));
}

}  // namespace quendra

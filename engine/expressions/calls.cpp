// The function dispatcher: a call names a built-in, an argument function of the running procedure, a
// method, or the program's own PROC or DEF, tried in that order.
#include <string>

#include "common/text/strings.h"
#include "engine/core/machine.h"
#include "engine/expressions/nodes.h"
#include "engine/expressions/parser.h"
#include "engine/program.h"

namespace quendra {

CallNode::CallNode(std::string name, std::string args) : name_(std::move(name)), args_(std::move(args)) {
  site_.text = args_;
}

void CallNode::Resolve(Machine& machine) {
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
    case Target::Builtin: {
      out = Value();
      Call call(machine.program, frame, site_, name_, Delimiter::Close, &out);
      function_->handler(call);
      if (function_->effect == Effect::Windows) machine.pump_now = true;
      if (out.type != ValueType::None && out.type != ValueType::Float) out.number = out.integer;
      return;
    }
    case Target::Argument: {
      Value index;
      machine.EvaluateAt(frame, site_, 0, ')', 0, index);
      out = Value();
      if (index.integer < 0 || index.integer > 15) {
        machine.RaiseError(Number(ErrorCode::BadParameterNumber));
        return;
      }
      const Value& slot = frame.slots[index.integer];
      out.SetText(slot.text());
      out.integer = slot.integer;
      out.number = slot.number;
      out.type = name_ == "$"   ? ValueType::Text
                 : name_ == "%" ? ValueType::Integer
                 : name_ == "&" ? ValueType::Long
                                : ValueType::Float;
      return;
    }
    case Target::Method: machine.CallMethod(name_, frame, site_, out); return;
    case Target::User: {
      const auto found = machine.function_lines.find(name_);
      if (found != machine.function_lines.end()) {
        const std::string& line = machine.store.lines[found->second];
        if (StartsWithUpper(line, "DEF ")) return CallDef(machine, frame, out, found->second);
        machine.CallProcedure(found->second, frame, site_, 0, true);
        if (&out != &machine.registers) out = machine.registers;
        return;
      }
      out = Value();
      if (!machine.stop) machine.RaiseError(Number(ErrorCode::UnknownFunction), name_);
      return;
    }
    case Target::Unresolved: return;
  }
}

// DEF name(count) body: the count is an expression, the arguments go into a fresh record that the
// body reads through %(n) and its kin.
void CallNode::CallDef(Machine& machine, Frame& frame, Value& out, int32_t line) {
  LineCache& cache = machine.line_cache[line];
  if (!cache.site || !machine.caches) {
    const std::string& text = machine.store.lines[line];
    cache.args = std::string(Trim(std::string_view(text).substr(4)));
    cache.site = std::make_unique<ArgumentSite>();
    const size_t open = cache.args.find('(');
    cache.site->text = cache.args;
    cache.site->plan =
        std::make_shared<uint32_t>(open == std::string::npos ? 0 : static_cast<uint32_t>(open + 1));
  }
  ArgumentSite& def = *cache.site;
  const uint32_t count_at = *static_cast<uint32_t*>(def.plan.get());
  Value count;
  const uint32_t body_at = machine.EvaluateAt(frame, def, count_at, ')', 0, count);
  if (count.integer < 0 || count.integer > 15) {
    machine.RaiseError(Number(ErrorCode::BadParameterNumber));
    out = Value();
    return;
  }
  Frame arguments;
  uint32_t at = 0;
  for (int i = 1; i <= count.integer; ++i) {
    at = machine.EvaluateAt(frame, site_, at, i == count.integer ? ')' : ',', 0, arguments.slots[i]);
  }
  const std::string_view body = Trim(std::string_view(def.text).substr(body_at));
  if (body.starts_with('!')) {
    machine.RaiseError(Number(ErrorCode::DllLoadFailed), std::string(body.substr(1)));
    out = Value();
    return;
  }
  if (body.starts_with('*')) {
    machine.RaiseError(Number(ErrorCode::Dll16Unsupported));
    out = Value();
    return;
  }
  if (machine.StackTooDeep()) machine.Fatal(Number(ErrorCode::CallsTooDeep));
  machine.EvaluateAt(arguments, def, static_cast<uint32_t>(body.data() - def.text.data()), ' ', 0, out);
}

}  // namespace quendra

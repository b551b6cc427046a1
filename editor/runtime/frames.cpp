#include "editor/runtime/frames.h"

#include <memory>

#include "editor/runtime/areas.h"
#include "editor/runtime/objects.h"

namespace quendra::runtime {
namespace {

struct ParamArea {
  std::unique_ptr<p_variant[]> slots = std::make_unique<p_variant[]>(kFrameCount * kFrameSlots);
  std::int32_t current = 0;  // index of the current frame
  std::int32_t depth = 1;
  std::vector<bool> took_frame;  // the call-frame stack
  const p_variant* last_return = nullptr;
  std::int32_t argument_count = 0;
  std::vector<std::int32_t> int_locals;
  std::vector<Address> long_locals;

  p_variant* frame() { return &slots[static_cast<std::size_t>(current) * kFrameSlots]; }
};

ParamArea& area() {
  static ParamArea instance;
  return instance;
}

// A new frame starts with empty argument slots, so that an argument the call does not fill reads
// as 0 and not as a value left from an earlier call.
void clear_arguments(p_variant* frame) {
  for (std::int32_t slot = 1; slot < kFrameSlots; ++slot)
    if (frame[slot].type() != VariantType::Empty || !frame[slot].text().empty()) frame[slot] = p_variant();
}

void write_return(p_variant& result, const p_variant& value) {
  p_variant& slot = area().frame()[0];
  slot = value;
  area().last_return = &slot;
  result = slot;
}

}  // namespace

void proc_enter() { area().took_frame.push_back(false); }

void proc_enter_params() {
  ParamArea& state = area();
  if (state.depth < kFrameCount) {
    ++state.current;
    ++state.depth;
    state.took_frame.push_back(true);
    clear_arguments(state.frame());
  } else {
    state.took_frame.push_back(false);
  }
}

void proc_leave() {
  ParamArea& state = area();
  if (state.took_frame.empty()) {
    state.current = 0;
    state.depth = 1;
    return;
  }
  if (state.took_frame.back()) {
    --state.current;
    --state.depth;
  }
  state.took_frame.pop_back();
}

std::int32_t frame_depth() { return area().depth; }
p_variant& frame_slot(std::int32_t n) { return area().frame()[n]; }
std::int32_t argument_count() { return area().argument_count; }
void set_argument_count(std::int32_t count) { area().argument_count = count; }

std::int32_t param_int(std::int32_t n) { return frame_slot(n).as_int(); }
p_string param_string(std::int32_t n) { return frame_slot(n).text(); }
double param_double(std::int32_t n) { return frame_slot(n).as_double(); }

p_object_base* param_object(std::int32_t n) {
  const p_variant& slot = frame_slot(n);
  if (p_object_base* object = slot.object()) return object;
  return reinterpret_cast<p_object_base*>(static_cast<Address>(static_cast<std::uint32_t>(slot.as_int())));
}

Address param_address(std::int32_t n) {
  const p_variant& slot = frame_slot(n);
  if (const p_object_base* object = slot.object()) return address_of(object->data());
  return static_cast<Address>(static_cast<std::uint32_t>(slot.as_int()));
}

void return_int(p_variant& result, std::int32_t value) { write_return(result, p_variant(value)); }
void return_long(p_variant& result, std::int32_t value) { write_return(result, p_variant(value)); }

void return_string(p_variant& result, const p_string& value) {
  write_return(result, p_variant().set_returned_string(value));
}

void return_variant(p_variant& result, const p_variant& value) { write_return(result, value); }

const p_variant* last_return_slot() { return area().last_return; }

void push_int_local(std::int32_t value) { area().int_locals.push_back(value); }

void pop_int_local(std::int32_t& variable) {
  auto& stack = area().int_locals;
  if (stack.empty()) return;
  variable = stack.back();
  stack.pop_back();
}

void push_long_local(Address value) { area().long_locals.push_back(value); }

void pop_long_local(Address& variable) {
  auto& stack = area().long_locals;
  if (stack.empty()) return;
  variable = stack.back();
  stack.pop_back();
}

std::size_t int_locals_height() { return area().int_locals.size(); }
std::size_t long_locals_height() { return area().long_locals.size(); }

void reset_frames() { area() = ParamArea(); }

ProcedureFrame::ProcedureFrame(std::int32_t count, ArgumentList arguments)
    : count_(count), saved_return_slot_(std::exchange(area().last_return, nullptr)) {
  if (count > 0) {
    p_variant* frame = area().frame();
    for (std::int32_t i = 0; i < count && i < kMaxArguments; ++i) frame[i + 1] = *arguments[i];
  } else if (count < 0) {
    count_ = -count;
  } else {
    proc_enter();
  }
  set_argument_count(count_);
}

ProcedureFrame::~ProcedureFrame() {
  proc_leave();
  area().last_return = saved_return_slot_;
}

p_variant ProcedureFrame::result() const {
  if (const p_variant* returned = area().last_return) return *returned;
  return p_variant(0);
}

}  // namespace quendra::runtime

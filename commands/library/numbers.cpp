// Number conversions, arithmetic, bits, words and colours. Arguments are read as numbers: a text
// given for a number counts with its numeric form.
#include "common/text/numbers.h"

#include <cmath>
#include <cstdlib>

#include "commands/library/library_families.h"
#include "commands/library/text_rules.h"
#include "common/text/strings.h"
#include "engine/call.h"

namespace quendra {

namespace {

constexpr double kPi = 3.141592653589793;

// A floating-point result whose integer part is given rather than truncated from it.
Value FloatWithInteger(Call& call, double number, int32_t integer) {
  Value value = Value::Float(number, call.program().number_format());
  value.integer = integer;
  return value;
}

// Square roots of negative values and the like give 0 rather than a value no text can show.
double Defined(double value) { return std::isnan(value) ? 0.0 : value; }

int32_t Wrap(int64_t value) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

void FnVal(Call& call) {
  const ValResult parsed = Val(call.LastAny().text());
  Value value = FloatWithInteger(call, parsed.number, parsed.integer);
  value.SetText(parsed.text);
  call.Return(std::move(value));
}

void FnHex(Call& call) { call.Return(FormatUnsigned(static_cast<uint32_t>(call.LastInt()), 16)); }
void FnOct(Call& call) { call.Return(FormatUnsigned(static_cast<uint32_t>(call.LastInt()), 8)); }
void FnBin(Call& call) { call.Return(FormatUnsigned(static_cast<uint32_t>(call.LastInt()), 2)); }

void FnAbs(Call& call) {
  const Value& x = call.LastAny();
  call.Return(FloatWithInteger(call, std::fabs(x.number), Wrap(std::abs(int64_t{x.integer}))));
}

void FnInt(Call& call) { call.ReturnLong(TruncToInt(call.LastFloat())); }

void FnRound(Call& call) {
  const double x = call.Float();
  call.Return(RoundTo(x, call.LastInt()));
}

void FnSqr(Call& call) {
  const double x = call.LastFloat();
  call.Return(x * x);  // the square: programs rely on it
}

void FnSqrt(Call& call) { call.Return(Defined(std::sqrt(call.LastFloat()))); }
void FnSin(Call& call) { call.Return(std::sin(call.LastFloat())); }
void FnCos(Call& call) { call.Return(std::cos(call.LastFloat())); }
void FnArctan(Call& call) { call.Return(std::atan(call.LastFloat())); }
void FnExp(Call& call) { call.Return(std::exp(call.LastFloat())); }

void FnTan(Call& call) {
  const double x = call.LastFloat();
  if (std::cos(x) == 0) {
    call.Fail(ErrorCode::BadFunctionValue);
    return call.Return(0.0);
  }
  call.Return(Defined(std::tan(x)));
}

void FnCot(Call& call) {
  const double x = call.LastFloat();
  if (std::sin(x) == 0) {
    call.Fail(ErrorCode::BadFunctionValue);
    return call.Return(0.0);
  }
  call.Return(Defined(std::cos(x) / std::sin(x)));
}

void Logarithm(Call& call, double divisor) {
  const double x = call.LastFloat();
  if (x < 0) call.Fail(ErrorCode::BadFunctionValue);
  call.Return(x > 0 ? std::log(x) / divisor : 0.0);
}
void FnLn(Call& call) { Logarithm(call, 1.0); }
void FnLg(Call& call) { Logarithm(call, std::log(10.0)); }

void FnPi(Call& call) { call.Return(kPi); }

void FnRnd(Call& call) {
  auto& state = call.program().options().rand_seed;
  state = static_cast<int32_t>(NextRandom(static_cast<uint32_t>(state)));
  const std::string_view rest = Trim(call.Rest());
  if (rest.empty() || rest.front() == ')') {
    return call.Return(FloatWithInteger(call, static_cast<uint32_t>(state) / 4294967296.0, 0));
  }
  call.ReturnLong(RandomBelow(static_cast<uint32_t>(state), call.LastInt()));
}

void FnNot(Call& call) { call.ReturnLong(call.LastInt() == 0 ? 1 : 0); }

void FnXor(Call& call) {
  const int32_t a = call.Int();
  const int32_t b = call.LastInt();
  call.Return(static_cast<double>(a ^ b));
}

void FnRange(Call& call) {
  const double x = call.Float();
  const double low = call.Float();
  const double high = call.LastFloat();
  call.Return(x < low ? low : x > high ? high : x);
}

void FnBetween(Call& call) {
  double values[9] = {};
  int count = 0;
  while (count < 9) {
    const bool more = call.More();
    values[count++] = more ? call.Float() : call.LastFloat();
    if (!more) break;
  }
  bool inside = count >= 3;
  for (int group = 0; group + 3 <= count; group += 3) {
    inside = inside && values[group + 1] <= values[group] && values[group] <= values[group + 2];
  }
  call.ReturnInt(inside ? 1 : 0);
}

void FnNearly(Call& call) {
  const double a = call.Float();
  const double b = call.Float();
  call.ReturnInt(Nearly(a, b, call.LastInt()) ? 1 : 0);
}

void FnTestbit(Call& call) {
  const auto n = static_cast<uint32_t>(call.Int());
  const int bit = call.LastInt() & 31;
  call.ReturnInt(static_cast<int32_t>((n >> bit) & 1));
}

void FnSetbit(Call& call) {
  const auto n = static_cast<uint32_t>(call.Int());
  const uint32_t mask = 1u << (call.Int() & 31);
  const int32_t state = call.LastInt();
  call.ReturnInt(static_cast<int32_t>(state > 0 ? n | mask : n & ~mask));
}

void FnMakelong(Call& call) {
  const auto low = static_cast<uint32_t>(call.Int());
  const auto high = static_cast<uint32_t>(call.LastInt());
  call.ReturnInt(static_cast<int32_t>((high & 0xFFFF) << 16 | (low & 0xFFFF)));
}

void FnLoword(Call& call) { call.ReturnInt(call.LastInt() & 0xFFFF); }
void FnHiword(Call& call) {
  call.ReturnInt(static_cast<int32_t>(static_cast<uint32_t>(call.LastInt()) >> 16));
}

void FnDouble(Call& call) { call.Return(SingleFromBits(call.LastInt())); }
void FnSingle(Call& call) { call.ReturnInt(BitsOfSingle(call.LastFloat())); }

void FnRgb(Call& call) {
  const int32_t r = call.Int();
  const int32_t g = call.Int();
  const int32_t b = call.LastInt();
  call.ReturnInt(ComposeColor(r, g, b, call.program().options().true_color));
}

void Channel(Call& call, int channel) {
  call.ReturnInt(ColorChannel(call.LastInt(), channel, call.program().options().true_color));
}
void FnGetRValue(Call& call) { Channel(call, 0); }
void FnGetGValue(Call& call) { Channel(call, 1); }
void FnGetBValue(Call& call) { Channel(call, 2); }

constexpr Function kFunctions[] = {
    {"VAL", FnVal},
    {"HEX$", FnHex},
    {"OCT$", FnOct},
    {"BIN$", FnBin},
    {"ABS", FnAbs},
    {"INT", FnInt},
    {"ROUND", FnRound},
    {"SQR", FnSqr},
    {"SQRT", FnSqrt},
    {"SIN", FnSin},
    {"COS", FnCos},
    {"ARCTAN", FnArctan},
    {"EXP", FnExp},
    {"TAN", FnTan},
    {"COT", FnCot},
    {"LN", FnLn},
    {"LG", FnLg},
    {"PI", FnPi},
    {"RND", FnRnd},
    {"NOT", FnNot},
    {"XOR", FnXor},
    {"RANGE", FnRange},
    {"BETWEEN", FnBetween},
    {"NEARLY", FnNearly},
    {"TESTBIT", FnTestbit},
    {"SETBIT", FnSetbit},
    {"MAKELONG", FnMakelong},
    {"LOWORD", FnLoword},
    {"HIWORD", FnHiword},
    {"DOUBLE", FnDouble},
    {"SINGLE", FnSingle},
    {"RGB", FnRgb},
    {"GETRVALUE", FnGetRValue},
    {"GETGVALUE", FnGetGValue},
    {"GETBVALUE", FnGetBValue},
};

}  // namespace

extern const Family kNumberFamily{.name = "numbers", .functions = kFunctions};

}  // namespace quendra

// Drives the engine with arbitrary press sequences. The first byte picks the
// decimal separator, every further byte one of the nineteen buttons. After
// each press the readout, the operand count and the notices are checked; a
// breach prints what went wrong and aborts, which libFuzzer records as a
// crash with the input that caused it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ReadoutShape.h"
#include "engine/CalculatorEngine.h"

namespace {

using calc::CalculatorEngine;
using calc::EntryState;
using calc::test::IsShownResult;
using calc::test::IsTypedNumber;

// One, two and three bytes of UTF-8: ".", ",", "٫" (U+066B) and "⸱" (U+2E31).
constexpr std::string_view kSeparators[] = {".", ",", "\u066B", "\u2E31"};

enum class Kind { Digit, Decimal, Operator, Percent, Clear, ClearEntry };
struct Button {
  Kind kind;
  std::string_view caption;
};
constexpr Button kButtons[] = {
    {Kind::Digit, "0"},       {Kind::Digit, "1"},    {Kind::Digit, "2"},
    {Kind::Digit, "3"},       {Kind::Digit, "4"},    {Kind::Digit, "5"},
    {Kind::Digit, "6"},       {Kind::Digit, "7"},    {Kind::Digit, "8"},
    {Kind::Digit, "9"},       {Kind::Decimal, "."},  {Kind::Operator, "/"},
    {Kind::Operator, "+"},    {Kind::Operator, "X"}, {Kind::Operator, "-"},
    {Kind::Operator, "="},    {Kind::Percent, "%"},  {Kind::Clear, "C"},
    {Kind::ClearEntry, "CE"},
};
constexpr std::size_t kButtonCount = sizeof kButtons / sizeof kButtons[0];

[[noreturn]] void Breach(const char* what, std::size_t press,
                         std::string_view readout) {
  // Long readouts are cut: the start and the press number say enough.
  const std::string_view head = readout.substr(0, 120);
  std::fprintf(stderr, "breach after press %zu: %s; readout '%.*s'%s\n", press,
               what, static_cast<int>(head.size()), head.data(),
               head.size() < readout.size() ? "..." : "");
  std::abort();
}

struct NoticeLog {
  const CalculatorEngine* engine = nullptr;
  int calls = 0;
  bool wellFormed = true;
  bool readoutKept = true;  // the readout had not yet changed when it came
  std::string readoutAtPress;
};

void Press(CalculatorEngine& engine, const Button& button) {
  switch (button.kind) {
    case Kind::Digit:
      engine.PressDigit(button.caption);
      break;
    case Kind::Decimal:
      engine.PressDecimal();
      break;
    case Kind::Operator:
      engine.PressOperator(button.caption);
      break;
    case Kind::Percent:
      engine.PressPercent();
      break;
    case Kind::Clear:
      engine.ClearAll();
      break;
    case Kind::ClearEntry:
      engine.ClearEntry();
      break;
  }
}

void CheckReadout(const CalculatorEngine& engine, std::size_t press) {
  const std::string& readout = engine.ReadoutText();
  const std::string& separator = engine.DecimalSeparator();
  const auto& state = engine.State();
  if (state.Entry == EntryState::NUMS) {
    if (!IsTypedNumber(readout, separator, state.DecimalMode != 0)) {
      Breach("typed number out of shape", press, readout);
    }
  } else if (readout != "-" && !IsTypedNumber(readout, separator, true) &&
             !IsShownResult(readout, engine.Locale())) {
    Breach("readout is neither typed, a lone minus nor a shown result", press,
           readout);
  }
  if (std::isnan(engine.Locale().ToNumber(readout)) &&
      readout != "Not a number") {
    Breach("readout does not read back as a number", press, readout);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size == 0) return 0;
  const std::string separator(kSeparators[data[0] % 4]);

  NoticeLog notices;
  CalculatorEngine engine(
      [&notices](std::string_view message, std::string_view title, int style) {
        ++notices.calls;
        notices.wellFormed = notices.wellFormed &&
                             message == "Can't divide by zero" &&
                             title == "Calculator" && style == 48;
        notices.readoutKept =
            notices.readoutKept &&
            notices.engine->ReadoutText() == notices.readoutAtPress;
      },
      calc::NumberLocale(separator));
  notices.engine = &engine;
  engine.Initialize();
  if (engine.DecimalSeparator() != separator) {
    Breach("separator not taken", 0, engine.ReadoutText());
  }

  for (std::size_t i = 1; i < size; ++i) {
    const Button& button = kButtons[data[i] % kButtonCount];
    const bool mayRefuse = button.kind == Kind::Operator &&
                           engine.State().PendingOperator == "/" &&
                           engine.Locale().ToNumber(engine.ReadoutText()) == 0;
    notices.calls = 0;
    notices.readoutAtPress = engine.ReadoutText();
    Press(engine, button);

    if (notices.calls > (mayRefuse ? 1 : 0)) {
      Breach(mayRefuse ? "more than one notice for one press"
                       : "notice without a division by zero",
             i, engine.ReadoutText());
    }
    if (!notices.wellFormed) Breach("notice texts", i, engine.ReadoutText());
    if (!notices.readoutKept) {
      Breach("readout changed before the notice", i, engine.ReadoutText());
    }
    const auto count = engine.State().OperandCount;
    if (count < 0 || count > 2)
      Breach("operand count", i, engine.ReadoutText());
    CheckReadout(engine, i);
  }
  return 0;
}

// Drives the engine with arbitrary press sequences. The first byte picks the
// decimal separator, every further byte one of the nineteen keys. After each
// press the readout, the operand count and the notices are checked; a breach
// prints what went wrong and aborts, which libFuzzer records as a crash with
// the input that caused it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "PressKey.h"
#include "ReadoutShape.h"
#include "engine/CalculatorEngine.h"

namespace {

using calc::CalculatorEngine;
using calc::test::Key;

// One, two and three bytes of UTF-8: ".", ",", "٫" (U+066B) and "⸱" (U+2E31).
constexpr std::string_view kSeparators[] = {".", ",", "\u066B", "\u2E31"};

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
    const Key& key = calc::test::kKeys[data[i] % calc::test::kKeys.size()];
    const bool mayRefuse = key.button == Key::Button::Operator &&
                           engine.State().PendingOperator == "/" &&
                           engine.Locale().ToNumber(engine.ReadoutText()) == 0;
    notices.calls = 0;
    notices.readoutAtPress = engine.ReadoutText();
    calc::test::PressKey(engine, key);

    if (notices.calls > (mayRefuse ? 1 : 0)) {
      Breach(mayRefuse ? "more than one notice for one press"
                       : "notice without a division by zero",
             i, engine.ReadoutText());
    }
    if (!notices.wellFormed) Breach("notice texts", i, engine.ReadoutText());
    if (!notices.readoutKept) {
      Breach("readout changed before the notice", i, engine.ReadoutText());
    }
    if (const char* fault = calc::test::ReadoutFault(engine)) {
      Breach(fault, i, engine.ReadoutText());
    }
  }
  return 0;
}

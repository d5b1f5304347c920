// Texts typed by the user or read from settings: the time-ticks, dotted-number, hexadecimal,
// number and date readers must accept anything, and what they print must read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/KvError.h"
#include "mcfp/DateTimeText.h"
#include "mcfp/OctetStr.h"
#include "mcfp/Oid.h"
#include "mcfp/TimeTicks.h"
#include "text/NumberText.h"

// A check runs only on what a reader accepts, and each compares a value printed and read again
// with the value first read, never with the input, since one value can have many spellings.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  // Time ticks compare by their tick count, so printing must keep every tick the reader kept.
  const TimeTicks ticks = TimeTicks::from_string(text);
  if (TimeTicks::from_string(ticks.get_printable()).value() != ticks.value()) std::abort();

  // Object ids compare by their components, not by their text.
  const Oid oid(text);
  if (Oid(oid.get_printable()).components() != oid.components()) std::abort();

  // The byte string read back from its own hexadecimal print must equal the whole first one.
  const OctetStr bytes = OctetStr::from_hex_string(text);
  if (OctetStr::from_hex_string(bytes.get_printable_hex()) != bytes) std::abort();

  std::int64_t integer = 0;
  if (TryParseIntegerText(text, integer)) {
    std::int64_t again = 0;
    if (!TryParseIntegerText(std::to_string(integer), again) || again != integer) std::abort();
  }
  (void)LeadingInteger(text);
  (void)LeadingFloat(text);
  (void)ParseInetAddr(text);
  // A text that is no number raises KvError and skips the check; otherwise the printed float must
  // be a fixed point: printing what it reads gives it again.
  try {
    const std::string printed = FormatFloatGeneral(ParseFloatText(text));
    if (FormatFloatGeneral(ParseFloatText(printed)) != printed) std::abort();
  } catch (const KvError&) {
  }
  try {
    std::string printed;
    // When the date does not format, nothing is checked.
    if (TryFormatDateTime(ParseDateTimeText(text), printed)) {
      std::string again;
      if (!TryFormatDateTime(ParseDateTimeText(printed), again) || again != printed) std::abort();
    }
  } catch (const KvError&) {
  }
  return 0;
}

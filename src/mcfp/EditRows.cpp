/*
 * Moves MCFP values between their binary images and rows of edit boxes, one box per part.
 * BoxesNeeded fixes how many boxes each type uses; ShowOnRow checks the row is long enough, reads
 * the image in host byte order and writes each part as text, while TextFromRow reads the boxes
 * back into the type's printable text. Date-time values pass through DecodeDateTimeNumber and
 * EncodeDateTimeNumber, which split the platform's day number into calendar parts with std::chrono
 * and join them again. A short row raises MCFPError(23), a short or out-of-range image
 * MCFPError(18).
 */
#include "mcfp/EditRows.h"

#include <chrono>
#include <cmath>
#include <cstring>

#include "common/KvError.h"
#include "mcfp/DateTimeText.h"
#include "mcfp/TimeTicks.h"
#include "resources/MessageCatalogue.h"
#include "text/NumberText.h"
#include "ui/TEdit.h"

namespace {

constexpr int kDaysFrom1899To1970 = 25569;
constexpr double kMsPerDay = 86400000.0;
// 1 January 1 and 31 December 9999 as date-time numbers.
constexpr double kFirstDay = -693593.0;
// DecodeDateTimeNumber accepts values up to the end of this day.
constexpr double kLastDay = 2958465.0;

// Ticks count hundredths of a second.
constexpr std::uint32_t kTicksPerDay = 8640000;
constexpr std::uint32_t kTicksPerHour = 360000;
constexpr std::uint32_t kTicksPerMinute = 6000;
constexpr std::uint32_t kTicksPerSecond = 100;

// Byte strings use one box per image byte; 0 marks a type with no row layout.
std::size_t BoxesNeeded(MCFPValueType type, std::size_t imageSize) {
  switch (type) {
    case MCFPValueType::timeticks:
      return 5;
    case MCFPValueType::datetime:
      return 7;
    case MCFPValueType::ipaddress:
      return 4;
    case MCFPValueType::macaddress:
      return 6;
    case MCFPValueType::bitstr:
    case MCFPValueType::octetstr:
      return imageSize;
    default:
      return 0;
  }
}

void RequireBoxes(const std::vector<TControl*>& row, std::size_t needed) {
  if (row.size() < needed) throw MCFPError(23);
}

void SetBoxText(TControl* control, std::string text) {
  // A null or non-edit control is passed over.
  if (auto* edit = control ? control->As<TCustomEdit>() : nullptr) edit->SetText(std::move(text));
}

std::string BoxText(const TControl* control) {
  const auto* edit = control ? control->As<TCustomEdit>() : nullptr;
  return edit ? edit->Text() : std::string();
}

// A box read as the leading decimal number of its text (no digits read as 0).
std::int64_t BoxNumber(const TControl* control) {
  return LeadingInteger(BoxText(control));
}

std::string HexByte(std::uint8_t byte) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  // The byte 0xA5 gives "A5".
  return {kDigits[byte >> 4], kDigits[byte & 15]};
}

template <typename T>
T ReadHost(std::span<const std::uint8_t> image) {
  // A short image raises instead of reading past its end.
  if (image.size() < sizeof(T)) throw MCFPError(18);
  T value;
  std::memcpy(&value, image.data(), sizeof(T));
  return value;
}

// Byte strings typed two digits per box: an empty box is "00", one digit gets a leading "0".
std::string HexFromBoxes(const std::vector<TControl*>& row, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string box = BoxText(row[i]);
    // Box "7" gives "07" and an empty box "00"; longer text is kept as typed.
    text += box.empty() ? "00" : box.size() == 1 ? "0" + box : box;
  }
  return text;
}

}  // namespace

DateTimeParts DecodeDateTimeNumber(double dateTime) {
  if (!std::isfinite(dateTime) || dateTime < kFirstDay || dateTime >= kLastDay + 1)
    throw MCFPError(18);
  using namespace std::chrono;
  const double whole = std::trunc(dateTime);
  auto ms = static_cast<std::int64_t>(std::llround(std::fabs(dateTime - whole) * kMsPerDay));
  // A fraction that rounds up to a whole day is held at 23:59:59.999 instead of carrying into the
  // next day.
  if (ms >= static_cast<std::int64_t>(kMsPerDay)) ms = static_cast<std::int64_t>(kMsPerDay) - 1;
  // The day number minus 25569 is the day count since 1970/01/01 that sys_days expects; a negative
  // number's fraction still gives its time, so -1.25 is 1899/12/29 06:00.
  const year_month_day date{sys_days{days{static_cast<int>(whole) - kDaysFrom1899To1970}}};
  DateTimeParts parts;
  parts.year = static_cast<int>(date.year());
  parts.month = static_cast<int>(static_cast<unsigned>(date.month()));
  parts.day = static_cast<int>(static_cast<unsigned>(date.day()));
  parts.hour = static_cast<int>(ms / 3600000);
  parts.minute = static_cast<int>(ms / 60000 % 60);
  parts.second = static_cast<int>(ms / 1000 % 60);
  parts.millisecond = static_cast<int>(ms % 1000);
  return parts;
}

double EncodeDateTimeNumber(const DateTimeParts& parts) {
  using namespace std::chrono;
  if (parts.year < 1 || parts.year > 9999 || parts.month < 1 || parts.month > 12 || parts.day < 1)
    throw KvError("Invalid argument to date encode", 0);
  const year_month_day date{year{parts.year}, month{static_cast<unsigned>(parts.month)},
                            day{static_cast<unsigned>(parts.day)}};
  // ok() rejects days past the month's end, such as the 30th of February.
  if (!date.ok()) throw KvError("Invalid argument to date encode", 0);
  if (parts.hour < 0 || parts.hour > 23 || parts.minute < 0 || parts.minute > 59 ||
      parts.second < 0 || parts.second > 59 || parts.millisecond < 0 || parts.millisecond > 999)
    throw KvError("Invalid argument to time encode", 0);
  const double dayNumber =
      static_cast<double>(sys_days{date}.time_since_epoch().count() + kDaysFrom1899To1970);
  const double time = (parts.hour * 3600000.0 + parts.minute * 60000.0 + parts.second * 1000.0 +
                       parts.millisecond) /
                      kMsPerDay;
  // Before the epoch the fraction still counts forward from midnight.
  return dayNumber >= 0 ? dayNumber + time : dayNumber - time;
}

bool HasRowLayout(MCFPValueType type) {
  // A size of 1 makes the byte-string types count, since 0 boxes marks only the types without a
  // layout.
  return BoxesNeeded(type, 1) != 0;
}

void ShowOnRow(MCFPValueType type, std::span<const std::uint8_t> image,
               const std::vector<TControl*>& row) {
  // Checked before any box is written.
  RequireBoxes(row, BoxesNeeded(type, image.size()));
  switch (type) {
    case MCFPValueType::timeticks: {
      std::uint32_t v = ReadHost<std::uint32_t>(image);
      // For example, 9000000 ticks split into 1 day, 1 hour, 0 minutes, 0 seconds and 0
      // hundredths.
      const std::uint32_t parts[] = {v / kTicksPerDay, v % kTicksPerDay / kTicksPerHour,
                                     v % kTicksPerHour / kTicksPerMinute,
                                     v % kTicksPerMinute / kTicksPerSecond, v % kTicksPerSecond};
      for (std::size_t i = 0; i < 5; ++i) SetBoxText(row[i], std::to_string(parts[i]));
      break;
    }
    case MCFPValueType::datetime: {
      const DateTimeParts p = DecodeDateTimeNumber(ReadHost<double>(image));
      const int parts[] = {p.year, p.month, p.day, p.hour, p.minute, p.second, p.millisecond};
      for (std::size_t i = 0; i < 7; ++i) SetBoxText(row[i], std::to_string(parts[i]));
      break;
    }
    case MCFPValueType::ipaddress:
      // An image shorter than four bytes leaves the remaining boxes empty.
      for (std::size_t i = 0; i < 4; ++i)
        SetBoxText(row[i], i < image.size() ? std::to_string(image[i]) : std::string());
      break;
    case MCFPValueType::macaddress:
      for (std::size_t i = 0; i < 6; ++i)
        SetBoxText(row[i], i < image.size() ? HexByte(image[i]) : std::string());
      break;
    case MCFPValueType::bitstr:
    case MCFPValueType::octetstr:
      // Boxes beyond the image are cleared.
      for (std::size_t i = 0; i < row.size(); ++i)
        SetBoxText(row[i], i < image.size() ? HexByte(image[i]) : std::string());
      break;
    default:
      break;
  }
}

std::string TextFromRow(MCFPValueType type, const std::vector<TControl*>& row) {
  switch (type) {
    case MCFPValueType::timeticks: {
      RequireBoxes(row, 5);
      const std::uint32_t scale[] = {kTicksPerDay, kTicksPerHour, kTicksPerMinute, kTicksPerSecond,
                                     1};
      std::uint32_t count = 0;
      for (std::size_t i = 0; i < 5; ++i)
        count += static_cast<std::uint32_t>(BoxNumber(row[i])) * scale[i];
      return TimeTicks(count).get_printable();
    }
    case MCFPValueType::datetime: {
      RequireBoxes(row, 7);
      // Values are narrowed to int only when they are small enough for the conversion.
      const auto box = [&](std::size_t i) {
        const std::int64_t n = BoxNumber(row[i]);
        return n < -1000000 || n > 1000000 ? -1 : static_cast<int>(n);  // out of every range
      };
      const DateTimeParts parts{box(0), box(1), box(2), box(3), box(4), box(5), box(6)};
      std::string text;
      if (!TryFormatDateTime(EncodeDateTimeNumber(parts), text))
        throw KvError("Invalid argument to date encode", 0);
      return text;
    }
    case MCFPValueType::ipaddress: {
      RequireBoxes(row, 4);
      std::string text;
      for (std::size_t i = 0; i < 4; ++i)
        text += (i ? "." : "") + std::to_string(BoxNumber(row[i]));
      return text;
    }
    case MCFPValueType::macaddress:
      RequireBoxes(row, 6);
      return HexFromBoxes(row, 6);
    case MCFPValueType::bitstr:
    case MCFPValueType::octetstr:
      // The row's own length sets the byte count, so no minimum is checked.
      return HexFromBoxes(row, row.size());
    default:
      // Any other type takes the first box's text as typed, or "" for an empty row.
      return row.empty() ? std::string() : BoxText(row[0]);
  }
}

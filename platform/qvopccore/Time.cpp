/*
 * Translates between Boost times in UTC and XML Schema dateTime text. Parsing moves one position
 * through the text: the helpers consume what they match and throw on anything else, so the order
 * of their calls is the grammar. The ranges of the time of day are checked once the whole text is
 * consumed, and those of the date are left to the calendar type.
 */
#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <cstdio>

#include "qvopccore/opccore.h"

namespace opc {
namespace {

namespace pt = boost::posix_time;

// Reads exactly `count` decimal digits at `pos`.
int digits(const std::u16string& text, std::size_t& pos, std::size_t count) {
  // Callers ask for at most four digits, so the value stays below 10000 and cannot overflow.
  int value = 0;
  for (std::size_t i = 0; i < count; ++i, ++pos) {
    if (pos >= text.size() || text[pos] < u'0' || text[pos] > u'9') {
      throw Exception("not an XML Schema dateTime: digit expected");
    }
    value = value * 10 + (text[pos] - u'0');
  }
  return value;
}

void expect(const std::u16string& text, std::size_t& pos, char16_t c) {
  if (pos >= text.size() || text[pos] != c) {
    throw Exception("not an XML Schema dateTime: unexpected character");
  }
  ++pos;
}

}  // namespace

std::u16string convertTimeToString(const pt::ptime& utc) {
  // This test has to come before is_special(), which is also true for not-a-date-time and would
  // turn the empty text into an exception.
  if (utc.is_not_a_date_time()) {
    return {};
  }
  if (utc.is_special()) {
    throw Exception("an infinite time has no dateTime text");
  }
  const boost::gregorian::date day = utc.date();
  const pt::time_duration time = utc.time_of_day();
  char buffer[64];
  int length = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", static_cast<int>(day.year()),
                             static_cast<int>(day.month()), static_cast<int>(day.day()), static_cast<int>(time.hours()),
                             static_cast<int>(time.minutes()), static_cast<int>(time.seconds()));
  // The total counts from midnight, so the remainder by one million leaves just the fraction of
  // the second. Padding to six digits keeps its value: 42 microseconds become ".000042".
  const long long micros = time.total_microseconds() % 1000000;
  if (micros != 0) {
    length += std::snprintf(buffer + length, sizeof buffer - length, ".%06lld", micros);
  }
  std::u16string text(buffer, buffer + length);
  text.push_back(u'Z');
  return text;
}

pt::ptime convertStringToTime(const std::u16string& text) {
  if (text.empty()) {
    return pt::ptime(pt::not_a_date_time);
  }
  std::size_t pos = 0;
  // Years beyond four digits or before year 1 are outside what the calendar type holds.
  const int year = digits(text, pos, 4);
  expect(text, pos, u'-');
  const int month = digits(text, pos, 2);
  expect(text, pos, u'-');
  const int day = digits(text, pos, 2);
  expect(text, pos, u'T');
  const int hour = digits(text, pos, 2);
  expect(text, pos, u':');
  const int minute = digits(text, pos, 2);
  expect(text, pos, u':');
  const int second = digits(text, pos, 2);
  long long micros = 0;
  if (pos < text.size() && text[pos] == u'.') {
    ++pos;
    const std::size_t first = pos;
    // Each digit weighs a tenth of the one before: ".25" gives 2 * 100000 + 5 * 10000 = 250000.
    // After six digits the scale is 0, so further digits are consumed but add nothing.
    long long scale = 100000;
    while (pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9') {
      micros += (text[pos] - u'0') * scale;
      scale /= 10;
      ++pos;
    }
    if (pos == first) {
      throw Exception("not an XML Schema dateTime: fraction without digits");
    }
  }
  int offsetMinutes = 0;
  if (pos < text.size() && text[pos] == u'Z') {
    ++pos;
  } else if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-')) {
    const int sign = text[pos] == u'+' ? 1 : -1;
    ++pos;
    const int offsetHours = digits(text, pos, 2);
    expect(text, pos, u':');
    // The sign applies to hours and minutes together: "-01:30" gives -90.
    offsetMinutes = sign * (offsetHours * 60 + digits(text, pos, 2));
  }
  if (pos != text.size()) {
    throw Exception("not an XML Schema dateTime: trailing text");
  }
  // Hour 24 is accepted only as exactly 24:00:00, the end of the day.
  if (minute > 59 || second > 59 || hour > 24 || (hour == 24 && (minute != 0 || second != 0 || micros != 0))) {
    throw Exception("not an XML Schema dateTime: time of day out of range");
  }
  const boost::gregorian::date date(year, month, day);
  // The sum carries hour 24 into the next day, so 2024-05-01T24:00:00 becomes midnight of 2 May. A
  // positive offset is ahead of UTC and is therefore subtracted: 12:30 at +02:00 is 10:30 UTC.
  return pt::ptime(date, pt::hours(hour) + pt::minutes(minute) + pt::seconds(second) + pt::microseconds(micros)) -
         pt::minutes(offsetMinutes);
}

}  // namespace opc

/*
 * Checks the conversion between dateTime text and UTC times in both directions. A table pairs each
 * text with the time it must give, or with nothing when it must be refused, and one test walks it.
 * The other test checks exact output, a round trip and the special times.
 */
#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <optional>

#include "qvopccore/opccore.h"

namespace {

namespace pt = boost::posix_time;

pt::ptime utc(int year, int month, int day, int hour, int minute, int second, int micros = 0) {
  return pt::ptime(boost::gregorian::date(year, month, day),
                   pt::hours(hour) + pt::minutes(minute) + pt::seconds(second) + pt::microseconds(micros));
}

struct ParseCase {
  std::u16string text;
  std::optional<pt::ptime> time;  // nothing: refused with opc::Exception
};

// The seven-digit fraction shows that extra digits are cut off, as rounding would give 123457. The
// row at -01:00 crosses midnight into 2 May. 24:00:00 is accepted while 24:00:01 is not, and a
// leading minus fails because a digit is expected first.
const ParseCase kParseCases[] = {
    {u"2024-05-01T12:30:00Z", utc(2024, 5, 1, 12, 30, 0)},
    {u"2024-05-01T12:30:00", utc(2024, 5, 1, 12, 30, 0)},
    {u"2024-05-01T12:30:00.25Z", utc(2024, 5, 1, 12, 30, 0, 250000)},
    {u"2024-05-01T12:30:00.1234567Z", utc(2024, 5, 1, 12, 30, 0, 123456)},
    {u"2024-05-01T12:30:00+02:00", utc(2024, 5, 1, 10, 30, 0)},
    {u"2024-05-01T23:30:00-01:00", utc(2024, 5, 2, 0, 30, 0)},
    {u"2024-05-01T24:00:00Z", utc(2024, 5, 2, 0, 0, 0)},
    {u"2024-05-01", std::nullopt},
    {u"2024-05-01T12:30Z", std::nullopt},
    {u"2024-05-01T12:60:00Z", std::nullopt},
    {u"2024-05-01T24:00:01Z", std::nullopt},
    {u"2024-05-01T12:30:00.Z", std::nullopt},
    {u"2024-05-01T12:30:00Zjunk", std::nullopt},
    {u"-2024-05-01T12:30:00Z", std::nullopt},
};

TEST(DateTimeTextTest, ParsesXmlSchemaDateTimeIntoUtc) {
  for (const ParseCase& c : kParseCases) {
    // Names the failing row; narrowing each code unit loses nothing because the table's texts are
    // ASCII.
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    if (c.time) {
      EXPECT_EQ(opc::convertStringToTime(c.text), *c.time);
    } else {
      EXPECT_THROW(opc::convertStringToTime(c.text), opc::Exception);
    }
  }
  EXPECT_TRUE(opc::convertStringToTime(u"").is_not_a_date_time());
  // 30 February has the right form and passes the parser, then fails in the calendar type. Its
  // different exception type keeps it out of the table.
  EXPECT_THROW(opc::convertStringToTime(u"2024-02-30T00:00:00Z"), std::out_of_range);
}

TEST(DateTimeTextTest, WritesTheInverseText) {
  EXPECT_EQ(opc::convertTimeToString(utc(2024, 5, 1, 9, 5, 7)), u"2024-05-01T09:05:07Z");
  // Without the leading zeros, 42 microseconds would read back as 0.42 seconds.
  EXPECT_EQ(opc::convertTimeToString(utc(2024, 5, 1, 9, 5, 7, 42)), u"2024-05-01T09:05:07.000042Z");
  // The last microsecond of a year: rounding up anywhere would change every field.
  EXPECT_EQ(opc::convertStringToTime(opc::convertTimeToString(utc(1999, 12, 31, 23, 59, 59, 999999))),
            utc(1999, 12, 31, 23, 59, 59, 999999));
  EXPECT_EQ(opc::convertTimeToString(pt::ptime(pt::not_a_date_time)), u"");
  EXPECT_THROW(opc::convertTimeToString(pt::ptime(pt::pos_infin)), opc::Exception);
}

}  // namespace

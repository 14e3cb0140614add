#include "apps/appbundle/ManifestTime.h"

#include <boost/date_time/c_local_time_adjustor.hpp>
#include <boost/date_time/posix_time/conversion.hpp>
#include <ctime>
#include <stdexcept>

namespace CalderWyn::addons::apps {

// The special value is returned early because it has no calendar fields to shift.
boost::posix_time::ptime convertUTCToLocalTime(const boost::posix_time::ptime& time) {
  if (time.is_not_a_date_time()) {
    return time;
  }
  return boost::date_time::c_local_adjustor<boost::posix_time::ptime>::utc_to_local(time);
}

boost::posix_time::ptime convertLocalTimeToUTC(const boost::posix_time::ptime& time) {
  if (time.is_not_a_date_time()) {
    return time;
  }
  std::tm local = boost::posix_time::to_tm(time);
  // A negative flag makes mktime work out itself whether daylight saving time applies on that
  // date. In a zone two hours ahead of UTC in summer, 12:00 local then becomes 10:00 UTC.
  local.tm_isdst = -1;
  const std::time_t calendar = std::mktime(&local);
  std::tm utc{};
  if (::gmtime_r(&calendar, &utc) == nullptr) {
    throw std::runtime_error("could not convert calendar time to UTC time");
  }
  return boost::posix_time::ptime_from_tm(utc);
}

}  // namespace CalderWyn::addons::apps

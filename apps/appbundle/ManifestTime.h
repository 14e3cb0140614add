#pragma once

#include "apps/appbundle/appbundle_export.h"

#include <boost/date_time/posix_time/ptime.hpp>

namespace CalderWyn::addons::apps {

/// The local time of a UTC time, fractional seconds kept; not-a-date-time stays as it is.
/// Throws `std::out_of_range` for a time before 1970-01-01 00:00 UTC.
APPBUNDLE_EXPORT boost::posix_time::ptime convertUTCToLocalTime(const boost::posix_time::ptime& time);

/// The UTC time of a local time, in whole seconds; not-a-date-time stays as it is.
/// Throws `std::out_of_range` for an infinite time and `std::runtime_error` when the C library cannot convert.
APPBUNDLE_EXPORT boost::posix_time::ptime convertLocalTimeToUTC(const boost::posix_time::ptime& time);

}  // namespace CalderWyn::addons::apps

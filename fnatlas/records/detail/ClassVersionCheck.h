#pragma once

#include <boost/archive/archive_exception.hpp>
#include <boost/serialization/throw_exception.hpp>
#include <boost/serialization/version.hpp>

namespace fnatlas::detail {

/// On loading, refuses a class version of T above the one this build writes, with Boost's
/// archive_exception (unsupported_class_version): Boost itself no longer checks, and a record of a newer layout
/// must not be read as if it were ours.
template <class Archive, class T>
void rejectNewerClassVersion(unsigned int version) {
  if constexpr (Archive::is_loading::value) {
    if (version > static_cast<unsigned int>(boost::serialization::version<T>::value)) {
      boost::serialization::throw_exception(
          boost::archive::archive_exception(boost::archive::archive_exception::unsupported_class_version));
    }
  }
}

}  // namespace fnatlas::detail

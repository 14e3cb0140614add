#pragma once

#include <optional>

#include <boost/serialization/nvp.hpp>
#include <boost/serialization/split_free.hpp>
#include <boost/serialization/version.hpp>

#include "fnatlas/records/detail/ClassVersionCheck.h"

// Boost 1.81 serializes only boost::optional. This gives std::optional the same archive form: a one-byte
// engaged flag, then the value when engaged; class version 1.
namespace boost::serialization {

template <class Archive, class T>
void save(Archive& archive, const std::optional<T>& value, const unsigned int /*version*/) {
  const bool engaged = value.has_value();
  archive << make_nvp("initialized", engaged);
  if (engaged) {
    archive << make_nvp("value", *value);
  }
}

template <class Archive, class T>
void load(Archive& archive, std::optional<T>& value, const unsigned int version) {
  fnatlas::detail::rejectNewerClassVersion<Archive, std::optional<T>>(version);
  bool engaged = false;
  archive >> make_nvp("initialized", engaged);
  if (!engaged) {
    value.reset();
    return;
  }
  value.emplace();
  archive >> make_nvp("value", *value);
}

template <class Archive, class T>
void serialize(Archive& archive, std::optional<T>& value, const unsigned int version) {
  split_free(archive, value, version);
}

template <class T>
struct version<std::optional<T>> {
  BOOST_STATIC_CONSTANT(int, value = 1);
};

}  // namespace boost::serialization

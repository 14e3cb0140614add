#pragma once

// Boost reads the class version of the standard containers and pairs it stores, and ignores it. These overloads,
// found by argument-dependent lookup for the hardened archive only and preferred to Boost's as more specialized,
// refuse a version above the one this build writes before Boost reads the container.

#include <map>
#include <set>
#include <utility>
#include <vector>

#include <boost/serialization/map.hpp>
#include <boost/serialization/set.hpp>
#include <boost/serialization/utility.hpp>
#include <boost/serialization/vector.hpp>

#include "fnatlas/records/detail/BoundedBinaryIArchive.h"
#include "fnatlas/records/detail/ClassVersionCheck.h"

namespace fnatlas::detail {

template <class Key, class Compare, class Allocator>
void serialize(BoundedBinaryIArchive& archive, std::set<Key, Compare, Allocator>& value, const unsigned int version) {
  rejectNewerClassVersion<BoundedBinaryIArchive, std::set<Key, Compare, Allocator>>(version);
  boost::serialization::serialize(archive, value, version);
}

template <class Key, class Type, class Compare, class Allocator>
void serialize(BoundedBinaryIArchive& archive, std::map<Key, Type, Compare, Allocator>& value,
               const unsigned int version) {
  rejectNewerClassVersion<BoundedBinaryIArchive, std::map<Key, Type, Compare, Allocator>>(version);
  boost::serialization::serialize(archive, value, version);
}

template <class First, class Second>
void serialize(BoundedBinaryIArchive& archive, std::pair<First, Second>& value, const unsigned int version) {
  rejectNewerClassVersion<BoundedBinaryIArchive, std::pair<First, Second>>(version);
  boost::serialization::serialize(archive, value, version);
}

template <class Element, class Allocator>
void serialize(BoundedBinaryIArchive& archive, std::vector<Element, Allocator>& value, const unsigned int version) {
  rejectNewerClassVersion<BoundedBinaryIArchive, std::vector<Element, Allocator>>(version);
  boost::serialization::serialize(archive, value, version);
}

}  // namespace fnatlas::detail

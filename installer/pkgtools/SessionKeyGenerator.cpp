#include "installer/pkgtools/SessionKeyGenerator.h"

#include <mutex>

#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid_io.hpp>

namespace install::pkgtools {
namespace {

// std::call_once leaves the flag unset when the key cannot be made, so a later call tries again.
std::once_flag keyMade;

}  // namespace

std::string SessionKeyGenerator::m_key;

std::string SessionKeyGenerator::getKey() {
  std::call_once(keyMade, [] { m_key = boost::uuids::to_string(boost::uuids::random_generator()()); });
  return m_key;
}

}  // namespace install::pkgtools

#pragma once

namespace foundation::usm {
namespace scope {
struct Qvz {};
}  // namespace scope
namespace thisthread {
template <typename Entry>
Entry& findOrInsert() {
  static Entry entry;
  return entry;
}
}  // namespace thisthread
}  // namespace foundation::usm

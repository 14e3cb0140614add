/*
 * Takes over the name and feature by move and prints a registration on one line, with the scope
 * written by its own stream operator.
 */
#include "fnatlas/records/KRegInfo.h"

#include <ostream>

namespace fnatlas {

KRegInfo::KRegInfo(std::string name, PackageScope scope, std::string feature)
    : name_(std::move(name)), scope_(scope), feature_(std::move(feature)) {}

std::ostream& operator<<(std::ostream& out, const KRegInfo& info) {
  return out << "[ Name : " << info.getName() << ", Scope : " << info.getScope() << ",  Feature : " << info.getFeature()
             << " ]";
}

}  // namespace fnatlas

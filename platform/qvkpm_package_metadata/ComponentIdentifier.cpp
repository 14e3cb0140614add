/*
 * Wraps a UTF-16 package name. Names are compared code unit by code unit, so a difference in case
 * makes two identifiers unequal.
 */
#include "qvkpm_package_metadata/ComponentIdentifier.h"

namespace CalderWyn::KorvenComponents {

ComponentIdentifier::ComponentIdentifier(std::u16string name) : m_name(std::move(name)) {}

std::u16string ComponentIdentifier::GetName() const { return m_name; }

bool ComponentIdentifier::operator==(const ComponentIdentifier& other) const { return m_name == other.m_name; }

}  // namespace CalderWyn::KorvenComponents

/*
 * The constructor fixes the number of argument places; setting one replaces its value and never
 * grows the list.
 */
#include <stdexcept>

#include "qvi18n/i18n.h"

namespace resource_core {

BaseMsgID::BaseMsgID(std::string component, std::string key, std::size_t argumentCount)
    : m_arguments(argumentCount, Argument(std::int64_t{0})), m_component(std::move(component)), m_key(std::move(key)) {}

void BaseMsgID::set_argument(std::size_t index, Argument value) { m_arguments.at(index) = std::move(value); }

}  // namespace resource_core

/*
 * Gives the abstract command base its one out-of-line destructor definition.
 */
#include "qvregistration_utility/Command.h"

namespace registration::utility {

Command::~Command() = default;

}  // namespace registration::utility

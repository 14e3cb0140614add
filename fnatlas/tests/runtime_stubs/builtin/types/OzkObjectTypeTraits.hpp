#pragma once

#include <boost/intrusive_ptr.hpp>

#include "builtin/types/TypeTraits.hpp"

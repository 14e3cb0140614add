/*
 * Joins a directory and a file token into one quoted path, expanding macros in both first.
 */
#pragma once

#include <boost/preprocessor/stringize.hpp>

#define QV_HWH_EXPAND_AND_STRINGIFY(dir, file) BOOST_PP_STRINGIZE(dir/file)

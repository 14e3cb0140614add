/*
 * Declares a class constructed from a braced list of variant vectors, so several vectors travel in
 * one initializer.
 */
#pragma once

#include <initializer_list>
#include <vector>

#include "builtin/BuiltinFcn.hpp"

namespace CalderWyn::builtin::fnatlas {

class BuiltinVariantLists {
 public:
  using VariantList = std::vector<BuiltinVariant>;
  BuiltinVariantLists(std::initializer_list<VariantList> lists);
};

}  // namespace CalderWyn::builtin::fnatlas

/*
 * Declares the start and stop interface of an object module manager, with the same init parameters
 * as IBuiltinModule. The per-module implementation template must be defined before anything can
 * instantiate it.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "builtin/IBuiltinModule.hpp"

class IOzkObjectModuleMgr {
 public:
  virtual ~IOzkObjectModuleMgr();
  virtual void init(std::unordered_map<std::string, std::shared_ptr<Kfh_KORVEN_fn>> const& guidPkgFuncMap,
                    std::function<Kfh_KORVEN_fn*(std::string const&, std::string const&)> kfhFinder) = 0;
  virtual void terminate() = 0;
};

namespace CalderWyn::builtin::fnatlas {
template <typename Module>
class IOzkObjectModuleMgrImpl;
}  // namespace CalderWyn::builtin::fnatlas

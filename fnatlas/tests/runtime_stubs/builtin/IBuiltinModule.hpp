/*
 * Declares the interface through which a builtin module is started, asked for function objects and
 * extension constructors, and shut down. Interpreter types appear only behind pointers, so forward
 * declarations suffice.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "fl/ustring.hpp"
#include "matrix/matrix_fwd.hpp"

// Hidden visibility keeps the marked symbol out of the shared library's exported symbols.
#define BUILTIN_INTERFACE_HIDDEN __attribute__((visibility("hidden")))

class Kfh_KORVEN_fn;

namespace CalderWyn::KorvenPackages {
class PackageIdentifier;
}  // namespace CalderWyn::KorvenPackages

namespace yorb {
enum class SymbolScope { PackagePublic, PackagePrivate, Global };
}  // namespace yorb

namespace CalderWyn::builtin {

class BuiltinFcn;

using ExtensionConstructor = Klm_file* (*)(Kdispatcher*, const fl::uchar*);

class IBuiltinModule {
 public:
  virtual ~IBuiltinModule();
  // The map shares ownership of its function objects, whereas the finder returns a plain pointer
  // that keeps nothing alive.
  virtual void init(std::unordered_map<std::string, std::shared_ptr<Kfh_KORVEN_fn>> const& guidPkgFuncMap,
                    std::function<Kfh_KORVEN_fn*(std::string const&, std::string const&)> kfhFinder) = 0;
  virtual void terminate() = 0;
  virtual std::shared_ptr<BuiltinFcn const> createBuiltinFcn(std::string const& guid, Kfh_KORVEN_fn* fn) const = 0;
  virtual ExtensionConstructor getExtensionConstructor(fl::uchar const* ext) const = 0;
};

}  // namespace CalderWyn::builtin

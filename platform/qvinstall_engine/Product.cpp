#include "qvinstall_engine/Product.h"

#include <stdexcept>

namespace install::product_api {
namespace {

[[noreturn]] void throwCannotSerialize() {
  throw std::runtime_error("install::product_api::Product: this product cannot record itself in an installation");
}

}  // namespace

Product::~Product() = default;

void Product::serialize(const std::u16string&, const std::vector<std::string>&, const std::string&) const {
  throwCannotSerialize();
}

void Product::serializeForLocales(const std::u16string&, const std::vector<std::string>&,
                                  const std::vector<std::string>&) const {
  throwCannotSerialize();
}

}  // namespace install::product_api

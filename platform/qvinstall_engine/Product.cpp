#include "qvinstall_engine/Product.h"

namespace install::product_api {

Product::~Product() = default;

}  // namespace install::product_api

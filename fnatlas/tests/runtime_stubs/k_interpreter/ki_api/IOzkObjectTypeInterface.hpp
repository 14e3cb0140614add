#pragma once

namespace CalderWyn::ozk {

/// Any indexing wrapper the generated code takes the address of.
class IndexingMethod {
 public:
  IndexingMethod() = default;
  template <typename Function>
  IndexingMethod(Function* function);
};

struct OzkObjectDefaultIndexingMethods {
  IndexingMethod methods[16];
};

}  // namespace CalderWyn::ozk

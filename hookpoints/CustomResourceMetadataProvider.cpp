/*
 * Keeps the interface's one non-pure virtual function out of line.
 */
#include "hookpoints/CustomResourceMetadataProvider.h"

namespace hookpoints {

CustomResourceMetadataProvider::~CustomResourceMetadataProvider() = default;

}  // namespace hookpoints

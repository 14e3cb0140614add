#pragma once

#include "fnatlas/records/Records.h"

namespace fnatlas {

/// Folds the records of one data file (`loaded`) into those of the module so far (`accumulated`).
/// Equal keys keep the accumulated entry; builtins, classes and module settings are joined by their own
/// merges, whose conflicts end the run.
Records mergeRecords(Records accumulated, Records loaded);

}  // namespace fnatlas

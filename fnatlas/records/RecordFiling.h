#pragma once

#include <string>

#include "fnatlas/records/OzkIndexingOperation.h"

namespace fnatlas {

class BuiltinInfo;
class CppClassInfo;
class KORVENClassInfo;
class OzkIndexingFunctionInfo;
struct Records;

/// Files a builtin in the scan's records, merging it into a stored builtin of the same name (stored first).
void addBuiltinInfo(Records& records, BuiltinInfo&& builtin);

/// Files an object variant under its script-language class; the class entry keeps the location of its first
/// registration, and a C++ class registered twice is fatal (KORVENClassInfo::checkUniqueVariant).
void addCppClass(Records& records, const KORVENClassInfo& korvenClass, CppClassInfo&& variant);

/// Attaches an indexing function to the class of that C++ name (with or without a leading "::") registered in
/// this module, or else to a downstream class of that name; marks the records as having indexing functions.
void addIndexingFunction(Records& records, const std::string& className, ozkIndexing::OzkIndexingOperation operation,
                         const OzkIndexingFunctionInfo& function);

}  // namespace fnatlas

/*
 * Keeps the C++ variants of one script class in an ordered set and guards against registering a
 * variant twice in the process. Registration goes through checkUniqueVariant, which files the
 * variant both in a process-wide registry and in the record's own set. Adding an indexing function
 * or merging a shared variant takes its node out of the set, changes it and puts it back. Merging
 * leaves the registry alone, so a variant present on both sides is joined rather than reported.
 */
#include "fnatlas/records/KORVENClassInfo.h"

#include <sstream>
#include <stdexcept>

#include "fnatlas/base/ReportError.h"

namespace fnatlas {
namespace {

/// Every variant registered during the scan, so that no C++ class is registered twice.
std::set<CppClassInfo>& registeredOzkObjectVariants() {
  static std::set<CppClassInfo> variants;
  return variants;
}

}  // namespace

KORVENClassInfo::KORVENClassInfo(std::string name, qv_libtooling::SourceLocation location)
    : name(std::move(name)), location(std::move(location)) {}

void KORVENClassInfo::checkUniqueVariant(const CppClassInfo& variant) {
  // The registry holds its own copy. On a clash `registered` points to the earlier one, which
  // supplies the first class name in the message.
  const auto [registered, isNew] = registeredOzkObjectVariants().insert(variant);
  if (!isNew) {
    reportError(DUPLICATE_OZKOBJECT_REG, "qvClassName",
                "One OzkObject variant can only be registered for one korven class.\n"
                "The following two korven classes: '" +
                    registered->getKorvenClassName() + "', and '" + variant.getKorvenClassName() +
                    "' are registered with the same OzkObject variant '" + registered->getName() +
                    "' at the location specified above.\n"
                    "Please fix the qvClassName registration associated with the two korven class names above.",
                variant.getLocation());
  }
  // A merge can bring a variant into this set without the registry knowing it, so the record's own
  // set is checked as well.
  if (!variants.insert(variant).second) {
    throw std::runtime_error("Error registering OzkObject variants, please contact corvid-desk");
  }
}

// Compares the exact spelling, so a caller that accepts names with and without a leading "::" has
// to ask once for each form.
bool KORVENClassInfo::hasCppClass(const std::string& cppClassName) const {
  for (const CppClassInfo& variant : variants) {
    if (variant.getName() == cppClassName) {
      return true;
    }
  }
  return false;
}

void KORVENClassInfo::addIndexingFunction(const std::string& cppClassName, ozkIndexing::OzkIndexingOperation operation,
                                          const OzkIndexingFunctionInfo& info) {
  // The name may be spelled differently from the registration: "::a::B" also matches "a::B", and
  // "a::B" also matches "::a::B".
  const std::string alternative = cppClassName.starts_with("::") ? cppClassName.substr(2) : "::" + cppClassName;
  auto variant = variants.begin();
  while (variant != variants.end() && variant->getName() != cppClassName && variant->getName() != alternative) {
    ++variant;
  }
  // The extract below needs a real element, so this branch relies on reportError ending the run.
  if (variant == variants.end()) {
    std::ostringstream message;
    message << "Attempted to add an ozkIndexingFunction to non registered ozkObject: " << cppClassName << " defined at "
            << info.location;
    reportError(INTERNAL_ERROR, "qvOzkIndexingFunction", message.str(), info.location);
  }
  // Set elements are const in place. Taking the node out makes the variant changeable without
  // copying it.
  auto node = variants.extract(variant);
  node.value().addIndexingFunction(operation, info);
  variants.insert(std::move(node));
}

std::vector<std::string> KORVENClassInfo::getMangledNames() const {
  std::vector<std::string> names;
  for (const CppClassInfo& variant : variants) {
    names.push_back(variant.getMangledName());
  }
  return names;
}

Json::Value KORVENClassInfo::toJson() const {
  Json::Value json(Json::arrayValue);
  for (const CppClassInfo& variant : variants) {
    json.append(variant.toJson());
  }
  return json;
}

// Works on its own copy of `accumulated`, whose name and location stay; only the variants change.
KORVENClassInfo mergeKORVENClassInfo(KORVENClassInfo accumulated, const KORVENClassInfo& loaded) {
  if (accumulated.name != loaded.name) {
    std::ostringstream message;
    message << "Attempted to merge multiple KORVENClassInfo with different names: " << accumulated.name << ", "
            << loaded.name << " defined at " << loaded.location;
    reportError(INTERNAL_ERROR, "qvClassName", message.str(), accumulated.location);
  }
  for (const CppClassInfo& variant : loaded.variants) {
    auto node = accumulated.variants.extract(variant);
    if (node.empty()) {
      accumulated.variants.insert(variant);
    } else {
      // A shared variant is joined inside its extracted node, which then goes back into the set.
      node.value() = CppClassInfo::merge(std::move(node.value()), variant);
      accumulated.variants.insert(std::move(node));
    }
  }
  return accumulated;
}

// Clears the registry only; existing records keep the variants in their own sets.
void resetRegisteredOzkObjectVariantsForTesting() { registeredOzkObjectVariants().clear(); }

}  // namespace fnatlas

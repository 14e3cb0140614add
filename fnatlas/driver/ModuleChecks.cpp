// The module-wide checks that run once all records of a module are known.

#include <set>
#include <string>

#include "fnatlas/base/ReportError.h"
#include "fnatlas/records/PackageScope.h"
#include "fnatlas/records/Records.h"
#include "fnatlas/tags/TagVocabulary.h"
#include "fnatlas/tags/ValidateString.h"

namespace fnatlas {
namespace {

// The allowed values are the built-in names plus the classes the module itself registers, compared
// by exact spelling.
void checkDominantClassValues(const Records& records) {
  std::set<std::string> allowed = DominantClassNames();
  for (const auto& [korvenClassName, info] : records.ozkObjects) {
    allowed.insert(korvenClassName);
  }
  for (const BuiltinInfo& builtin : records.builtinInfos) {
    for (const auto& [dominantClass, dominantType] : builtin.getDominantTypes()) {
      if (!allowed.contains(dominantClass)) {
        // The validator takes its set by move, so it gets a copy; allowed is still needed for the
        // dominant types that follow.
        std::set<std::string> expected = allowed;
        ValidateString validator(std::move(expected));
        reportError(WRONG_TAG_USAGE, "qvDominantClass",
                    "Builtin Function " + builtin.getName() + " is registered with an invalid value " + dominantClass +
                        " for qvDominantClass Doxygen tag.\n" + validator.expectedText(),
                    dominantType.getLocation());
      }
    }
  }
}

void checkDefaultImplementations(const Records& records) {
  for (const BuiltinInfo& builtin : records.builtinInfos) {
    for (const auto& [dominantClass, dominantType] : builtin.getDominantTypes()) {
      dominantType.checkDefaultImplementation(builtin.getName());
    }
  }
}

// An unset multiQVZLibrary counts as false, so the tag is demanded only in modules that ask for
// it.
void checkMultiQVZSuitable(const Records& records) {
  if (!records.moduleData.multiQVZLibrary.value_or(false)) {
    return;
  }
  for (const BuiltinInfo& builtin : records.builtinInfos) {
    for (const auto& [dominantClass, dominantType] : builtin.getDominantTypes()) {
      if (!dominantType.multiQVZSuitable) {
        const std::set<BuiltinVariant>& variants = dominantType.getVariants();
        reportError(CHILD_TAG_NOT_FOUND, "qvMultiQVZSuitable",
                    "Missing required Doxygen tag: 'qvMultiQVZSuitable'. When module has tag: '"
                    "qvMultiQVZLibrary'.\n",
                    variants.empty() ? dominantType.getLocation() : variants.begin()->location);
      }
    }
  }
}

// An unset visibility is treated as NotProvided and passes. With Public given, the dominant class
// ":all:" passes, while "double" is reported, because such a function is a method and has no
// package scope of its own.
void checkPackageVisibility(const Records& records) {
  for (const BuiltinInfo& builtin : records.builtinInfos) {
    for (const auto& [dominantClass, dominantType] : builtin.getDominantTypes()) {
      const PackageScope visibility = dominantType.visibilityInPackage.value_or(PackageScope::NotProvided);
      if (visibility != PackageScope::NotProvided && dominantClass != ":all:") {
        reportError(WRONG_TAG_USAGE, "qvDominantClass",
                    "The Builtin Function, '" + builtin.getName() +
                        "' specifies a package visibility, but also defines" + " its dominant class as " +
                        dominantClass + "\n" +
                        "A function that defines a dominant class (other than :all:) has 'method scope', so it must "
                        "not specify a package visibility.",
                    dominantType.getLocation());
      }
    }
  }
}

}  // namespace

// Changes no records. The order of the calls is also the order in which their errors are raised,
// so reordering them changes which problem a user sees first.
void Records::checkModule() const {
  checkDominantClassValues(*this);
  checkDefaultImplementations(*this);
  checkMultiQVZSuitable(*this);
  checkPackageVisibility(*this);
}

}  // namespace fnatlas

/*
 * Works out which template argument texts a builtin template is registered with.
 * expandTemplateParameters takes the parameters from takingPartParameters and the tagged values
 * from collectTagValues, then joins them by name into one value list per parameter. A tag's values
 * win over the parameter's default. The resulting TemplateArgumentCombinations is read with
 * current and stepped with advance, until advance returns false. Names must match exactly, since a
 * parameter left without a value and a tag left without a parameter are both fatal.
 */
#include "fnatlas/tags/TemplateArgumentCombinations.h"

#include <clang/AST/ASTContext.h>
#include <clang/AST/Decl.h>
#include <clang/AST/DeclTemplate.h>
#include <clang/AST/Expr.h>

#include <algorithm>
#include <map>
#include <optional>

#include "fnatlas/base/ReportError.h"
#include "fnatlas/records/JoinStrings.h"
#include "fnatlas/tags/TagLookup.h"
#include "fnatlas/tags/ValidateString.h"
#include "fnatlas/types/ForwardDeclaration.h"

namespace fnatlas {
namespace {

const char* const kTParamTag = "qvTParam";

// Texts kept once each, in the order they were first added.
class ValueList {
 public:
  // Keeping the first-added order matters, because it sets the order in which advance visits the
  // values.
  void add(const std::string& text) {
    if (std::find(texts_.begin(), texts_.end(), text) == texts_.end()) {
      texts_.push_back(text);
    }
  }
  // Moves the texts out, so a list is good for one call; expandTemplateParameters erases the entry
  // right after it.
  std::vector<std::string> take() { return std::move(texts_); }

 private:
  std::vector<std::string> texts_;
};

// The types each type-category keyword of a qvTParam value stands for.
const std::map<std::string, std::vector<std::string>>& typeCategoryKeywords() {
  static const std::map<std::string, std::vector<std::string>> keywords = [] {
    const std::vector<std::string> integral = {"int8_t",  "int16_t",  "int32_t",  "int64_t",
                                               "uint8_t", "uint16_t", "uint32_t", "uint64_t"};
    const std::vector<std::string> complexIntegral = {
        "std::complex<int8_t>",  "std::complex<uint8_t>",  "std::complex<int16_t>", "std::complex<uint16_t>",
        "std::complex<int32_t>", "std::complex<uint32_t>", "std::complex<int64_t>", "std::complex<uint64_t>"};
    const std::vector<std::string> floating = {"float", "double"};
    const std::vector<std::string> complexFloating = {"std::complex<float>", "std::complex<double>"};
    // The first list is taken by value, so appending leaves the original intact for its own
    // keyword. "numeric_types" thus gets 8 integral and 2 floating types, 10 in all.
    auto concat = [](std::vector<std::string> first, const std::vector<std::string>& second) {
      first.insert(first.end(), second.begin(), second.end());
      return first;
    };
    return std::map<std::string, std::vector<std::string>>{
        {"integral_types", integral},
        {"complex_integral_types", complexIntegral},
        {"float_types", floating},
        {"complex_float_types", complexFloating},
        {"numeric_types", concat(integral, floating)},
        {"complex_numeric_types", concat(complexIntegral, complexFloating)},
    };
  }();
  return keywords;
}

struct TakingPartParameter {
  std::string name;
  // The parameter's only value when no tag names it; empty when it has none.
  std::string defaultText;
};

// The default of a trailing non-type parameter as text, or none when it is not a constant.
std::optional<std::string> nonTypeDefaultText(const clang::NonTypeTemplateParmDecl& parameter,
                                              const clang::ASTContext& context) {
  const clang::Expr* expression = parameter.getDefaultArgument().getArgument().getAsExpr();
  // A dependent default cannot be evaluated (Clang asserts on it).
  if (expression == nullptr || expression->isValueDependent() || expression->isTypeDependent() ||
      parameter.getType()->isDependentType()) {
    return std::nullopt;
  }
  clang::Expr::EvalResult result;
  if (!expression->EvaluateAsConstantExpr(result, context, clang::ConstantExprKind::ClassTemplateArgument)) {
    return std::nullopt;
  }
  // The parameter's type steers the printing: a bool constant comes out as "true" or "false", not
  // as a number.
  return result.Val.getAsString(context, parameter.getType());
}

// The default of a trailing type parameter as text; empty when it has none or it depends on other parameters.
std::string typeDefaultText(const clang::TemplateTypeParmDecl& parameter, const clang::ASTContext& context) {
  if (!parameter.hasDefaultArgument()) {
    return {};
  }
  // A default such as std::vector<T> depends on another parameter and has no fixed text. The empty
  // result makes expandTemplateParameters insist on a tag for this parameter.
  const clang::QualType type = parameter.getDefaultArgument().getArgument().getAsType();
  if (type.isNull() || type->isDependentType()) {
    return {};
  }
  return type.getAsString(context.getPrintingPolicy());
}

// The template parameters that take part, in declaration order: the required ones; after them every parameter
// that is not a pack or a template template parameter, except a non-type one whose default is no constant.
std::vector<TakingPartParameter> takingPartParameters(const clang::FunctionDecl& function) {
  std::vector<TakingPartParameter> parameters;
  const clang::FunctionTemplateDecl* functionTemplate = function.getDescribedFunctionTemplate();
  if (functionTemplate == nullptr) {
    return parameters;
  }
  const clang::ASTContext& context = function.getASTContext();
  const clang::TemplateParameterList& list = *functionTemplate->getTemplateParameters();
  const unsigned required = list.getMinRequiredArguments();
  for (unsigned index = 0; index < list.size(); ++index) {
    const clang::NamedDecl* parameter = list.getParam(index);
    std::string name = parameter->getNameAsString();
    // Required parameters have no default, so their empty text means that a tag must supply the
    // value.
    if (index < required) {
      parameters.push_back({std::move(name), {}});
    } else if (parameter->isTemplateParameterPack()) {
      continue;
    } else if (const auto* nonType = llvm::dyn_cast<clang::NonTypeTemplateParmDecl>(parameter)) {
      // In a function template a parameter without default may still follow a pack or a defaulted
      // parameter, where the required count has already stopped.
      if (!nonType->hasDefaultArgument()) {
        parameters.push_back({std::move(name), {}});
      } else if (std::optional<std::string> text = nonTypeDefaultText(*nonType, context)) {
        parameters.push_back({std::move(name), *std::move(text)});
      }
    } else if (const auto* type = llvm::dyn_cast<clang::TemplateTypeParmDecl>(parameter)) {
      parameters.push_back({std::move(name), typeDefaultText(*type, context)});
    }
  }
  return parameters;
}

// The values of every parameter named by a qvTParam tag, keyword values expanded.
std::map<std::string, ValueList> collectTagValues(const clang::FunctionDecl& function,
                                                  const ParsedDoxygenComment& tags) {
  std::map<std::string, ValueList> values;
  // Exactly two arguments are demanded, so front is the parameter name and back its value below.
  // The temporary validator lives until the call ends, and the range refers to the comment, not to
  // it.
  const auto [begin, end] =
      getTagEntries(function, tags, kTParamTag, {0, kUnbounded}, {2, 2}, isEmptyText, ValidateString({}));
  for (auto entry = begin; entry != end; ++entry) {
    const std::vector<std::string>& arguments = entry->second.arguments;
    std::string value = arguments.back();
    // These two spellings are turned into the keyword before the lookup, otherwise they would be
    // stored as type names.
    if (value == "numerics" || value == "numeric") {
      value = "numeric_types";
    }
    // Several tags for one parameter add to the same list: "float_types" followed by "double"
    // gives float and double, the repeat being dropped. Each tag adds at least one text to a new
    // list, so no list stays empty.
    ValueList& list = values[arguments.front()];
    const auto& keywords = typeCategoryKeywords();
    if (const auto keyword = keywords.find(value); keyword != keywords.end()) {
      for (const std::string& type : keyword->second) {
        list.add(type);
      }
    } else {
      list.add(value);
    }
  }
  return values;
}

}  // namespace

// Needs positions as long as valueLists and each index within its list; expandTemplateParameters
// sets this up and advance keeps it.
std::vector<std::string> TemplateArgumentCombinations::current() const {
  std::vector<std::string> combination;
  combination.reserve(valueLists.size());
  for (std::size_t index = 0; index < valueLists.size(); ++index) {
    combination.push_back(valueLists[index][positions[index]]);
  }
  return combination;
}

// Counts like an odometer: an index that runs past its list returns to 0 and carries into the next
// one. Lists of 2 and 3 texts go (0,0), (1,0), (0,1), (1,1), (0,2), (1,2), then false, which is 6
// combinations. As the first combination is already in place before any call, loops should use
// current before advance.
bool TemplateArgumentCombinations::advance() {
  for (std::size_t index = 0; index < valueLists.size(); ++index) {
    if (++positions[index] < valueLists[index].size()) {
      return true;
    }
    positions[index] = 0;
  }
  return false;
}

TemplateArgumentCombinations expandTemplateParameters(const clang::FunctionDecl* function,
                                                      const ParsedDoxygenComment& tags) {
  const std::vector<TakingPartParameter> parameters = takingPartParameters(*function);
  std::map<std::string, ValueList> tagValues = collectTagValues(*function, tags);
  const auto location = [function] {
    return qv_libtooling::SourceLocation(function->getLocation(), function->getASTContext().getSourceManager());
  };

  TemplateArgumentCombinations combinations;
  for (const TakingPartParameter& parameter : parameters) {
    if (const auto named = tagValues.find(parameter.name); named != tagValues.end()) {
      combinations.valueLists.push_back(named->second.take());
      // Erasing matched names leaves in tagValues just the names that fit no parameter, which the
      // check after the loop relies on.
      tagValues.erase(named);
    } else if (!parameter.defaultText.empty()) {
      combinations.valueLists.push_back({parameter.defaultText});
    } else {
      reportError(WRONG_TAG_USAGE, kTParamTag,
                  "This doxygen tag is needed to specify the value of template argument: " + parameter.name,
                  location());
    }
    // Each pass that gets here has added one list, so this keeps positions and valueLists the same
    // length.
    combinations.positions.push_back(0);
  }
  // For a function that is not a template there are no parameters to match, so any qvTParam tag is
  // reported here. The map lists the names in sorted order.
  if (!tagValues.empty()) {
    std::vector<std::string> names;
    for (const auto& [name, values] : tagValues) {
      names.push_back(name);
    }
    reportError(WRONG_TAG_USAGE, kTParamTag,
                "This doxygen tag specifies non-existant  template argument: " + joinStrings(names, ", "), location());
  }
  return combinations;
}

}  // namespace fnatlas

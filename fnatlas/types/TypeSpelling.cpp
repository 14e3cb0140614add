/*
 * Turns a Clang type into C++ source text by walking its AST nodes recursively and putting the
 * caller's text for index i wherever the template type parameter of index i occurs.
 * substituteTemplateArguments is the logging entry; it calls spellQualType, which adds local
 * qualifiers to what spellType returns, and spellType recurses back through the spellers for
 * argument lists and nested names. Node classes without a case of their own are judged last by
 * their desugared shape. The context and the argument texts pass down the recursion unchanged, and
 * no state is kept between calls. One part that cannot be spelled abandons the whole text by
 * exception.
 */
#include "fnatlas/types/TypeSpelling.h"

#include <sstream>
#include <stdexcept>

#include <clang/AST/ASTContext.h>
#include <clang/AST/DeclTemplate.h>
#include <clang/AST/NestedNameSpecifier.h>
#include <clang/AST/PrettyPrinter.h>
#include <llvm/ADT/StringExtras.h>
#include <llvm/Support/raw_ostream.h>

#include "fnatlas/base/TrimWhitespace.h"
#include "fnatlas/base/VerboseLog.h"

namespace fnatlas {
namespace {

using Texts = std::vector<std::string>;

// substituteTemplateArguments catches exactly this exception type to log the reason, so a new
// unsupported form has to be reported through here as well.
[[noreturn]] void throwUnsupported(const std::string& what) { throw std::invalid_argument(what); }

// The lookup uses the parameter's index alone, so the texts must stand in the order of the
// parameter list. With texts {"Foo", " Bar "}, the parameter of index 1 becomes "Bar".
std::string spellTemplateTypeParameter(const clang::TemplateTypeParmType& parameter, const Texts& templateArguments) {
  // A canonical template parameter carries no declaration and is refused. The bounds test has to
  // come before the indexing below, because a caller may pass fewer texts than the template has
  // parameters.
  if (parameter.getDecl() == nullptr || parameter.getIndex() >= templateArguments.size()) {
    throwUnsupported("unsupported type: null TemplateTypeParmDecl");
  }
  return trimWhitespace(templateArguments[parameter.getIndex()]);
}

std::string spellTemplateSpecialization(const clang::TemplateSpecializationType& specialization,
                                        const clang::ASTContext& context, const Texts& templateArguments) {
  // The template declaration is dereferenced unchecked; spellType rejects a null one before
  // calling. Only the bare template name is written here, and a scope in front of it comes from
  // the elaborated node around it.
  return specialization.getTemplateName().getAsTemplateDecl()->getNameAsString() +
         spellTemplateArgumentList(specialization.template_arguments(), context, templateArguments);
}

// Puts the numeric node class and Clang's dump of the node into the message, so that the log shows
// which construct had no spelling.
[[noreturn]] void throwUnsupportedNode(const clang::Type& type, const clang::ASTContext& context) {
  std::string dump;
  llvm::raw_string_ostream dumpStream(dump);
  type.dump(dumpStream, context);
  dumpStream.flush();
  std::ostringstream text;
  text << "unsupported type: " << static_cast<int>(type.getTypeClass()) << "\n" << dump;
  throwUnsupported(text.str());
}

// Looks through typedefs at both levels: the pointer is found on the desugared node, and its
// pointee is compared by canonical type. A pointer to a typedef of a function type is therefore
// recognised too.
bool isFunctionPointer(const clang::Type& type) {
  if (!type.getCanonicalTypeInternal()->isPointerType()) {
    return false;
  }
  const auto* pointer = llvm::dyn_cast<clang::PointerType>(type.getUnqualifiedDesugaredType());
  return pointer != nullptr && pointer->getPointeeType().getCanonicalType()->isFunctionType();
}

// A C++ reference to a reference collapses; the spelling of a substituted argument may already end in one.
std::string appendReference(std::string pointee, bool rvalue) {
  // "&&" must be tested before "&", since it ends in "&" as well. An lvalue reference to "Foo&&"
  // drops one character and gives "Foo&"; an rvalue reference leaves "Foo&&" as it is.
  if (pointee.ends_with("&&")) {
    if (!rvalue) {
      pointee.pop_back();
    }
    return pointee;
  }
  // An lvalue reference wins over either kind added to it: "Foo&" stays "Foo&".
  if (pointee.ends_with("&")) {
    return pointee;
  }
  return pointee + (rvalue ? "&&" : "&");
}

// Pointers, references and arrays, by the canonical type; the pointee or element is taken from the node with its
// top-level sugar removed, so that its own spelling (with template parameters) survives.
std::string spellByCanonicalType(const clang::Type& type, const clang::ASTContext& context,
                                 const Texts& templateArguments) {
  const clang::Type* desugared = type.getUnqualifiedDesugaredType();
  // The pointee is taken as written, so an inner reference is still visible and collapsing happens
  // on the text. For T&& with T as "Foo&", the pointee spells "Foo&" and the result stays "Foo&".
  if (const auto* reference = llvm::dyn_cast<clang::ReferenceType>(desugared)) {
    return appendReference(spellQualType(reference->getPointeeTypeAsWritten(), context, templateArguments),
                           llvm::isa<clang::RValueReferenceType>(reference));
  }
  if (const auto* pointer = llvm::dyn_cast<clang::PointerType>(desugared)) {
    return spellQualType(pointer->getPointeeType(), context, templateArguments) + "*";
  }
  if (const auto* array = llvm::dyn_cast<clang::ArrayType>(desugared)) {
    return spellQualType(array->getElementType(), context, templateArguments) + "[]";
  }
  // Whatever is neither reference, pointer nor array ends here. That includes plain builtin and
  // class types, so a pointer to int fails as well, once the recursion reaches its pointee.
  throwUnsupportedNode(type, context);
}

}  // namespace

const char* spellTagKeyword(clang::ElaboratedTypeKeyword keyword) {
  switch (keyword) {
    case clang::ElaboratedTypeKeyword::Struct:
      return "struct ";
    case clang::ElaboratedTypeKeyword::Interface:
      return "__interface ";
    case clang::ElaboratedTypeKeyword::Union:
      return "union ";
    case clang::ElaboratedTypeKeyword::Class:
      return "class ";
    case clang::ElaboratedTypeKeyword::Enum:
      return "enum ";
    case clang::ElaboratedTypeKeyword::Typename:
      return "typename ";
    case clang::ElaboratedTypeKeyword::None:
      return "";
  }
  // The switch has no default label, which lets a compiler warn about an enumerator that is not
  // handled; this line catches a value outside the enumeration.
  throwUnsupported("unsupported ElaboratedTypeKeyword");
}

std::string spellType(const clang::Type* type, const clang::ASTContext& context, const Texts& templateArguments) {
  // spellNestedNameSpecifier calls this function directly, without the null check of
  // spellQualType.
  if (type == nullptr) {
    throwUnsupported("unsupported type: empty qualtype");
  }
  // Dispatch is on the node as written. Desugaring first would lose the names and template
  // parameters that the text has to show.
  switch (type->getTypeClass()) {
    // For "typename T::value_type" with T as "Foo", the three parts are "typename ", "Foo::" and
    // "value_type".
    case clang::Type::DependentName: {
      const auto& name = *llvm::cast<clang::DependentNameType>(type);
      return spellTagKeyword(name.getKeyword()) +
             spellNestedNameSpecifier(name.getQualifier(), context, templateArguments) +
             name.getIdentifier()->getName().str();
    }
    case clang::Type::DependentTemplateSpecialization: {
      const auto& specialization = *llvm::cast<clang::DependentTemplateSpecializationType>(type);
      if (specialization.getIdentifier() == nullptr) {
        throwUnsupportedNode(*type, context);  // an operator template has no identifier
      }
      return spellTagKeyword(specialization.getKeyword()) +
             spellNestedNameSpecifier(specialization.getQualifier(), context, templateArguments) +
             specialization.getIdentifier()->getName().str() +
             spellTemplateArgumentList(specialization.template_arguments(), context, templateArguments);
    }
    // The keyword and scope sit on this wrapper, the name on the type inside it: n::Holder<T> with
    // T as "Foo" joins "", "n::" and "Holder<Foo>".
    case clang::Type::Elaborated: {
      const auto& elaborated = *llvm::cast<clang::ElaboratedType>(type);
      return spellTagKeyword(elaborated.getKeyword()) +
             spellNestedNameSpecifier(elaborated.getQualifier(), context, templateArguments) +
             spellQualType(elaborated.getNamedType(), context, templateArguments);
    }
    case clang::Type::TemplateSpecialization: {
      const auto& specialization = *llvm::cast<clang::TemplateSpecializationType>(type);
      if (specialization.getTemplateName().getAsTemplateDecl() == nullptr) {
        throwUnsupportedNode(*type, context);
      }
      return spellTemplateSpecialization(specialization, context, templateArguments);
    }
    case clang::Type::TemplateTypeParm:
      return spellTemplateTypeParameter(*llvm::cast<clang::TemplateTypeParmType>(type), templateArguments);
    default:
      break;
  }

  // Tested before the general pointer branch, which would otherwise fail one level deeper, at the
  // function type, with a node dump in place of this short reason.
  if (isFunctionPointer(*type)) {
    throwUnsupported("unsupported type: function pointer");
  }
  // auto and deduced class templates can be spelled only once Clang has settled them; the deduced
  // type is then spelled in their place.
  if (const auto* deduced = llvm::dyn_cast<clang::DeducedType>(type)) {
    if (!deduced->isDeduced() || deduced->getDeducedType().isNull()) {
      throwUnsupported(llvm::isa<clang::AutoType>(deduced) ? "unsupported type: auto"
                                                           : "unsupported type: deduced template specialization");
    }
    return spellQualType(deduced->getDeducedType(), context, templateArguments);
  }
  if (const auto* decltypeType = llvm::dyn_cast<clang::DecltypeType>(type)) {
    // Clang treats decltype as sugar only when its expression is not dependent, and only then is
    // there an underlying type to spell.
    if (!decltypeType->isSugared()) {
      throwUnsupported("unsupported type: template dependent decltype");
    }
    return spellQualType(decltypeType->getUnderlyingType(), context, templateArguments);
  }
  return spellByCanonicalType(*type, context, templateArguments);
}

std::string spellQualType(clang::QualType type, const clang::ASTContext& context, const Texts& templateArguments) {
  if (type.isNull() || type.getTypePtrOrNull() == nullptr) {
    throwUnsupported("unsupported type: empty qualtype");
  }
  // Qualifiers follow the type so that they bind correctly when the text is extended: const T*
  // with "Foo" gives "Foo const" and then "Foo const*", while T* const gives "Foo* const". Only
  // local qualifiers are seen, not those inside a typedef.
  std::string text = spellType(type.getTypePtr(), context, templateArguments);
  if (type.isLocalVolatileQualified()) {
    text += " volatile";
  }
  if (type.isLocalConstQualified()) {
    text += " const";
  }
  return text;
}

std::string spellTemplateArgumentList(llvm::ArrayRef<clang::TemplateArgument> arguments,
                                      const clang::ASTContext& context, const Texts& templateArguments) {
  // An empty list gives "<>", and no blank follows a comma, as in "<Foo,3>".
  std::string text = "<";
  bool first = true;
  for (const clang::TemplateArgument& argument : arguments) {
    if (!first) {
      text += ",";
    }
    first = false;
    switch (argument.getKind()) {
      case clang::TemplateArgument::Type:
        text += spellQualType(argument.getAsType(), context, templateArguments);
        break;
      case clang::TemplateArgument::Integral:
        text += llvm::toString(argument.getAsIntegral(), 10);
        break;
      // The stream appends straight to text, and the block ends its life before text is used
      // again. Clang prints the expression as written; the argument texts are not applied inside
      // it.
      case clang::TemplateArgument::Expression: {
        llvm::raw_string_ostream stream(text);
        argument.getAsExpr()->printPretty(stream, nullptr, clang::PrintingPolicy(context.getLangOpts()), 0, "\n");
        break;
      }
      // Template template arguments, packs, nullptr and addresses of declarations are among the
      // kinds refused here.
      default:
        throwUnsupported("Unsupported type of Template Argument");
    }
  }
  return text + ">";
}

std::string spellNestedNameSpecifier(const clang::NestedNameSpecifier* qualifier, const clang::ASTContext& context,
                                     const Texts& templateArguments) {
  if (qualifier == nullptr) {
    return {};
  }
  // The prefix is spelled first, so the outermost scope leads and a null qualifier ends the
  // recursion. For ::a::b the text grows from "::" to "::a::" to "::a::b::"; the global scope adds
  // only the separator.
  std::string text = spellNestedNameSpecifier(qualifier->getPrefix(), context, templateArguments);
  switch (qualifier->getKind()) {
    case clang::NestedNameSpecifier::Global:
      break;
    case clang::NestedNameSpecifier::Namespace:
      text += qualifier->getAsNamespace()->getNameAsString();
      break;
    case clang::NestedNameSpecifier::NamespaceAlias:
      text += qualifier->getAsNamespaceAlias()->getNameAsString();
      break;
    case clang::NestedNameSpecifier::Identifier:
      text += qualifier->getAsIdentifier()->getName().str();
      break;
    case clang::NestedNameSpecifier::TypeSpec:
      text += spellType(qualifier->getAsType(), context, templateArguments);
      break;
    case clang::NestedNameSpecifier::TypeSpecWithTemplate:
      text += "template " + spellType(qualifier->getAsType(), context, templateArguments);
      break;
    case clang::NestedNameSpecifier::Super:
      text += "__super ";
      break;
  }
  return text + "::";
}

std::string substituteTemplateArguments(clang::QualType type, const clang::ASTContext& context,
                                        const Texts& templateArguments) {
  // Checked outside the try block, since a null type has no source text for a log line.
  if (type.isNull()) {
    throwUnsupported("null QualType");
  }
  const std::string source = type.getAsString();
  try {
    std::string result = spellQualType(type, context, templateArguments);
    writeVerboseLog("INFO: template: substituting \"" + source + "\" as \"" + result + "\"\n");
    return result;
  } catch (const std::invalid_argument& unsupported) {
    writeVerboseLog("WARNING: template: unable to substitute " + source + " because: " + unsupported.what() + "\n");
    // A bare throw passes on the same exception object, reason included. Exceptions of other types
    // leave without a warning in the log.
    throw;
  }
}

}  // namespace fnatlas

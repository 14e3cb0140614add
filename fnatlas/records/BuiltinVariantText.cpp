// The generated registration text of one implementation variant: header type checks and forward declaration,
// the runtime information member and the expression that builds the variant.

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "fnatlas/base/CppStringLiteral.h"
#include "fnatlas/base/Options.h"
#include "fnatlas/base/OutputStreams.h"
#include "fnatlas/base/ReportError.h"
#include "fnatlas/base/SourceFileNames.h"
#include "fnatlas/records/BuiltinInfo.h"
#include "fnatlas/records/BuiltinVariant.h"
#include "fnatlas/records/GeneratedTextCounters.h"
#include "fnatlas/records/JoinStrings.h"
#include "fnatlas/records/ReportNotExported.h"

namespace fnatlas {
namespace {

// Besides tagging errors, this is the text that writeArgumentTypeChecks looks for when it rewrites
// a message for elementwise functions.
constexpr const char* kBuiltinTag = "qvBuiltinFunction";
// The largest 64-bit value, so it cannot collide with the one-based argument positions used in the
// checks.
constexpr std::uint64_t kReturnTypePosition = 18446744073709551615ULL;
// The distance after which a break is looked for, not an upper limit: a piece runs on to the next
// blank.
constexpr std::size_t kLiteralWidth = 71;

// The reference points into the variant, so it is valid only while the variant lives and keeps its
// name.
const std::string& requireImplementation(const BuiltinVariant& variant) {
  if (!variant.fcnimpl) {
    reportError(INTERNAL_ERROR, kBuiltinTag, "Function implementation name not found.", variant.location);
  }
  return *variant.fcnimpl;
}

// An absent list stands for the default four-argument signature, while an engaged but empty list
// means a function without parameters.
std::vector<std::string> argumentTypes(const BuiltinVariant& variant) {
  if (variant.args) {
    return *variant.args;
  }
  return {"int", "kqArray**", "int", "kqArray**"};
}

// Keeps the arguments the caller really passes. Flags are keyed by zero-based position, so types
// {A, B, C} with a flag at 1 give {A, C}.
std::vector<std::string> plainArgumentTypes(const BuiltinVariant& variant) {
  std::vector<std::string> plain;
  const std::vector<std::string> all = argumentTypes(variant);
  for (std::size_t position = 0; position < all.size(); ++position) {
    if (!variant.flags.contains(position)) {
      plain.push_back(all[position]);
    }
  }
  return plain;
}

// An unknown value counts as throwing, so noexcept(true) is written only when the flag was
// explicitly set to false.
bool mayThrow(const BuiltinVariant& variant) { return variant.mayThrowErrors.value_or(true); }

std::string noexceptValue(const BuiltinVariant& variant) { return mayThrow(variant) ? "false" : "true"; }

// Unknown counts as YES, the cautious answer for calls, warnings and side effects alike.
std::string yesNo(const std::optional<bool>& flag) { return flag.value_or(true) ? "YES" : "NO"; }

// Used as a static_cast target, which also picks one function out of an overload set. The noexcept
// part matters because it belongs to the function type since C++17.
std::string pointerType(const BuiltinVariant& variant) {
  return variant.getReturnType() + "(*)(" + joinStrings(plainArgumentTypes(variant), ", ") + ") noexcept(" +
         noexceptValue(variant) + ")";
}

// Shows the signature without flag arguments, unlike the one in writeFuncRuntimeInfo.
std::string signatureText(const BuiltinVariant& variant) {
  return variant.getReturnType() + " " + requireImplementation(variant) + "(" +
         joinStrings(plainArgumentTypes(variant), ", ") + ") noexcept(" + noexceptValue(variant) + ")";
}

/// The location with its file name made relative to QV_ANCHOR when that is a prefix of it.
qv_libtooling::SourceLocation relativeToAnchor(qv_libtooling::SourceLocation location) {
  const char* anchor = std::getenv("QV_ANCHOR");
  if (anchor != nullptr && location.file.starts_with(anchor)) {
    std::string rest = location.file.substr(std::string_view(anchor).size());
    // The separator left after cutting the prefix would make the path look absolute: with anchor
    // "/src", the file "/src/lib/a.cpp" first becomes "/lib/a.cpp", then "lib/a.cpp". If nothing
    // but separators remains, the name becomes empty.
    rest.erase(0, rest.find_first_not_of("/\\"));
    location.file = rest;
  }
  return location;
}

/// The body of a string literal holding `message`, broken at blanks into adjacent literals of about 71 characters.
std::string messageLiteralBody(std::string message) {
  // Done before escaping, so Windows paths come out with forward slashes instead of doubled
  // backslashes.
  for (char& c : message) {
    if (c == '\\') {
      c = '/';
    }
  }
  std::string body = escapeCppStringLiteral(message);
  // The compiler joins adjacent literals, so the breaks do not alter the message. The five
  // inserted characters go in front of the blank, which then opens the next piece. With a blank at
  // 75, it moves to 80 and the search resumes at 146. The caller supplies the outermost quotes.
  for (std::size_t position = kLiteralWidth; position < body.size();) {
    const std::size_t blank = body.find(' ', position);
    if (blank == std::string::npos) {
      break;
    }
    body.insert(blank, "\"\n  \"");
    position = blank + kLiteralWidth;
  }
  return body;
}

/// Writes the compile-time checks of one argument or return type, once per type, position, tolerance and
/// elementwise setting in the process.
void writeArgumentTypeChecks(std::ostream& out, const BuiltinVariant& variant, const std::string& type,
                             std::uint64_t position, const qv_libtooling::SourceLocation& location,
                             const std::string& tolerance) {
  const bool isReturnType = position == kReturnTypePosition;
  // The function name is not part of the key, so when several variants share a check, the message
  // names the one that came first.
  const std::string key =
      type + " # " + std::to_string(position) + " # " + tolerance + " # " + (variant.isElementWise ? "1" : "0");
  // insert() reports false for a key already present; the check then stands earlier in the
  // generated text and is not repeated.
  if (!generatedTextCounters().argumentCheckKeys.insert(key).second) {
    return;
  }
  // Positions in the message count from 1, as passed by writeDeclarations.
  const std::string text = (isReturnType ? std::string("The return type") : "Argument #" + std::to_string(position)) +
                           " of " + variant.fcnimpl.value_or("") + " has unsupported type: " + type;
  const std::string message =
      messageLiteralBody(formatErrorMessage(UNSUPPORTED_SIGNATURE_TYPE, kBuiltinTag, text, location));
  const std::string traits = "CalderWyn::builtin::types::TypeTraits<" + type + ">";
  // A return type has to be supported on the left-hand side and an argument on the right-hand
  // side, hence the two trait names.
  out << "///If the next line failed to compile, the type " << type << " is not a builtin supported type.\n"
      << "static_assert(" << traits << "::" << (isReturnType ? "isLhsSupported" : "isRhsSupported") << "&& !" << traits
      << "::isToolingOnly,\n\"" << message << "\");\n"
      << "/// If the next line failed to compile the type " << type << " requires @qvSignatureMatch not to be "
      << tolerance << "\n"
      << "static_assert(" << traits << "::isSupportedSignatureTolerance<" << tolerance << ">(),\n\"" << message
      << "\");\n";
  // With experimental features on, this assertion is left out so that experimental types compile.
  if (!isExperimentalEnabled()) {
    out << "/// If the next line failed to compile, the type " << type
        << " is still experimental and not supported for general use yet.\n"
        << "static_assert(!" << traits << "::isExperimental,\n\"" << message << "\");\n";
  }
  if (variant.isElementWise) {
    std::string elementWiseMessage = message;
    // Only the first occurrence of the tag is replaced; a message without it is used unchanged.
    if (const std::size_t at = elementWiseMessage.find(kBuiltinTag); at != std::string::npos) {
      elementWiseMessage.replace(at, std::string_view(kBuiltinTag).size(), "qvIsElementWise");
    }
    out << "/// If the next line failed to compile, the type " << type << " is not allowed in elementwise functions.\n"
        << "static_assert(CalderWyn::builtin::types::IsElementWiseAllowedType<\n"
        << "              " << traits << "::OzkType>,\n\"" << elementWiseMessage << "\");\n";
  }
}

// Writes the expression straight into the main source. The generated text refers to Self, so the
// surrounding generated code must have that name in scope.
void writeDefaultVariantExpression(std::ostream& out, const BuiltinVariant& variant) {
  const std::string indent = ",\n" + std::string(16, ' ');
  const std::string& implementation = requireImplementation(variant);
  out << "CalderWyn::builtin::fnatlas::getDefaultImplementationVariant<\n"
      << std::string(16, ' ')
      << joinStrings({"typename Self::MakeCapabilityChecks::type", "Self::needsReporting", noexceptValue(variant)},
                     indent)
      << "\n"
      << std::string(16, ' ') << ">(\n"
      << std::string(16, ' ')
      << joinStrings({"static_cast<" + pointerType(variant) + ">(" + implementation + ")",
                      "\"" + escapeCppStringLiteral(signatureText(variant)) + "\"", "Self::getKorvenName()",
                      "Self::getDominantTypeName()",
                      "CalderWyn::builtin::fnatlas::CallsIntoKorven::" + yesNo(variant.mayCallKORVEN),
                      "CalderWyn::builtin::fnatlas::HasWarnings::" + yesNo(variant.mayRaiseWarnings),
                      "CalderWyn::builtin::fnatlas::HasSideEffects::" + yesNo(variant.mayHaveSideEffects)},
                     indent)
      << "\n"
      << std::string(16, ' ') << ");\n";
}

/// The implementation, or a lambda that takes only the plain arguments and passes each flag as its default.
std::string callableText(const BuiltinVariant& variant) {
  const std::string& implementation = requireImplementation(variant);
  const std::vector<std::string> types = argumentTypes(variant);
  // Equal sizes mean that no flag falls inside the argument list, so the function can be passed
  // directly, without a lambda.
  if (plainArgumentTypes(variant).size() == types.size()) {
    return "static_cast<" + pointerType(variant) + ">(" + implementation + ")";
  }
  // Parameter names keep the original position and may skip numbers. For an implementation f
  // returning int, with types {int, T} and flag 1 set to "fast", the lambda takes "int arg0" and
  // returns f(std::forward<int>(arg0), "fast").
  std::vector<std::string> parameters;
  std::vector<std::string> callArguments;
  for (std::size_t position = 0; position < types.size(); ++position) {
    if (const auto flag = variant.flags.find(position); flag != variant.flags.end()) {
      callArguments.push_back("\"" + escapeCppStringLiteral(flag->second) + "\"");
    } else {
      const std::string name = "arg" + std::to_string(position);
      parameters.push_back(types[position] + " " + name);
      callArguments.push_back("std::forward<" + types[position] + ">(" + name + ")");
    }
  }
  const bool isVoid = variant.getReturnType() == "void";
  // The lambda captures nothing, so it converts to a function pointer. It repeats the noexcept
  // value of pointerType, since a lambda that may throw does not convert to a noexcept pointer.
  const std::string lambda = "[](" + joinStrings(parameters, ", ") + ") noexcept(" + noexceptValue(variant) + ") {\n" +
                             (isVoid ? "" : "return ") + implementation + "(" + joinStrings(callArguments, ", ") +
                             ");\n}";
  return "static_cast<" + pointerType(variant) + ">(" + lambda + ")";
}

// Pairs each zero-based flag position with its default text, in ascending order, for example {
// std::make_pair(1u,"fast") }.
std::string flagInitializerText(const BuiltinVariant& variant) {
  std::vector<std::string> entries;
  for (const auto& [position, defaultText] : variant.flags) {
    entries.push_back("std::make_pair(" + std::to_string(position) + "u,\"" + escapeCppStringLiteral(defaultText) +
                      "\")");
  }
  return "{ " + joinStrings(entries, ", ") + " }";
}

// The first two numbers form the file name; a position of 0 marks the variant that opens a new
// file.
struct VariantFilePlace {
  std::uint64_t plainArguments;
  std::uint64_t file;
  std::uint64_t position;
};

/// Where the next non-default variant with this many plain arguments goes: file number and place in the file.
VariantFilePlace nextVariantFilePlace(std::uint64_t plainArguments) {
  auto& counts = generatedTextCounters().variantsByPlainArgumentCount;
  // The first variant of a given argument count gets k = 0 from the new entry, and later ones
  // increment it. Calling this function uses up a place, so it must run once per variant.
  const auto [entry, isNew] = counts.try_emplace(plainArguments, 0);
  if (!isNew) {
    ++entry->second;
  }
  const std::uint64_t k = entry->second;
  // Handled apart because the division below would be by zero. Each file takes 2000 variants, so k
  // = 2000 opens file 1 at position 0.
  if (plainArguments == 0) {
    return {plainArguments, k / 2000, k % 2000};
  }
  // Here 500 / plainArguments would be 0 and the next division would fail, so each such variant
  // gets a file of its own.
  if (plainArguments > 500) {
    return {plainArguments, k, 0};
  }
  // Limits a file to about 500 plain arguments in total. With 3 arguments, 166 variants fit: k =
  // 165 is the last in file 0, and k = 166 starts file 1.
  const std::uint64_t perFile = 500 / plainArguments;
  return {plainArguments, k / perFile, k % perFile};
}

// Spreads one variant over three outputs: the definition goes to a MakeVariant source, the
// declaration to the header and the call to the main source.
void writeVariantFunction(OutputStreams& streams, const Options& options, const BuiltinVariant& variant,
                          const std::string& className) {
  // Called for its check alone, before a place is taken or a file is requested.
  requireImplementation(variant);
  const std::vector<std::string> plain = plainArgumentTypes(variant);
  const VariantFilePlace place = nextVariantFilePlace(plain.size());
  const std::string fileName = makeSourceFileName("MakeVariant", {place.plainArguments, place.file});
  std::ostream& out = streams.getSourceStream(
      options.outputDirectory.empty() ? std::string() : options.outputDirectory + "/" + fileName);
  // The makefile entry and the preamble are needed once per file. The brief lists the types of the
  // first variant only; later ones share the argument count but may have other types.
  if (place.position == 0) {
    streams.mkStream() << "FNATLAS_GENERATED_SRC += " << fileName << "\n";
    out << "/**\n @file " << fileName << "\n @brief Contains variants with input arguments: "
        << (plain.empty() ? std::string("(void)") : joinStrings(plain, ", ")) << "\n*/\n\n#include "
        << "\"microservice_impl.hpp\"\n\n";
  }
  // The counter is shared by the whole process, so function names stay distinct across builtins
  // and files.
  const std::string function = "makeVariant" + std::to_string(generatedTextCounters().variantFunctions++);
  streams.hppStream() << "BUILTIN_INTERFACE_HIDDEN\nstd::vector<BuiltinVariant> " << function << "();\n";
  // Only the call is written here, and it has to match the name just declared in the header.
  streams.cppStream() << function << "()\n";

  const std::string templateIndent = ",\n" + std::string(4, ' ');
  const std::string argumentIndent = ",\n" + std::string(11, ' ');
  // The extra source opens no namespace, so the definition is qualified with the implementation
  // namespace. The Self alias lets the text below use the same names as the default expression
  // does.
  out << "std::vector<CalderWyn::builtin::BuiltinVariant> " << options.implNamespace << "::" << function
      << "() {\n    using Self = " << className << ";\n    return CalderWyn::builtin::fnatlas::MakeVariant<\n"
      << std::string(8, ' ')
      << joinStrings({"CalderWyn::builtin::fnatlas::HasExceptions::" + std::string(mayThrow(variant) ? "YES" : "NO"),
                      "CalderWyn::builtin::fnatlas::HasWarnings::" + yesNo(variant.mayRaiseWarnings),
                      "Self::signatureTolerance", "typename Self::MakeCapabilityChecks::type",
                      "CalderWyn::builtin::fnatlas::CreateInlineC::YES",
                      "CalderWyn::builtin::BuiltinVariant::IsElementWise::" +
                          std::string(variant.isElementWise ? "YES" : "NO")},
                     templateIndent)
      << "\n"
      << std::string(8, ' ') << ">()(\n"
      << joinStrings(
             {callableText(variant), "CalderWyn::builtin::fnatlas::CallsIntoKorven::" + yesNo(variant.mayCallKORVEN),
              "CalderWyn::builtin::fnatlas::HasSideEffects::" + yesNo(variant.mayHaveSideEffects),
              "\"" + escapeCppStringLiteral(signatureText(variant)) + "\"", "Self::getKorvenName()",
              "Self::getDominantTypeName()", flagInitializerText(variant)},
             argumentIndent)
      << "\n"
      << std::string(11, ' ') << ");\n}\n\n";
}

}  // namespace

// The header must stand inside the implementation namespace on entry, and does so again on return.
// In between, the checks and the forward declaration are written at global scope.
void BuiltinVariant::writeDeclarations(OutputStreams& streams, const Options& options,
                                       const std::string& tolerance) const {
  std::ostream& out = streams.hppStream();
  out << "\n} /* namespace " << options.implNamespace << " */\n";
  if (!isLegacyBuiltin) {
    const qv_libtooling::SourceLocation checkLocation = relativeToAnchor(location);
    if (args) {
      // The loop counts from 1 for the messages, while flags and args are indexed from 0. Flag
      // arguments are skipped because the generated code passes them as string literals.
      for (std::size_t position = 1; position <= args->size(); ++position) {
        if (!flags.contains(position - 1)) {
          writeArgumentTypeChecks(out, *this, (*args)[position - 1], position, checkLocation, tolerance);
        }
      }
    }
    if (returnTypes && !returnTypes->empty()) {
      writeArgumentTypeChecks(out, *this, returnTypes->front(), kReturnTypePosition, checkLocation, tolerance);
    }
    out << "\n\n";
  }
  // An implementation found neither through a declaration nor through an included header cannot be
  // called from the generated sources, so it is reported.
  if (fwdDeclaration) {
    out << *fwdDeclaration << "\n";
  } else if (!hasImplementationHeader) {
    reportNotExported(fcnimpl.value_or(""), location, kBuiltinTag);
  }
  out << "\nnamespace " << options.implNamespace << " {\n";
}

void BuiltinVariant::writeFuncRuntimeInfo(OutputStreams& streams, const BuiltinInfo& builtin,
                                          const std::string& className, std::uint64_t index) const {
  const std::string& implementation = requireImplementation(*this);
  // Lists all parameters, flags included, so the information shows the implementation as it is
  // really declared. The fallback names the same four types as argumentTypes.
  const std::string parameters = args ? joinStrings(*args, ", ") : "int,kqArray**,int,kqArray**";
  const std::string cppImplementation =
      getReturnType() + " " + implementation + "(" + parameters + ") noexcept(" + noexceptValue(*this) + ")";
  // This declares a static member, so the header must stand inside the class body at this point.
  // The index keeps the members of one class apart.
  streams.hppStream() << "    static CalderWyn::builtin::fnatlas::FuncRuntimeInfo  getFuncRuntimeInfo_" << index
                      << "();\n\n";
  streams.cppStream() << "CalderWyn::builtin::fnatlas::FuncRuntimeInfo " << className << "::getFuncRuntimeInfo_"
                      << index << " (){\n    CalderWyn::builtin::fnatlas::FuncRuntimeInfo info;\n"
                      << "    info.cppImpl = \"" << escapeCppStringLiteral(cppImplementation) << "\";\n"
                      << "    info.korvenName = \"" << escapeCppStringLiteral(builtin.getName()) << "\";\n"
                      << "    return info;\n}\n";
}

void BuiltinVariant::writeVariantExpression(OutputStreams& streams, const Options& options,
                                            const BuiltinInfo& /*builtin*/, const std::string& /*toolboxLocation*/,
                                            const std::string& /*guid*/, const std::string& className,
                                            std::uint64_t /*index*/) const {
  requireImplementation(*this);
  // The default signature is built in place; other variants need a generated function of their
  // own.
  if (isLegacyBuiltin) {
    writeDefaultVariantExpression(streams.cppStream(), *this);
  } else {
    writeVariantFunction(streams, options, *this, className);
  }
}

}  // namespace fnatlas

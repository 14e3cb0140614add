/*
 * Holds the fixed table of tags and teaches Clang's comment parser to read them as block commands
 * with the right number of word arguments. Registration changes the command traits of one
 * ASTContext, so each context needs its own call, made before its comments are parsed. Lookup and
 * spelling suggestion read the same table and need no context. The retired name is kept outside
 * the table, so findDoxygenTag returns null for it and callers have to ask retiredDoxygenTag
 * separately.
 */
#include "fnatlas/base/DoxygenTagTable.h"

#include <algorithm>
#include <array>

#include <clang/AST/ASTContext.h>
#include <clang/AST/CommentCommandTraits.h>
#include <llvm/ADT/StringRef.h>

namespace fnatlas {
namespace {

using Alternatives = std::vector<std::vector<std::string>>;

// These lists must stay above kDoxygenTagTable: objects in one file are initialized in the order
// of their definitions, and the table copies the lists while it is built.
const Alternatives kNone{};
const Alternatives kBuiltin{{"qvBuiltinFunction"}};
// Two inner lists mean that either tag alone is enough; two names within one inner list would be
// required together.
const Alternatives kBuiltinOrIndexing{{"qvBuiltinFunction"}, {"qvOzkIndexingFunction"}};
const Alternatives kDispatcherExtension{{"qvDispatcherExtension"}};
const Alternatives kModuleInitialize{{"qvModuleInitialize"}};

// Names must be unique, since lookup stops at the first match. Position matters too: of two
// equally near names, suggestDoxygenTag picks the earlier one. As an example of a row, qvTParam
// takes two words, requires qvBuiltinFunction and may stand on every implementation.
const std::vector<DoxygenTagInfo> kDoxygenTagTable{
    {"qvBuiltinFunction", 1, kNone, 3},
    {"qvClassName", 1, kNone, 0},
    {"qvCapability", 1, kBuiltin, 1},
    {"qvDispatcherExtension", 1, kNone, 0},
    {"qvDispatcherExtensionPrecedence", 1, kDispatcherExtension, 0},
    {"qvDispatcherExtensionCanBeMethod", 1, kDispatcherExtension, 0},
    {"qvDispatcherLoadModulePostInitRc", 1, kModuleInitialize, 0},
    {"qvDocumented", 1, kBuiltin, 1},
    {"qvDoesNotCallKORVEN", 1, kBuiltinOrIndexing, 3},
    {"qvDoesNotRaiseWarnings", 1, kBuiltinOrIndexing, 3},
    {"qvDominantClass", 1, kBuiltin, 3},
    {"qvFCtrlState", 1, {{"qvFCtrlState"}}, 0},
    {"qvIsElementWise", 1, kBuiltin, 3},
    {"qvOzkIndexingFunction", 2, kNone, 0},
    {"qvModuleInitialize", 1, kNone, 0},
    {"qvModuleTerminate", 0, kNone, 0},
    {"qvMultiQVZLibrary", 1, kModuleInitialize, 0},
    {"qvMultiQVZSuitable", 1, kBuiltin, 1},
    {"qvNargin", 1, kBuiltin, 1},
    {"qvNargout", 1, kBuiltin, 1},
    {"qvSignatureMatch", 1, kBuiltin, 1},
    {"qvToolboxLocation", 1, kBuiltin, 1},
    {"qvTParam", 2, kBuiltin, 3},
    {"qvPackageName", 1, kModuleInitialize, 0},
    {"qvFeatureControl", 1, kBuiltin, 1},
    {"qvVisibilityInPackage", 1, kBuiltin, 1},
};

// Needs its own message because the spelling search cannot lead to the new name: qvBuiltinFunction
// is 8 insertions away, while a 9-letter word accepts only distances below 4.
constexpr std::string_view kRetiredTag = "qvBuiltin";
constexpr std::string_view kRetiredTagMessage = "qvBuiltin is no longer supported, use qvBuiltinFunction instead";

// The array size must equal the number of names: one name too many does not compile, and one too
// few leaves an empty name at the end that would be registered as a command.
constexpr std::array<std::string_view, 149> kStandardDoxygenCommands{
    "addindex",
    "addtogroup",
    "anchor",
    "author",
    "authors",
    "brief",
    "bug",
    "callergraph",
    "callgraph",
    "category",
    "cite",
    "class",
    "copybrief",
    "copydetails",
    "copydoc",
    "copyright",
    "date",
    "def",
    "defgroup",
    "deprecated",
    "details",
    "diafile",
    "dir",
    "dontinclude",
    "dotfile",
    "else",
    "elseif",
    "enum",
    "example",
    "exception",
    "extends",
    "file",
    "fn",
    "headerfile",
    "hidecallergraph",
    "hidecallgraph",
    "hideinitializer",
    "htmlinclude",
    "idlexcept",
    "ifnot",
    "image",
    "implements",
    "include",
    "includedoc",
    "includelineno",
    "ingroup",
    "interface",
    "internal",
    "invariant",
    "latexinclude",
    "line",
    "mainpage",
    "memberof",
    "mscfile",
    "name",
    "namespace",
    "nosubgrouping",
    "note",
    "overload",
    "package",
    "page",
    "par",
    "paragraph",
    "param",
    "post",
    "pre",
    "private",
    "privatesection",
    "property",
    "protected",
    "protectedsection",
    "protocol",
    "public",
    "publicsection",
    "pure",
    "ref",
    "refitem",
    "related",
    "relatedalso",
    "relates",
    "relatesalso",
    "remark",
    "remarks",
    "result",
    "return",
    "returns",
    "retval",
    "sa",
    "section",
    "see",
    "short",
    "showinitializer",
    "since",
    "skip",
    "skipline",
    "snippet",
    "snippetdoc",
    "snippetlineno",
    "static",
    "struct",
    "subpage",
    "subsection",
    "tableofcontents",
    "test",
    "throw",
    "throws",
    "todo",
    "tparam",
    "typedef",
    "union",
    "until",
    "var",
    "verbinclude",
    "version",
    "vhdlflow",
    "warning",
    "weakgroup",
    "xrefitem",
    "code",
    "endcode",
    "cond",
    "endcond",
    "docbookonly",
    "enddocbookonly",
    "dot",
    "enddot",
    "htmlonly",
    "endhtmlonly",
    "if",
    "endif",
    "endinternal",
    "latexonly",
    "endlatexonly",
    "link",
    "endlink",
    "manonly",
    "endmanonly",
    "msc",
    "endmsc",
    "parblock",
    "endparblock",
    "rtfonly",
    "endrtfonly",
    "secreflist",
    "endsecreflist",
    "startuml",
    "enduml",
    "xmlonly",
    "endxmlonly",
};

// Looks for an existing record first, whether built into Clang or registered earlier, so that
// repeated registration does not add a second record for the same name.
const clang::comments::CommandInfo* findOrRegisterBlockCommand(clang::comments::CommandTraits& traits,
                                                               std::string_view name) {
  const llvm::StringRef ref(name.data(), name.size());
  if (const clang::comments::CommandInfo* info = traits.getCommandInfoOrNULL(ref)) {
    return info;
  }
  return traits.registerBlockCommand(ref);
}

}  // namespace

// The span views the table itself, which stays unchanged until the process ends. The table is
// filled during static initialization, so initializers in other source files must not depend on
// it.
std::span<const DoxygenTagInfo> doxygenTagTable() { return kDoxygenTagTable; }

const DoxygenTagInfo* findDoxygenTag(std::string_view name) {
  // The result points into the table, so callers may keep it but do not own it.
  const auto it = std::find_if(kDoxygenTagTable.begin(), kDoxygenTagTable.end(),
                               [name](const DoxygenTagInfo& info) { return info.name == name; });
  return it == kDoxygenTagTable.end() ? nullptr : &*it;
}

std::optional<std::string_view> retiredDoxygenTag(std::string_view name) {
  if (name == kRetiredTag) {
    return kRetiredTagMessage;
  }
  return std::nullopt;
}

void registerDoxygenTags(clang::ASTContext& context) {
  clang::comments::CommandTraits& traits = context.getCommentCommandTraits();
  for (const DoxygenTagInfo& tag : kDoxygenTagTable) {
    const clang::comments::CommandInfo* info = findOrRegisterBlockCommand(traits, tag.name);
    // Clang hands out its command records as const; the argument count is the one field tags must change.
    auto* mutableInfo = const_cast<clang::comments::CommandInfo*>(info);
    // A newly registered block command starts with zero arguments: qvModuleTerminate is left
    // alone, while qvNargin is raised from 0 to 1.
    if (static_cast<int>(mutableInfo->NumArgs) != tag.argumentCount) {
      mutableInfo->NumArgs = static_cast<unsigned>(tag.argumentCount);
    }
  }
  registerStandardDoxygenCommands(traits);
}

void registerStandardDoxygenCommands(clang::comments::CommandTraits& traits) {
  for (std::string_view name : kStandardDoxygenCommands) {
    // The returned record is ignored because, unlike the tags, these commands keep whatever
    // argument count their record has.
    findOrRegisterBlockCommand(traits, name);
  }
}

std::string suggestDoxygenTag(std::string_view misspelt) {
  // Half the length, but at least 3, is an exclusive limit: a 20-character word accepts up to 9
  // edits, a 4-character word up to 2.
  const unsigned threshold = std::max<unsigned>(static_cast<unsigned>(misspelt.size() / 2), 3);
  unsigned bestDistance = threshold;
  std::string suggestion;
  const llvm::StringRef written(misspelt.data(), misspelt.size());
  for (const DoxygenTagInfo& tag : kDoxygenTagTable) {
    // The best distance so far bounds the search, so a farther tag is given up early and comes
    // back as a value above the bound. After an exact match the bound is 0, which LLVM treats as
    // unlimited, but no unsigned distance is below 0, so the match stands.
    const unsigned distance = written.edit_distance(tag.name, /*AllowReplacements=*/true, bestDistance);
    // For "qvNargn" the limit is 3; qvNargin is one insertion away and becomes the suggestion, and
    // later tags would need distance 0 to replace it.
    if (distance < bestDistance) {
      bestDistance = distance;
      suggestion = tag.name;
    }
  }
  return suggestion;
}

}  // namespace fnatlas

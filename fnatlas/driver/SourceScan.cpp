/*
 * Runs Clang over one source file and turns the outcome into records, message text and a status.
 * scanSourceFile looks up the compile commands and returns early when there are none or a
 * directory is unusable; otherwise it chains argument adjusters onto a ClangTool and either
 * preprocesses or scans. For a scan, runScan fills a ScanActionFactory with set-up steps and
 * matchers before the tool starts, because each translation unit's action gets its steps and
 * matchers from that factory. The hooks and match callbacks write into one Records object, which
 * is moved into the result only after the run.
 */
#include "fnatlas/driver/SourceScan.h"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include <clang/ASTMatchers/ASTMatchers.h>
#include <llvm/ADT/StringSet.h>

#include <clang/Basic/DiagnosticOptions.h>
#include <clang/Frontend/CompilerInstance.h>
#include <clang/Tooling/Tooling.h>

#include "fnatlas/base/DoxygenTagTable.h"
#include "fnatlas/driver/ClangArguments.h"
#include "fnatlas/driver/CompilerPath.h"
#include "fnatlas/driver/DependencyHook.h"
#include "fnatlas/driver/FixItConsumer.h"
#include "fnatlas/driver/PreprocessOnly.h"
#include "fnatlas/driver/ScanAction.h"
#include "fnatlas/driver/TaggedFunctionDispatch.h"
#include "fnatlas/tags/BuiltinFunctionMatchCallback.h"
#include "fnatlas/tags/ClassMatchCallbacks.h"
#include "fnatlas/tags/DoxygenTagMatchers.h"
#include "fnatlas/tags/ModuleMatchCallbacks.h"
#include "fnatlas/tags/OzkIndexingFunctionMatchCallback.h"
#include "fnatlas/tags/RegistrationMacroPPCallbacks.h"
#include "fnatlas/tags/RequiredTagsMatchCallback.h"
#include "fnatlas/tags/TypeAliasCallbacks.h"
#include "fnatlas/tags/TypoMatchCallback.h"
#include "support/EscapeControlCharacters.h"

namespace fnatlas {
namespace {

// Puts each argument in quotes with a space before it, so {"clang++", "-c"} becomes a line reading
// "clang++" "-c" under the heading. The blank line at the end separates the dump from the
// diagnostics that scanSourceFile appends.
std::string argumentDump(const std::vector<std::string>& arguments) {
  std::string dump = "Clang command line arguments used by fnatlas:\n";
  for (const std::string& argument : arguments) {
    dump += " \"" + argument + "\"";
  }
  return dump + "\n\n";
}

namespace matchers = clang::ast_matchers;

// Matches a declaration whose identifier is the last component of one of the qualified names; a cheap first step
// before hasAnyName, which builds the qualified name of every declaration it sees.
class LastNameComponentMatcher : public matchers::internal::MatcherInterface<clang::NamedDecl> {
 public:
  // Stores what follows the last "::": "boost::intrusive_ptr" is kept as "intrusive_ptr", while
  // "int" has no separator and is kept whole. The set copies its keys, so the names need not
  // outlive the constructor.
  explicit LastNameComponentMatcher(llvm::ArrayRef<llvm::StringRef> qualifiedNames) {
    for (const llvm::StringRef name : qualifiedNames) {
      const std::size_t separator = name.rfind("::");
      lastComponents_.insert(separator == llvm::StringRef::npos ? name : name.substr(separator + 2));
    }
  }

  bool matches(const clang::NamedDecl& declaration, matchers::internal::ASTMatchFinder*,
               matchers::internal::BoundNodesTreeBuilder*) const override {
    // Operators, constructors and other declarations with special names have no identifier, and
    // the null test must come before getName. A hit here is only a candidate: an intrusive_ptr in
    // another namespace passes too and is turned down by hasAnyName.
    const clang::IdentifierInfo* identifier = declaration.getIdentifier();
    return identifier != nullptr && lastComponents_.contains(identifier->getName());
  }

 private:
  llvm::StringSet<> lastComponents_;
};

// allOf tries its matchers in the order given and stops at the first that fails, so the cheap one
// has to stay in front. makeMatcher takes ownership of the object made with new.
matchers::internal::Matcher<clang::NamedDecl> hasQualifiedNameIn(llvm::ArrayRef<llvm::StringRef> names) {
  return matchers::allOf(matchers::internal::makeMatcher(new LastNameComponentMatcher(names)),
                         matchers::hasAnyName(names));
}

// The typo check ignores system headers; matching them would only dispatch to it for nothing.
class CheckedForTyposMatcher : public matchers::internal::MatcherInterface<clang::NamedDecl> {
 public:
  bool matches(const clang::NamedDecl& declaration, matchers::internal::ASTMatchFinder*,
               matchers::internal::BoundNodesTreeBuilder*) const override {
    return isCheckedForTypos(declaration);
  }
};

matchers::internal::Matcher<clang::NamedDecl> checkedForTypos() {
  return matchers::internal::makeMatcher(new CheckedForTyposMatcher());
}

/// The tag names of the table: all of them, those only the default implementation may carry, those that
/// require other tags.
struct TagNameSets {
  std::set<std::string> all;
  std::unordered_set<std::string> defaultOnly;
  std::vector<std::string> withParents;
};

// Sorts the table's names in one pass. A tag can land in several sets: one with placement 1 and
// parent alternatives goes into all three. withParents keeps the table's order and is a vector
// because it serves as the tag list of a dispatch entry.
TagNameSets collectTagNameSets() {
  TagNameSets sets;
  for (const DoxygenTagInfo& tag : doxygenTagTable()) {
    sets.all.insert(tag.name);
    if (tag.placement == 1) {
      sets.defaultOnly.insert(tag.name);
    }
    if (!tag.parentAlternatives.empty()) {
      sets.withParents.push_back(tag.name);
    }
  }
  return sets;
}

/// The match callbacks of one scan; they write into the scan's records and live until the scan ends.
class ScanMatchCallbacks {
 public:
  // The two dispatches store the addresses of callbacks that are members of this same object.
  // Copying or moving the object would leave the copy's dispatches pointing at the old one's
  // callbacks, so it has to stay where it was built.
  ScanMatchCallbacks(Records& records, const Options& options, const TagNameSets& names)
      : builtinFunction_(records, options, names.defaultOnly),
        moduleInitialize_(records),
        moduleTerminate_(records),
        dispatcherExtension_(records),
        class_(records, options),
        className_(records, options),
        typos_(names.all),
        requiredTags_(doxygenTagTable()),
        indexingFunction_(records, options),
        functionTagsBeforeTypos_({{{"qvBuiltin", "qvBuiltinFunction"}, &builtinFunction_},
                                  {{"qvModuleInitialize"}, &moduleInitialize_},
                                  {{"qvModuleTerminate"}, &moduleTerminate_},
                                  {{"qvDispatcherExtension"}, &dispatcherExtension_}}),
        functionTagsAfterTypos_(
            {{names.withParents, &requiredTags_}, {{"qvOzkIndexingFunction"}, &indexingFunction_}}) {}

  /// Hands the compiler of the translation unit about to be scanned to the callbacks that need it.
  void useCompiler(clang::CompilerInstance& compiler) { className_.useCompiler(compiler); }

  /// Adds every matcher with its callback, in the order in which the callbacks of one node run. Runs of function-tag
  /// matchers are each one dispatch (see TaggedFunctionDispatch), whose entries are listed in the constructor.
  void addMatchers(matchers::MatchFinder& finder) {
    // The type names the checks compare as text; their aliases are recorded for typeNamesMatch.
    const llvm::StringRef specialTypeNameList[] = {"boost::intrusive_ptr",
                                                   "CalderWyn::builtin::FlagInput",
                                                   "CalderWyn::ozk::OzkObject",
                                                   "int",
                                                   "fl::uchar",
                                                   "Klm_file",
                                                   "Kdispatcher",
                                                   "matrix::unique_kqarray_ptr",
                                                   "kqArray"};
    // Built once and used for both typedefs and tag declarations, so the two alias callbacks look
    // for the same list of names.
    const auto specialTypeNames = hasQualifiedNameIn(specialTypeNameList);
    // The function tags are split into two dispatches so that the typo check keeps its place
    // between them. For a checked function that carries both qvBuiltin and qvOzkIndexingFunction,
    // builtinFunction_ runs first, then typos_, then indexingFunction_. Moving an entry to the
    // other dispatch changes that order.
    const std::pair<matchers::DeclarationMatcher, matchers::MatchFinder::MatchCallback*> table[] = {
        {matchers::typedefNameDecl(specialTypeNames).bind("type"), &aliasType_},
        {matchers::tagDecl(specialTypeNames).bind("decl"), &aliasDecl_},
        {functionTagsBeforeTypos_.matcher(), &functionTagsBeforeTypos_},
        {matchers::cxxRecordDecl(hasDoxygenTag("qvClassName")).bind("class"), &class_},
        {matchers::typeAliasDecl(hasDoxygenTag("qvClassName")).bind("class"), &className_},
        {matchers::namedDecl(checkedForTypos()).bind("typos"), &typos_},
        {matchers::translationUnitDecl().bind("translationUnit"), &typos_},
        {functionTagsAfterTypos_.matcher(), &functionTagsAfterTypos_},
    };
    // The finder copies the matcher but keeps only the callback's address. The table may therefore
    // go when this method returns, while this object has to live until the last translation unit
    // has been matched.
    for (const auto& [matcher, callback] : table) {
      finder.addMatcher(matcher, callback);
    }
  }

 private:
  AliasTypeMatchCallback aliasType_;
  AliasDeclMatchCallback aliasDecl_;
  BuiltinFunctionMatchCallback builtinFunction_;
  ModuleInitializeMatchCallback moduleInitialize_;
  ModuleTerminateMatchCallback moduleTerminate_;
  DispatcherExtensionMatchCallback dispatcherExtension_;
  ClassMatchCallback class_;
  ClassNameMatchCallback className_;
  TypoMatchCallback typos_;
  RequiredTagsMatchCallback requiredTags_;
  OzkIndexingFunctionMatchCallback indexingFunction_;
  TaggedFunctionDispatch functionTagsBeforeTypos_;
  TaggedFunctionDispatch functionTagsAfterTypos_;
};

// One filled list or module setting is enough: a file that has nothing but a module initializer
// still counts. The answer means something only after the tool has run, since the records are
// filled during the run.
bool foundBuiltins(const Records& records) {
  const BuiltinModuleData& module = records.moduleData;
  return !records.builtinInfos.empty() || !records.namespaceFunctions.empty() || !records.classRegistrations.empty() ||
         !records.dynamicNamespaces.empty() || !module.extensions.empty() || module.initialize || module.terminate ||
         module.callRcFile || module.multiQVZLibrary;
}

// Sets up and times one scan. The factory's steps hold references to the records, the options and
// the callbacks, all of which stay alive until tool.run returns. Steps run in the order they are
// added, once for each compile command.
std::int32_t runScan(clang::tooling::ClangTool& tool, const Options& options, const std::string& lookupName,
                     std::size_t translationUnits, AstDisposal disposal, Records& records) {
  ScanActionFactory factory(options.fixLevel, disposal, translationUnits);
  // Both preprocessor hooks are installed from set-up steps because these run before parsing
  // starts; a hook added later would miss the macros and includes already passed.
  factory.addStep([&records, &options](clang::CompilerInstance& instance) {
    installRegistrationMacroHooks(instance.getPreprocessor(), records, options);
  });
  factory.addStep(
      [&options](clang::CompilerInstance& instance) { installDependencyHook(instance.getPreprocessor(), options); });
  factory.addContextStep(registerDoxygenTags);
  factory.addContextStep(restrictWarningsToUnknownCommands);
  // Declared before the callbacks, whose constructor takes it by reference, so it is destroyed
  // after them.
  const TagNameSets names = collectTagNameSets();
  ScanMatchCallbacks callbacks(records, options, names);
  // Each compile command gets a compiler instance of its own, so the callbacks need the new one
  // every time. With two commands this step runs twice; without it, the second scan would work
  // with the instance of the first.
  factory.addStep([&callbacks](clang::CompilerInstance& instance) { callbacks.useCompiler(instance); });
  // Has to come before tool.run, because each action takes a copy of the finder when it is
  // created.
  callbacks.addMatchers(factory.matchFinder());

  const auto start = std::chrono::steady_clock::now();
  const std::int32_t status = tool.run(&factory);
  const auto elapsed = std::chrono::steady_clock::now() - start;

  // Integer division drops the fraction: 2,999,999 nanoseconds count as 2 milliseconds. The time
  // covers all compile commands of the file, parsing included.
  const auto milliseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count() / 1'000'000;
  // try_emplace leaves an entry already stored under this name as it is. The time and the file
  // name are recorded whatever the status, so a failed scan appears in both.
  records.performanceData.try_emplace(lookupName, PerformanceData{milliseconds, foundBuiltins(records)});
  records.parsedFiles.insert(lookupName);
  return status;
}

// The message for the first command whose directory is not a folder from where fnatlas runs (Clang Tooling would
// abort the process changing into it); empty when every directory is one.
std::string directoryProblem(const std::vector<clang::tooling::CompileCommand>& commands, const Options& options,
                             const std::string& absoluteName) {
  // The first unusable directory ends the search. The error_code overload makes is_directory
  // return false for a missing or unreadable path instead of throwing, so those cases get the same
  // message as a path that is a plain file.
  for (const clang::tooling::CompileCommand& command : commands) {
    std::error_code error;
    if (!std::filesystem::is_directory(command.Directory, error)) {
      return "Error: " + support::escapeControlCharacters(options.compilationDatabase) + ": the compile command of \"" +
             support::escapeControlCharacters(absoluteName) + "\" names the directory \"" +
             support::escapeControlCharacters(command.Directory) +
             "\", which is not a folder (a relative one is taken from the folder fnatlas runs in)";
    }
  }
  return {};
}

}  // namespace

ScanResult scanSourceFile(const clang::tooling::CompilationDatabase& database, const Options& options,
                          const std::string& sourceFile, AstDisposal disposal) {
  ScanResult result;
  // The name looked up may differ from the file scanned. If the options name a.cpp and sourceFile
  // is b.cpp, the commands of a.cpp are used and the absolute path of b.cpp goes to
  // adjustClangArguments as the substitute; when both names are equal, the substitute stays empty.
  const std::string& lookupName = options.nameInCompileCommands.empty() ? sourceFile : options.nameInCompileCommands;
  const std::string absoluteName = clang::tooling::getAbsolutePath(lookupName);
  const std::vector<clang::tooling::CompileCommand> commands = database.getCompileCommands(absoluteName);
  if (commands.empty()) {
    result.messageText = "Error: " + options.compilationDatabase + " does not contain: \"" + absoluteName + "\"";
    result.status = 2;
    return result;
  }
  if (std::string problem = directoryProblem(commands, options, absoluteName); !problem.empty()) {
    result.messageText = std::move(problem);
    result.status = 1;
    return result;
  }

  clang::tooling::ClangTool tool(database, {lookupName});
  // Named from where fnatlas runs: Clang reads it in the compile command's directory.
  const std::string substituteSource =
      sourceFile != lookupName ? clang::tooling::getAbsolutePath(sourceFile) : std::string();
  // Adjusters run in the order they are appended, each on the output of the one before. Their
  // order here therefore decides what the recording further down sees.
  tool.appendArgumentsAdjuster(
      [&options, substituteSource](const clang::tooling::CommandLineArguments& arguments, llvm::StringRef file) {
        return adjustClangArguments(arguments, substituteSource, options, file.str());
      });
  // The clang resource directory of this build: LibTooling would look for it next to the fnatlas binary.
  tool.appendArgumentsAdjuster(clang::tooling::getInsertArgumentAdjuster(
      "-resource-dir=" FNATLAS_CLANG_RESOURCE_DIR, clang::tooling::ArgumentInsertPosition::BEGIN));
  // Overwritten for every compile command, so after a run over several commands it holds the
  // arguments of the last one. The adjuster that fills it passes the arguments on unchanged.
  std::vector<std::string> recordedArguments;
  tool.appendArgumentsAdjuster(
      [&recordedArguments](const clang::tooling::CommandLineArguments& arguments, llvm::StringRef) {
        recordedArguments = arguments;
        return arguments;
      });
  // After the recording: the argument dump shows the compiler as the database names it.
  tool.appendArgumentsAdjuster(makeCompilerPathAdjuster());

  Records records;
  // The counted pointer keeps the diagnostic options alive for the whole run, as the consumer is
  // handed only the raw pointer.
  auto diagnosticOptions = llvm::makeIntrusiveRefCnt<clang::DiagnosticOptions>();
  FixItConsumer consumer(diagnosticOptions.get(), !options.ignoreErrors, records, options.fixLevel,
                         commands.size() == 1);
  // The tool does not take ownership, so the consumer has to outlive the run; its text is also
  // read afterwards.
  tool.setDiagnosticConsumer(&consumer);

  if (options.mode == PreprocessorMode::PreprocessOnly) {
    std::cout << "/* fnatlas preprocessed output */\n\n";
    // The temporary factory lives until the end of this statement and so covers the whole run. No
    // matchers are set up in this mode, and the entries runScan makes for timing and parsed files
    // are not made.
    result.status = tool.run(makePreprocessActionFactory(options).get());
  } else {
    // The tool runs every command the database has for the file. Their number lets the factory
    // recognise the last one: with two commands, the second to start is the one that
    // AstDisposal::LeaveLastToProcessExit applies to.
    result.status = runScan(tool, options, lookupName, commands.size(), disposal, records);
  }

  result.messageText = consumer.messageText();
  if (result.status != 0) {
    result.messageText = argumentDump(recordedArguments) + result.messageText;
  }
  // Moved out last, after the run and after the message text has been taken.
  result.records = std::move(records);
  return result;
}

}  // namespace fnatlas

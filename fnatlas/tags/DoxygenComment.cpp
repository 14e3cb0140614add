/*
 * Turns Clang's comment tree into entries filed under their command names, with the free
 * description filed under an empty name. parseDoxygenComment has collectDoxygenTags walk the tree
 * through TagCollector, which fills the entries and, in a separate list, the inline commands it
 * does not recognize. Any such command ends the run with one report covering them all. Otherwise
 * the quoted arguments, which Clang has split, are joined and then stripped of their quotes, in
 * that order.
 */
#include "fnatlas/tags/DoxygenComment.h"

#include <cctype>
#include <set>
#include <sstream>
#include <string_view>
#include <utility>

#include <clang/AST/Comment.h>
#include <clang/AST/CommentCommandTraits.h>
#include <clang/Basic/SourceManager.h>

#include "fnatlas/base/DoxygenTagTable.h"
#include "fnatlas/base/ReportError.h"
#include "fnatlas/base/TrimWhitespace.h"
#include "fnatlas/types/ForwardDeclaration.h"

namespace fnatlas {
namespace {

namespace cc = clang::comments;

// Inline commands of ordinary doxygen markup, never reported as unknown.
const std::set<std::string_view> kPassedOverInlineCommands{
    "a",        "arg",       "attention",  "b",           "c",        "docbookinclude",
    "e",        "em",        "emoji",      "endverbatim", "f$",       "f[",
    "f]",       "f{",        "f}",         "file",        "fn",       "hiderefby",
    "hiderefs", "idlexcept", "if",         "include",     "li",       "maninclude",
    "msc",      "n",         "p",          "post",        "pre",      "ref",
    "result",   "returns",   "rtfinclude", "showrefby",   "showrefs", "subsubsection",
    "throws",   "verbatim",  "xmlinclude", "$",           "@",        "\"",
    "\"\"",     "&",         "~",          "<",           "=",        ">",
    "#",        "%",         ".",          "::",          "|",        "--",
    "---",
};

// Command yields the text that belongs to a block command; Description skips block commands with
// their paragraphs, so that only the free text remains. Verbatim text is returned in both modes.
enum class TextMode { Command, Description };

std::string nodeText(const cc::Comment* node, TextMode mode);

std::string childrenText(const cc::Comment* node, TextMode mode) {
  std::string text;
  for (auto child = node->child_begin(); child != node->child_end(); ++child) {
    text += nodeText(*child, mode);
  }
  return text;
}

std::string nodeText(const cc::Comment* node, TextMode mode) {
  switch (node->getCommentKind()) {
    case cc::CommentKind::BlockCommandComment:
    case cc::CommentKind::ParamCommandComment:
    case cc::CommentKind::TParamCommandComment: {
      const auto* command = static_cast<const cc::BlockCommandComment*>(node);
      if (mode == TextMode::Description || command->getParagraph() == nullptr) {
        return {};
      }
      // Only the paragraph is read, so a command's arguments do not show up in its text: for a
      // parameter command the parameter's name is missing here and is found in the entry's
      // arguments.
      return childrenText(command->getParagraph(), mode);
    }
    case cc::CommentKind::VerbatimBlockComment: {
      const auto* block = static_cast<const cc::VerbatimBlockComment*>(node);
      // Every line gets its own line break and one more goes in front, so the lines a and b become
      // "\na\nb\n" and do not run into the text before them.
      std::string text = "\n";
      for (unsigned line = 0; line < block->getNumLines(); ++line) {
        text += block->getText(line).str();
        text += '\n';
      }
      return text;
    }
    case cc::CommentKind::VerbatimLineComment:
      return static_cast<const cc::VerbatimLineComment*>(node)->getText().str();
    case cc::CommentKind::TextComment:
      return static_cast<const cc::TextComment*>(node)->getText().str();
    case cc::CommentKind::InlineCommandComment: {
      const auto* command = static_cast<const cc::InlineCommandComment*>(node);
      // The command's name is dropped and its argument kept, so "\c foo" reads as "foo" in the
      // surrounding sentence.
      std::string text;
      for (unsigned i = 0; i < command->getNumArgs(); ++i) {
        text += command->getArgText(i).str();
      }
      return text;
    }
    default:
      // Containers such as the full comment and its paragraphs have no text of their own and give
      // that of their children; a node without children gives an empty text.
      return childrenText(node, mode);
  }
}

qv_libtooling::SourceLocation locationOf(clang::SourceLocation location, const clang::SourceManager& sourceManager) {
  if (!location.isValid()) {
    return qv_libtooling::SourceLocation(qv_libtooling::SourceLocation::fixFilename(""), 0);
  }
  return qv_libtooling::SourceLocation(location, sourceManager);
}

const char* passDirectionWord(const cc::ParamCommandComment& command) {
  // A parameter without a written direction gets the same word as one marked [in], so later code
  // cannot tell the two apart.
  if (!command.isDirectionExplicit()) {
    return "[In]";
  }
  switch (command.getDirection()) {
    case cc::ParamCommandPassDirection::Out:
      return "[Out]";
    case cc::ParamCommandPassDirection::InOut:
      return "[InOut]";
    default:
      return "[In]";
  }
}

// Serves for one walk: take() moves the entries out. Unknown commands go straight into the
// caller's vector, which must outlive the collector.
class TagCollector {
 public:
  TagCollector(const clang::SourceManager& sourceManager, const cc::CommandTraits& traits,
               std::vector<DoxygenTagEntry>& unknown)
      : sourceManager_(sourceManager), traits_(traits), unknown_(unknown) {}

  // Visits the nodes depth first in document order; a node's entry comes before those of its children.
  void walk(const cc::Comment* node) {
    switch (node->getCommentKind()) {
      case cc::CommentKind::BlockCommandComment:
      case cc::CommentKind::TParamCommandComment:
      case cc::CommentKind::VerbatimBlockComment:
      case cc::CommentKind::VerbatimLineComment:
        // The verbatim and template-parameter nodes all derive from BlockCommandComment, so the
        // cast holds for each kind listed. Parameter commands have a case of their own only
        // because they carry a direction.
        addCommand(*static_cast<const cc::BlockCommandComment*>(node), nullptr);
        break;
      case cc::CommentKind::ParamCommandComment: {
        const auto* param = static_cast<const cc::ParamCommandComment*>(node);
        addCommand(*param, passDirectionWord(*param));
        break;
      }
      case cc::CommentKind::InlineCommandComment: {
        const auto* command = static_cast<const cc::InlineCommandComment*>(node);
        const std::string name = command->getCommandName(traits_).str();
        // Clang represents a command it does not know as an inline command, so a misspelled tag
        // turns up here rather than among the block commands.
        if (!kPassedOverInlineCommands.contains(name)) {
          unknown_.push_back(DoxygenTagEntry{name, {}, {}, locationOf(command->getBeginLoc(), sourceManager_)});
        }
        break;
      }
      default:
        break;
    }
    // The children of a block command are visited too, so an unknown command inside a tag's
    // paragraph is also found.
    for (auto child = node->child_begin(); child != node->child_end(); ++child) {
      walk(*child);
    }
  }

  ParsedDoxygenComment take() { return std::move(entries_); }

 private:
  void addCommand(const cc::BlockCommandComment& command, const char* direction) {
    DoxygenTagEntry entry;
    entry.name = command.getCommandName(traits_).str();
    for (unsigned i = 0; i < command.getNumArgs(); ++i) {
      entry.arguments.push_back(command.getArgText(i).str());
    }
    // The direction comes after Clang's own arguments: "\param[out] x" gives "x" and "[Out]". As
    // the last argument then starts with a bracket, joinQuotedLastArgument leaves parameter
    // entries alone.
    if (direction != nullptr) {
      entry.arguments.emplace_back(direction);
    }
    entry.text = trimWhitespace(nodeText(&command, TextMode::Command));
    entry.location = locationOf(command.getBeginLoc(), sourceManager_);
    entries_.emplace(entry.name, std::move(entry));
  }

  const clang::SourceManager& sourceManager_;
  const cc::CommandTraits& traits_;
  std::vector<DoxygenTagEntry>& unknown_;
  ParsedDoxygenComment entries_;
};

// Clang splits a quoted argument at white space; the rest of the phrase then begins the text.
void joinQuotedLastArgument(DoxygenTagEntry& entry) {
  if (entry.text.empty() || entry.arguments.empty()) {
    return;
  }
  std::string& last = entry.arguments.back();
  if (last.empty()) {
    return;
  }
  const char quote = last.front();
  // An argument that closes its own quote needs no joining. A lone quote character is its own
  // first and last character, so the size test keeps it from passing as closed.
  if ((quote != '"' && quote != '\'') || (last.size() > 1 && last.back() == quote)) {
    return;
  }
  // With the argument "my and the text class" rest of it, the joined string has its closing quote
  // at index 9. The argument becomes "my class" with both quotes, and the text becomes: rest of
  // it.
  const std::string joined = last + " " + entry.text;
  // The search starts at 1 to pass over the opening quote. Without a closing one the entry stays
  // exactly as Clang split it, since nothing has been written to it yet.
  const std::string::size_type closing = joined.find(quote, 1);
  if (closing == std::string::npos) {
    return;
  }
  last = joined.substr(0, closing + 1);
  std::string::size_type rest = closing + 1;
  while (rest < joined.size() && std::isspace(static_cast<unsigned char>(joined[rest])) != 0) {
    ++rest;
  }
  entry.text = joined.substr(rest);
}

// The list must not be empty: its first command supplies the tag name and location of the whole
// report, while the message goes through all of them.
[[noreturn]] void reportUnknownCommands(const std::vector<DoxygenTagEntry>& unknown) {
  std::ostringstream message;
  for (const DoxygenTagEntry& command : unknown) {
    message << command.name << " is not a valid builtin doxygen tag.\n"
            << "tag location: " << command.location << "\n";
    const std::string suggestion = suggestDoxygenTag(command.name);
    if (!suggestion.empty()) {
      message << "did you mean: " << suggestion << "?\n";
    }
    message << "\n";
  }
  message << "For a list of currently supported doxygen tags, please refer to the Builtins Resource Center: \n"
          << tagListUrl();
  reportError(UNRECOGNIZED_TAG, unknown.front().name, message.str(), unknown.front().location);
}

}  // namespace

const std::string& tagListUrl() {
  static const std::string url = "https://www.calderwyn.com/help/korven/builtins/doxygen-tags.html";
  return url;
}

ParsedDoxygenComment collectDoxygenTags(const cc::FullComment* comment, const clang::SourceManager& sourceManager,
                                        const cc::CommandTraits& traits, std::vector<DoxygenTagEntry>& unknown) {
  if (comment == nullptr) {
    return {};
  }
  TagCollector collector(sourceManager, traits, unknown);
  collector.walk(comment);
  ParsedDoxygenComment entries = collector.take();
  // This is a second pass over the same tree, independent of the entries collected above. A
  // comment made up of commands alone leaves no description, and then no entry is added for it.
  const std::string description = trimWhitespace(nodeText(comment, TextMode::Description));
  if (!description.empty()) {
    entries.emplace(std::string(),
                    DoxygenTagEntry{{}, {}, description, locationOf(comment->getBeginLoc(), sourceManager)});
  }
  return entries;
}

ParsedDoxygenComment parseDoxygenComment(const cc::FullComment* comment, const clang::SourceManager& sourceManager,
                                         const cc::CommandTraits& traits) {
  std::vector<DoxygenTagEntry> unknown;
  ParsedDoxygenComment entries = collectDoxygenTags(comment, sourceManager, traits, unknown);
  if (!unknown.empty()) {
    reportUnknownCommands(unknown);
  }
  for (auto& [name, entry] : entries) {
    // Joining has to come before stripping, because it recognizes a split argument by its opening
    // quote. The description entry has no arguments and passes through unchanged.
    joinQuotedLastArgument(entry);
    for (std::string& argument : entry.arguments) {
      stripQuotes(argument);
    }
  }
  return entries;
}

}  // namespace fnatlas

/*
 * Turns a folder of XML descriptions into a map from root folder to InstrSet. The search builds
 * the folder path from the four settings, collects the matching files in sorted order and passes
 * them one by one to readDescription, which reads bounded text, checks its shape, parses it and
 * resolves the root. The checks have to come before the parse, because they bound the parser's
 * recursion and memory. A description that fails ends the whole search with an exception, so no
 * partial map is returned.
 */
#include "qvinstall_cppinstrset_post_install/InstrSetPostInstallUtils.h"

#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>
#include <filesystem>
#include <set>
#include <sstream>
#include <stdexcept>

#include "qvfoundation_filesystem/basic_path.h"
#include "qvi18n/i18n.h"
#include "support/BoundedFileRead.h"
#include "support/XmlShape.h"

namespace install::cppinstrset {
namespace {

namespace stdfs = std::filesystem;
namespace pt = boost::property_tree;

// A real description holds a few kilobytes and nests two levels; the parser recurses once per level and its tree
// costs hundreds of bytes per element and attribute.
constexpr support::XmlShapeLimits kDescriptionShapeLimits = support::kSmallXmlDocumentLimits;

// One parsed description on its way into the map: root is already resolved against the searched
// folder and becomes the key.
struct ReadSet {
  std::u16string root;
  std::unique_ptr<InstrSet> set;
};

// The text of the description at `file`, refused before parsing when it is no regular file or breaks the limits.
std::string readDescriptionText(const stdfs::path& file) {
  support::BoundedRead read = support::readFileBounded(file, kDescriptionShapeLimits.maxBytes);
  // There is no default label, so a compiler can warn when a new failure value is left unhandled
  // here.
  switch (read.failure) {
    case support::ReadFailure::None:
      break;
    case support::ReadFailure::CannotOpen:
    case support::ReadFailure::IsFolder:
    case support::ReadFailure::NotRegularFile:
      throw std::runtime_error("Cannot open instruction set " + file.string());
    case support::ReadFailure::TooLarge:
      throw std::runtime_error(
          "Cannot read instruction set " + file.string() + ": " +
          support::describeXmlShapeFault(support::XmlShapeFault::TooLarge, kDescriptionShapeLimits));
    case support::ReadFailure::ReadError:
      throw std::runtime_error("Cannot read instruction set " + file.string());
  }
  if (const auto fault = support::findXmlShapeFault(read.content, kDescriptionShapeLimits)) {
    throw std::runtime_error("Cannot read instruction set " + file.string() + ": " +
                             support::describeXmlShapeFault(*fault, kDescriptionShapeLimits));
  }
  // read.content is a member, not a local variable, so without std::move the return would copy the
  // whole text.
  return std::move(read.content);
}

ReadSet readDescription(const stdfs::path& file, const std::u16string& searchRoot) {
  std::istringstream in(readDescriptionText(file));
  pt::ptree tree;
  try {
    pt::read_xml(in, tree);
  } catch (const pt::xml_parser_error& error) {
    // The parser's own message does not name this file, so it is rethrown with the path in front;
    // the fuzz test aborts on a std::runtime_error that lacks the path.
    throw std::runtime_error("Cannot read instruction set " + file.string() + ": " + error.message());
  }
  // Looked up as an optional because an empty file parses without error into an empty tree; the
  // missing element is then reported with the file name.
  const boost::optional<pt::ptree&> found = tree.get_child_optional("instructionSet");
  if (!found) {
    throw std::runtime_error("Cannot read instruction set " + file.string() + ": no instructionSet element");
  }
  const pt::ptree& set = *found;
  const std::string root = set.get<std::string>("<xmlattr>.root", "");
  if (root.empty()) {
    throw std::runtime_error("Instruction set " + file.string() + " names no root folder");
  }
  std::vector<InstrSetEnvVariable> envVariables;
  std::vector<std::string> korvenPaths;
  std::vector<std::string> javaClassPaths;
  // Children keep their document order within each list. The attributes of the element itself also
  // appear here, as a child named <xmlattr>, and are passed over like unknown elements.
  for (const auto& [name, child] : set) {
    if (name == "envVariable") {
      // A missing name or value becomes an empty string. The flag is true for the exact text
      // "true"; "TRUE" or "1" gives false.
      envVariables.push_back({child.get<std::string>("<xmlattr>.name", ""),
                              child.get<std::string>("<xmlattr>.value", ""),
                              child.get<std::string>("<xmlattr>.flag", "false") == "true"});
    } else if (name == "korvenPath") {
      // The text is taken as written, including surrounding blanks, because read_xml runs without
      // its trim option.
      korvenPaths.push_back(child.data());
    } else if (name == "javaClassPath") {
      javaClassPaths.push_back(child.data());
    }
  }
  const std::u16string rootText = fl::i18n::utf8_to_ustring(root);
  // front() relies on the empty check above. With the searched folder /opt/app, "vendor/tool"
  // resolves to /opt/app/vendor/tool, while "/srv/tool" stays where it is.
  return {rootText.front() == u'/' ? fl::filesystem::detail::make_native_form(rootText, true)
                                   : fl::filesystem::detail::concatenate_pathname(searchRoot, rootText, true),
          std::make_unique<InstrSet>(std::move(envVariables), std::move(korvenPaths), std::move(javaClassPaths))};
}

}  // namespace

InstrSetPostInstallUtils::InstrSetPostInstallUtils()
    : InstrSetPostInstallUtils(u"toolbox", u"local", u"instrset", u"xml") {}

InstrSetPostInstallUtils::InstrSetPostInstallUtils(std::u16string toolbox, std::u16string local,
                                                   std::u16string instrset, std::u16string xml)
    : m_toolbox(std::move(toolbox)),
      m_local(std::move(local)),
      m_instrset(std::move(instrset)),
      m_xml(std::move(xml)) {}

InstrSetPostInstallUtils::~InstrSetPostInstallUtils() = default;

InstrSetPostInstallUtils::InstrSetMap InstrSetPostInstallUtils::getInstrSetRootToComponentMap(
    const std::u16string& root) const {
  using fl::filesystem::detail::concatenate_pathname;
  const std::u16string folder = concatenate_pathname(
      concatenate_pathname(concatenate_pathname(root, m_toolbox, true), m_local, true), m_instrset, true);
  const stdfs::path native(fl::filesystem::detail::make_native_access_form_i18n(folder));
  InstrSetMap sets;
  std::error_code error;
  // The error_code overload makes a missing folder an empty result instead of an exception.
  if (!stdfs::is_directory(native, error)) {
    return sets;
  }
  // Directory iteration has no defined order, so the sorted set is what makes the result
  // repeatable when two files claim one root.
  std::set<stdfs::path> files;
  for (const stdfs::directory_entry& entry : stdfs::directory_iterator(native)) {
    // extension() includes the dot, so the setting is given without one: "xml" accepts tool.xml
    // but not tool.XML.
    if (entry.is_regular_file() && entry.path().extension() == "." + fl::i18n::ustring_to_utf8(m_xml)) {
      files.insert(entry.path());
    }
  }
  for (const stdfs::path& file : files) {
    ReadSet read = readDescription(file, root);
    // emplace leaves an existing key alone: if a.xml and b.xml both resolve to the same root, the
    // set from a.xml stays.
    sets.emplace(std::move(read.root), std::move(read.set));
  }
  return sets;
}

InstrSetPostInstallUtils::InstrSetMap InstrSetPostInstallUtils::getInstrSetRootToComponentMap(
    const std::u16string& destinationFolder, const install::component_api::ComponentList&) const {
  // This is a virtual call, so a derived class that overrides the one-argument search changes this
  // overload too.
  return getInstrSetRootToComponentMap(destinationFolder);
}

void InstrSetPostInstallUtils::executeCopyCommands(const InstrSetMap&) const {}

bool InstrSetPostInstallUtils::isRestartRequired(const InstrSetMap&) const { return false; }

}  // namespace install::cppinstrset

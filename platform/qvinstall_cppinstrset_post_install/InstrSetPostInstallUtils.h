#pragma once

#include "qvinstall_cppinstrset_post_install/qvinstall_cppinstrset_post_install_export.h"

#include <map>
#include <memory>
#include <string>

#include "qvinstall_cppinstrset/InstrSet.h"
#include "qvinstall_engine/ComponentToInstallData.h"

namespace install::cppinstrset {

/// Finds the instruction sets installed below a folder and reads them.
///
/// The four settings name where the descriptions lie: every file with the extension `xml` in the
/// folder `<root>/<toolbox>/<local>/<instrset>` describes one set:
///
///     <instructionSet root="vendor/tool">
///       <envVariable name="TOOL_HOME" value="$IS_ROOT_DIR" flag="true"/>
///       <korvenPath>$IS_ROOT_DIR$IS_FILE_SEPbin</korvenPath>
///       <javaClassPath>$IS_ROOT_DIR/lib/tool.jar</javaClassPath>
///     </instructionSet>
///
/// The `root` attribute is the set's root folder, relative to the searched folder unless absolute.
class QVINSTALL_CPPINSTRSET_POST_INSTALL_EXPORT InstrSetPostInstallUtils {
 public:
  /// The installed instruction sets by root folder; the map owns them.
  using InstrSetMap = std::map<std::u16string, std::unique_ptr<InstrSet>>;

  /// The utility with its usual settings "toolbox", "local", "instrset", "xml".
  InstrSetPostInstallUtils();
  InstrSetPostInstallUtils(std::u16string toolbox, std::u16string local, std::u16string instrset, std::u16string xml);
  virtual ~InstrSetPostInstallUtils();

  /// The instruction sets installed below `root`; empty when there is none. A description that cannot be read
  /// throws `std::runtime_error`, also one that is no regular file, is larger than 1 MiB, nests deeper than 64 levels
  /// or holds more than 32 attributes on an element or 100,000 elements or attributes in all (refused before it is
  /// parsed). When two sets name the same root the first file (by name) wins.
  virtual InstrSetMap getInstrSetRootToComponentMap(const std::u16string& root) const;
  /// The instruction sets of `components` in the installation `destinationFolder`. The descriptions read here
  /// name no component, so these are all the sets installed below that folder.
  virtual InstrSetMap getInstrSetRootToComponentMap(const std::u16string& destinationFolder,
                                                    const install::component_api::ComponentList& components) const;
  /// Runs the copy commands of `instructionSets`; the descriptions read here carry none.
  virtual void executeCopyCommands(const InstrSetMap& instructionSets) const;
  /// True when `instructionSets` need a restart of the computer to take effect; never for the descriptions read here.
  virtual bool isRestartRequired(const InstrSetMap& instructionSets) const;

  /// The four settings in order.
  const std::u16string& toolbox() const noexcept { return m_toolbox; }
  const std::u16string& local() const noexcept { return m_local; }
  const std::u16string& instrset() const noexcept { return m_instrset; }
  const std::u16string& xml() const noexcept { return m_xml; }

 private:
  std::u16string m_toolbox;
  std::u16string m_local;
  std::u16string m_instrset;
  std::u16string m_xml;
};

}  // namespace install::cppinstrset

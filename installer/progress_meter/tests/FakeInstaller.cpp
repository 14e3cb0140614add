/*
 * Provides the fakes behind RecordingMeter and the helpers that build test data. Each factory
 * method of the meter journals its call and returns a new fake, and the fakes journal the calls
 * made on them and take configurable answers from the shared Scenario. Because they all write to
 * one Journal, a test can compare calls across objects as a single sequence. Journal::add can also
 * throw at a chosen entry, which lets a test break a run at that step and see what still happens
 * afterwards.
 */
#include "installer/progress_meter/tests/FakeInstaller.h"

#include <stdexcept>

#include "qvi18n/i18n.h"

namespace progress_meter_test {
namespace {

using install::cppinstrset::InstrSetPostInstallUtils;

// The workflow is written as the number of its enumerator, so expected journal entries depend on
// the numeric values of that enumeration.
std::string workflowText(const install::engine::EngineConfig& config) {
  return std::to_string(static_cast<int>(config.getWorkflow()));
}

// Writes the number of URIs, not their contents: one component with two URIs reads "install=[A 1]
// uris=2".
std::string dataText(const ComponentToInstallData& data) {
  return "install=" + listText(data.componentsToInstall) + " uris=" + std::to_string(data.componentURIs.size());
}

// A component that is nothing but its text. Two of them with equal texts are still separate
// objects, which the tests of duplicate handling rely on.
class FakeComponent : public install::component_api::Component {
 public:
  explicit FakeComponent(std::u16string text) : m_text(std::move(text)) {}
  std::u16string getNameAndVersion() const override { return m_text; }

 private:
  std::u16string m_text;
};

// A product that journals its serialization calls. The Scenario must be alive during such a call,
// because the locked pointer is dereferenced directly.
class FakeProduct : public install::product_api::Product {
 public:
  FakeProduct(std::shared_ptr<Scenario> scenario, std::u16string name)
      : m_scenario(scenario), m_name(std::move(name)) {}
  std::u16string getType() const override { return u"licensedProduct"; }
  std::u16string getName() const override { return m_name; }
  std::u16string getAssociatedCode() const override { return {}; }
  void serialize(const std::u16string& destinationFolder, const std::vector<std::string>& platforms,
                 const std::string& locale) const override {
    m_scenario.lock()->journal.add("product " + utf8(m_name) + " serialize " + utf8(destinationFolder) + " " +
                                   listText(toUtf16(platforms)) + " " + locale);
  }
  // The entry name differs from that of serialize, and the locales appear as a bracketed list
  // instead of a single text, so the journal tells which of the two was called.
  void serializeForLocales(const std::u16string& destinationFolder, const std::vector<std::string>& platforms,
                           const std::vector<std::string>& locales) const override {
    m_scenario.lock()->journal.add("product " + utf8(m_name) + " serializeForLocales " + utf8(destinationFolder) + " " +
                                   listText(toUtf16(platforms)) + " " + listText(toUtf16(locales)));
  }

 private:
  // Platforms and locales arrive as UTF-8 while listText takes UTF-16, so they are converted here
  // and turned back when the list is written.
  static std::vector<std::u16string> toUtf16(const std::vector<std::string>& texts) {
    std::vector<std::u16string> converted;
    for (const std::string& text : texts) {
      converted.push_back(fl::i18n::utf8_to_ustring(text));
    }
    return converted;
  }

  // The scenario holds its installed products, so a product must not keep it alive.
  std::weak_ptr<Scenario> m_scenario;
  std::u16string m_name;
};

class FakeEngine : public install::engine::Engine {
 public:
  explicit FakeEngine(std::shared_ptr<Scenario> scenario) : m_scenario(std::move(scenario)) {}

  // The map is read from the Scenario at the time of the call, so a test can change the installed
  // products between two queries on the same meter.
  ProductMap listInstalledProducts(const std::u16string& destinationFolder) const override {
    m_scenario->journal.add("engine.listInstalledProducts " + utf8(destinationFolder));
    return m_scenario->installedProducts;
  }
  // Journals first and reports progress afterwards, so a failure injected at "engine.start" leaves
  // no progress report. It sends one install report and one download report, both labelled
  // "start", and returns true; a failing start is therefore simulated by an exception, not by the
  // result.
  bool start(const std::unique_ptr<install::engine::EngineConfig>& config, const ComponentToInstallData& data,
             const ComponentList& components) override {
    m_scenario->journal.add("engine.start workflow=" + workflowText(*config) + " " + dataText(data) +
                            " components=" + listText(components));
    install::engine::reportInstallProgress({u"start", 1, 2});
    install::engine::reportDownloadProgress({u"start", 1, 2});
    return true;
  }
  void download(const ComponentToInstallData& data,
                const std::unique_ptr<install::engine::EngineConfig>& config) override {
    m_scenario->journal.add("engine.download workflow=" + workflowText(*config) + " " + dataText(data));
    // The label and numbers differ from those sent by start, so a listener can tell which call a
    // download report came from.
    install::engine::reportDownloadProgress({u"download", 3, 4});
  }
  void removeComponents(std::vector<std::u16string> baseCodes, const std::u16string& destinationFolder) override {
    m_scenario->journal.add("engine.removeComponents " + listText(baseCodes) + " " + utf8(destinationFolder));
  }

 private:
  std::shared_ptr<Scenario> m_scenario;
};

class FakeRefiner : public install::component_refiner::ComponentRefiner {
 public:
  explicit FakeRefiner(std::shared_ptr<Scenario> scenario) : m_scenario(std::move(scenario)) {}

  // Writes its arguments to the journal and returns the Scenario's prepared answer whatever they
  // are. Offered products are listed by base code, installed ones by name, and of the feature
  // flags just the first is shown.
  ComponentToInstallData refineComponents(
      const ProductMap& repositoryProducts,
      const std::vector<std::shared_ptr<const install::product_api::Product>>& installedProducts,
      const std::vector<std::u16string>& baseCodes, const std::vector<std::u16string>& platforms,
      const std::vector<std::u16string>& locales,
      install::component_refiner::OptionalFeatureFlags optionalFeatureFlags) const override {
    std::vector<std::u16string> offered;
    for (const auto& [baseCode, offeredProduct] : repositoryProducts) {
      offered.push_back(baseCode);
    }
    std::vector<std::u16string> installed;
    for (const auto& installedProduct : installedProducts) {
      installed.push_back(installedProduct->getName());
    }
    m_scenario->journal.add("refiner.refineComponents offered=" + listText(offered) +
                            " installed=" + listText(installed) + " bases=" + listText(baseCodes) +
                            " platforms=" + listText(platforms) + " locales=" + listText(locales) +
                            " feature0=" + (optionalFeatureFlags.enabled[0] ? "on" : "off"));
    return m_scenario->refined;
  }
  // Chooses the components whose text starts with "3p", in their original order, and shares the
  // component objects with the input. The other fields of the result stay at their defaults, so
  // requested components and URIs are not carried over.
  ComponentToInstallData getInstructionSetComponents(const ComponentToInstallData& data) const override {
    m_scenario->journal.add("refiner.getInstructionSetComponents " + listText(data.componentsToInstall));
    ComponentToInstallData instructionSets;
    for (const auto& candidate : data.componentsToInstall) {
      if (candidate->getNameAndVersion().starts_with(u"3p")) {
        instructionSets.componentsToInstall.push_back(candidate);
      }
    }
    return instructionSets;
  }

 private:
  std::shared_ptr<Scenario> m_scenario;
};

class FakeDestination : public install::platformutil::InstrSetInstallDestination {
 public:
  FakeDestination(std::shared_ptr<Scenario> scenario, const std::u16string& destinationFolder)
      : InstrSetInstallDestination(destinationFolder), m_scenario(std::move(scenario)) {}
  // Writes to the entries directly because add may throw, and an exception leaving a destructor,
  // which is noexcept by default, would end the test program. The entry shows when the destination
  // is released relative to the other steps.
  ~FakeDestination() override { m_scenario->journal.entries.push_back("~destination"); }

  void prepare() override { m_scenario->journal.add("destination.prepare"); }
  // The fixed "ROOT" can be recognized in the processor's entries, which shows that the root came
  // from this call.
  std::u16string getRoot() const override {
    m_scenario->journal.add("destination.getRoot");
    return u"ROOT";
  }

 private:
  std::shared_ptr<Scenario> m_scenario;
};

class FakeProcessor : public install::cppinstrset::InstrSetProcessor {
 public:
  explicit FakeProcessor(std::shared_ptr<Scenario> scenario) : m_scenario(std::move(scenario)) {}
  // Bypasses add for the same reason as the destination's destructor. Together the two entries
  // show which object is destroyed first.
  ~FakeProcessor() override { m_scenario->journal.entries.push_back("~processor"); }

  void installComponents(const ComponentToInstallData& data, const std::u16string& destinationFolder,
                         const std::u16string& root) override {
    m_scenario->journal.add("processor.installComponents " + listText(data.componentsToInstall) + " " +
                            utf8(destinationFolder) + " " + utf8(root));
  }
  void installFromDownloadFolder(const ComponentToInstallData& data, const std::u16string& destinationFolder,
                                 const std::u16string& root, const std::u16string& downloadFolder) override {
    // The download folder is put in quotes so that an empty one is visible in the entry as ''.
    m_scenario->journal.add("processor.installFromDownloadFolder " + listText(data.componentsToInstall) + " " +
                            utf8(destinationFolder) + " " + utf8(root) + " '" + utf8(downloadFolder) + "'");
  }
  void downloadComponents(const ComponentToInstallData& data, const std::u16string& destinationFolder) override {
    m_scenario->journal.add("processor.downloadComponents " + listText(data.componentsToInstall) + " " +
                            utf8(destinationFolder));
  }

 private:
  std::shared_ptr<Scenario> m_scenario;
};

// Stands in for the post-install steps: the map made from the components is passed back to the
// later calls, whose entries show just its size.
class FakePostInstallUtils : public InstrSetPostInstallUtils {
 public:
  explicit FakePostInstallUtils(std::shared_ptr<Scenario> scenario) : m_scenario(std::move(scenario)) {}
  using InstrSetPostInstallUtils::getInstrSetRootToComponentMap;

  // Overriding one overload hides any others of that name in the base class; the using-declaration
  // above keeps them callable.
  InstrSetMap getInstrSetRootToComponentMap(const std::u16string& destinationFolder,
                                            const ComponentList& components) const override {
    m_scenario->journal.add("postinstall.map " + utf8(destinationFolder) + " " + listText(components));
    InstrSetMap sets;
    for (const auto& listed : components) {
      // Each set is built from three empty lists and stored under its component's text. For "3p B"
      // and "3p C" the map has two entries, so the copy step is journaled as
      // "postinstall.executeCopyCommands 2".
      sets.emplace(listed->getNameAndVersion(), std::make_unique<install::cppinstrset::InstrSet>(
                                                    std::vector<install::cppinstrset::InstrSetEnvVariable>{},
                                                    std::vector<std::string>{}, std::vector<std::string>{}));
    }
    return sets;
  }
  void executeCopyCommands(const InstrSetMap& sets) const override {
    m_scenario->journal.add("postinstall.executeCopyCommands " + std::to_string(sets.size()));
  }
  // The answer comes from the Scenario and does not depend on the sets, so a test can choose
  // either outcome for the same components.
  bool isRestartRequired(const InstrSetMap& sets) const override {
    m_scenario->journal.add("postinstall.isRestartRequired " + std::to_string(sets.size()));
    return m_scenario->restartRequired;
  }

 private:
  std::shared_ptr<Scenario> m_scenario;
};

class FakePreUninstall : public install::addons::pre_uninstall::PrepareForUninstall {
 public:
  explicit FakePreUninstall(std::shared_ptr<Scenario> scenario) : m_scenario(std::move(scenario)) {}

  void run(const std::vector<std::u16string>& baseCodes, const ComponentList& components,
           const std::u16string& destinationFolder) override {
    // The base codes come before the components in the entry, followed by the destination folder.
    m_scenario->journal.add("preuninstall.run " + listText(baseCodes) + " " + listText(components) + " " +
                            utf8(destinationFolder));
  }

 private:
  std::shared_ptr<Scenario> m_scenario;
};

// The name given at construction starts each journal entry, so several adapters can share one
// journal and a failure can be injected into one of them.
class FakeAdapter : public install::repository_adapter::RepositoryAdapter {
 public:
  FakeAdapter(std::shared_ptr<Scenario> scenario, std::string name, ProductMap products)
      : m_scenario(std::move(scenario)), m_name(std::move(name)), m_products(std::move(products)) {}

  ProductMap getProducts() const override {
    m_scenario->journal.add(m_name + ".getProducts");
    return m_products;
  }
  std::map<std::u16string, std::u16string> resolveComponentURIs(const ComponentList& components) const override {
    m_scenario->journal.add(m_name + ".resolveComponentURIs " + listText(components));
    std::map<std::u16string, std::u16string> uris;
    for (const auto& listed : components) {
      // Key and value both derive from the component's text, so "A 1" maps to "uri:A 1".
      // Components with equal texts share one entry, as emplace keeps the existing one.
      uris.emplace(listed->getNameAndVersion(), u"uri:" + listed->getNameAndVersion());
    }
    return uris;
  }

 private:
  std::shared_ptr<Scenario> m_scenario;
  std::string m_name;
  ProductMap m_products;
};

// Hands out the adapters it was built with. The returned map is a copy, but its pointers lead to
// the same adapter objects on each call.
class FakeManager : public install::repository_manager::RepositoryManager {
 public:
  FakeManager(std::shared_ptr<Scenario> scenario,
              std::map<install::repository_manager::ArtifactType,
                       std::shared_ptr<install::repository_adapter::RepositoryAdapter>>
                  adapters)
      : m_scenario(std::move(scenario)), m_adapters(std::move(adapters)) {}

  std::map<install::repository_manager::ArtifactType, std::shared_ptr<install::repository_adapter::RepositoryAdapter>>
  getRepositoryAdapters() const override {
    m_scenario->journal.add("manager.getRepositoryAdapters");
    return m_adapters;
  }

 private:
  std::shared_ptr<Scenario> m_scenario;
  std::map<install::repository_manager::ArtifactType, std::shared_ptr<install::repository_adapter::RepositoryAdapter>>
      m_adapters;
};

}  // namespace

// The entry is stored before the failure check, so the call that fails is itself in the journal.
// The failure text is a prefix: "engine.start" matches "engine.start workflow=..." but not
// "getEngine". It is not cleared after a match, so later matching entries throw too.
void Journal::add(std::string entry) {
  entries.push_back(entry);
  // An empty failAt has to be excluded, since every string starts with the empty string and each
  // entry would throw.
  if (!failAt.empty() && entry.starts_with(failAt)) {
    throw std::runtime_error("injected: " + entry);
  }
}

// Keeps the journal's order, whatever the order of the prefixes, and returns nothing when no
// prefixes are given.
std::vector<std::string> Journal::only(const std::vector<std::string>& prefixes) const {
  std::vector<std::string> kept;
  for (const std::string& entry : entries) {
    for (const std::string& prefix : prefixes) {
      if (entry.starts_with(prefix)) {
        kept.push_back(entry);
        // Without the break, an entry matching two prefixes, such as "engine." and "engine.start",
        // would be kept twice.
        break;
      }
    }
  }
  return kept;
}

std::string utf8(const std::u16string& text) { return fl::i18n::ustring_to_utf8(text); }

std::string listText(const std::vector<std::u16string>& texts) {
  std::string joined = "[";
  for (const std::u16string& text : texts) {
    // The opening bracket accounts for a size of one, so a comma is added once some text has
    // followed it: "A 1" and "B 1" give "[A 1,B 1]", and an empty list gives "[]".
    joined += (joined.size() > 1 ? "," : "") + utf8(text);
  }
  return joined + "]";
}

// Reduces the components to their texts, keeping order and duplicates, so both overloads produce
// the same format.
std::string listText(const ComponentList& listed) {
  std::vector<std::u16string> texts;
  for (const auto& each : listed) {
    texts.push_back(each->getNameAndVersion());
  }
  return listText(texts);
}

std::shared_ptr<const install::component_api::Component> component(const std::u16string& nameAndVersion) {
  return std::make_shared<FakeComponent>(nameAndVersion);
}

// Makes a new object for each text, so repeated texts give distinct components.
ComponentList components(const std::vector<std::u16string>& texts) {
  ComponentList made;
  for (const std::u16string& text : texts) {
    made.push_back(component(text));
  }
  return made;
}

std::shared_ptr<const install::product_api::Product> product(std::shared_ptr<Scenario> scenario,
                                                             const std::u16string& name) {
  return std::make_shared<FakeProduct>(std::move(scenario), name);
}

std::shared_ptr<install::repository_adapter::RepositoryAdapter> adapter(std::shared_ptr<Scenario> scenario,
                                                                        const std::string& name, ProductMap products) {
  return std::make_shared<FakeAdapter>(std::move(scenario), name, std::move(products));
}

std::shared_ptr<install::repository_manager::RepositoryManager> manager(
    std::shared_ptr<Scenario> scenario,
    std::map<install::repository_manager::ArtifactType, std::shared_ptr<install::repository_adapter::RepositoryAdapter>>
        adapters) {
  return std::make_shared<FakeManager>(std::move(scenario), std::move(adapters));
}

// The fake is new on each call, but its answers and journal are in the Scenario, so separate
// engines behave as one. Journaling comes first: a failure injected at "getEngine" throws before
// an engine exists.
std::unique_ptr<install::engine::Engine> RecordingMeter::getEngine() const {
  m_scenario->journal.add("getEngine");
  return std::make_unique<FakeEngine>(m_scenario);
}

std::unique_ptr<install::component_refiner::ComponentRefiner> RecordingMeter::getComponentRefiner() const {
  m_scenario->journal.add("getComponentRefiner");
  return std::make_unique<FakeRefiner>(m_scenario);
}

// If a failure is injected here, no destination is created and so no "~destination" entry follows.
std::unique_ptr<install::platformutil::InstrSetInstallDestination> RecordingMeter::getInstrSetDest(
    const std::u16string& destinationFolder) const {
  m_scenario->journal.add("getInstrSetDest " + utf8(destinationFolder));
  return std::make_unique<FakeDestination>(m_scenario, destinationFolder);
}

std::unique_ptr<install::cppinstrset::InstrSetProcessor> RecordingMeter::getInstrSetProcessor() const {
  m_scenario->journal.add("getInstrSetProcessor");
  return std::make_unique<FakeProcessor>(m_scenario);
}

std::unique_ptr<install::cppinstrset::InstrSetPostInstallUtils> RecordingMeter::getInstrSetPostInstallUtil() const {
  m_scenario->journal.add("getInstrSetPostInstallUtil");
  return std::make_unique<FakePostInstallUtils>(m_scenario);
}

std::unique_ptr<install::addons::pre_uninstall::PrepareForUninstall> RecordingMeter::getPrepareForUninstallInstance()
    const {
  m_scenario->journal.add("getPrepareForUninstallInstance");
  return std::make_unique<FakePreUninstall>(m_scenario);
}

// Messages go into the same journal as the calls, under the prefix "log ", so a test can check at
// which point of a run each one was written. An injected failure can match them as well.
void RecordingMeter::logMessage(const std::u16string& message) const {
  m_scenario->journal.add("log " + utf8(message));
}

}  // namespace progress_meter_test

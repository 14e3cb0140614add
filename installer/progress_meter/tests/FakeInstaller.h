#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "installer/progress_meter/ProgressMeter.h"

/// Fakes of the outside installer components that record every call in one journal.
namespace progress_meter_test {

using install::component_api::ComponentList;
using install::component_api::ComponentToInstallData;
using ProductMap = std::map<std::u16string, std::shared_ptr<const install::product_api::Product>>;

/// The calls made, in order, as short texts; a call whose text begins with `failAt` throws after it is recorded.
struct Journal {
  std::vector<std::string> entries;
  std::string failAt;

  /// Records `entry`; throws `std::runtime_error` ("injected: " and the entry) when it begins with `failAt`.
  void add(std::string entry);
  /// The entries that begin with one of `prefixes`, in order.
  std::vector<std::string> only(const std::vector<std::string>& prefixes) const;
};

/// UTF-8 form of a UTF-16 text.
std::string utf8(const std::u16string& text);
/// "[a,b,c]".
std::string listText(const std::vector<std::u16string>& texts);
/// "[a,b,c]" of the components' texts.
std::string listText(const ComponentList& components);

/// A component named by its text.
std::shared_ptr<const install::component_api::Component> component(const std::u16string& nameAndVersion);
/// Components named by their texts, in order.
ComponentList components(const std::vector<std::u16string>& texts);

/// What the fakes answer.
struct Scenario {
  Journal journal;
  ProductMap installedProducts;
  ComponentToInstallData refined;
  bool restartRequired = false;
};

/// A product that records its serialization.
std::shared_ptr<const install::product_api::Product> product(std::shared_ptr<Scenario> scenario,
                                                             const std::u16string& name);

/// A repository adapter named `name` that offers `products` and resolves each component to "uri:" and its text.
std::shared_ptr<install::repository_adapter::RepositoryAdapter> adapter(std::shared_ptr<Scenario> scenario,
                                                                        const std::string& name, ProductMap products);

/// A repository manager that hands out `adapters`.
std::shared_ptr<install::repository_manager::RepositoryManager> manager(
    std::shared_ptr<Scenario> scenario,
    std::map<install::repository_manager::ArtifactType, std::shared_ptr<install::repository_adapter::RepositoryAdapter>>
        adapters);

/// The facade with every factory and the log replaced by recording fakes; the instruction-set components of a
/// selection are those whose text begins with "3p".
class RecordingMeter : public install::progress_meter::ProgressMeter {
 public:
  explicit RecordingMeter(std::shared_ptr<Scenario> scenario) : m_scenario(std::move(scenario)) {}

  std::unique_ptr<install::engine::Engine> getEngine() const override;
  std::unique_ptr<install::component_refiner::ComponentRefiner> getComponentRefiner() const override;
  std::unique_ptr<install::platformutil::InstrSetInstallDestination> getInstrSetDest(
      const std::u16string& destinationFolder) const override;
  std::unique_ptr<install::cppinstrset::InstrSetProcessor> getInstrSetProcessor() const override;
  std::unique_ptr<install::cppinstrset::InstrSetPostInstallUtils> getInstrSetPostInstallUtil() const override;
  std::unique_ptr<install::addons::pre_uninstall::PrepareForUninstall> getPrepareForUninstallInstance() const override;
  void logMessage(const std::u16string& message) const override;

 protected:
  std::shared_ptr<Scenario> m_scenario;
};

}  // namespace progress_meter_test

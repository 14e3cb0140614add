#include "qvinstall_engine/Engine.h"

#include "qvinstall_engine/EngineException.h"

namespace install::engine {
namespace {

[[noreturn]] void throwNotAvailable(const char* operation) {
  throw EngineException("", "The installer engine is not available in this build", "", operation);
}

}  // namespace

Engine::Engine() = default;

Engine::~Engine() = default;

std::map<std::u16string, std::shared_ptr<const install::product_api::Product>> Engine::listInstalledProducts(
    const std::u16string&) const {
  throwNotAvailable("install::engine::Engine::listInstalledProducts");
}

bool Engine::start(const std::unique_ptr<EngineConfig>&, const install::component_api::ComponentToInstallData&,
                   const install::component_api::ComponentList&) {
  throwNotAvailable("install::engine::Engine::start");
}

void Engine::download(const install::component_api::ComponentToInstallData&, const std::unique_ptr<EngineConfig>&) {
  throwNotAvailable("install::engine::Engine::download");
}

void Engine::removeComponents(std::vector<std::u16string>, const std::u16string&) {
  throwNotAvailable("install::engine::Engine::removeComponents");
}

}  // namespace install::engine

#include "qvinstall_engine/EngineException.h"

namespace install::engine {

EngineException::~EngineException() = default;
EngineExtractOrRegisterException::~EngineExtractOrRegisterException() = default;

}  // namespace install::engine

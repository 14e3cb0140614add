#pragma once

#include <clang/AST/ASTContext.h>

#include <memory>
#include <mutex>
#include <unordered_map>

namespace fnatlas {

/// The one `State` of an AST: default-constructed on first use, destroyed with the AST. A home for what is worth
/// working out once per AST. Distinct ASTs may be used from distinct threads; one AST's state is not locked.
template <class State>
State& astState(const clang::ASTContext& context) {
  struct Registry {
    std::mutex mutex;
    std::unordered_map<const clang::ASTContext*, std::unique_ptr<State>> states;
  };
  // Never destroyed: an AST that outlives static destruction still finds the registry when it goes.
  static Registry& registry = *new Registry();
  const std::lock_guard lock(registry.mutex);
  auto [it, inserted] = registry.states.try_emplace(&context);
  if (inserted) {
    it->second = std::make_unique<State>();
    context.AddDeallocation(
        [](void* gone) {
          const std::lock_guard goneLock(registry.mutex);
          registry.states.erase(static_cast<const clang::ASTContext*>(gone));
        },
        const_cast<clang::ASTContext*>(&context));
  }
  return *it->second;
}

}  // namespace fnatlas

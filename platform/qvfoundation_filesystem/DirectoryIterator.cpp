/*
 * Walks one folder by keeping a shared standard iterator and a copy of its current entry, reloaded
 * after each move.
 */
#include "qvfoundation_filesystem/detail/Walk.h"
#include "qvfoundation_filesystem/directory_iterator.h"

namespace fl::filesystem {

struct directory_iterator::State : detail::Walk<std::filesystem::directory_iterator> {
  using Walk::Walk;
};

directory_iterator::directory_iterator(const upath& folder) : m_state(std::make_shared<State>(folder)) { load(); }

directory_iterator& directory_iterator::operator++() {
  // Requires a live position: load() releases the state at the end.
  m_state->advance(m_entry.path());
  load();
  return *this;
}

void directory_iterator::load() { m_entry = detail::currentEntry(m_state); }

}  // namespace fl::filesystem

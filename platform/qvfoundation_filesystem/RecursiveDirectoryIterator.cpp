/*
 * Walks a folder tree through a shared standard iterator, caching the current entry after each
 * step.
 */
#include "qvfoundation_filesystem/detail/Walk.h"
#include "qvfoundation_filesystem/recursive_directory_iterator.h"

namespace fl::filesystem {

struct recursive_directory_iterator::State : detail::Walk<std::filesystem::recursive_directory_iterator> {
  using Walk::Walk;
};

recursive_directory_iterator::recursive_directory_iterator(const upath& root) : m_state(std::make_shared<State>(root)) {
  load();
}

recursive_directory_iterator& recursive_directory_iterator::operator++() {
  m_state->advance(m_entry.path());
  load();
  return *this;
}

// currentEntry takes m_state by reference and resets it at the end, after which operator++ must
// not be called.
void recursive_directory_iterator::load() { m_entry = detail::currentEntry(m_state); }

}  // namespace fl::filesystem

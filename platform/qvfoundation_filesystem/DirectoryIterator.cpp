#include <filesystem>

#include "qvfoundation_filesystem/detail/WalkFailure.h"
#include "qvfoundation_filesystem/directory_iterator.h"
#include "qvi18n/i18n.h"

namespace fl::filesystem {

struct directory_iterator::State {
  std::filesystem::directory_iterator position;
};

directory_iterator::directory_iterator(const upath& folder) : m_state(std::make_shared<State>()) {
  std::error_code error;
  m_state->position = std::filesystem::directory_iterator(detail::make_native_access_form_i18n(folder.string()), error);
  if (error) {
    detail::failWalk(folder.string(), error);
  }
  load();
}

directory_iterator& directory_iterator::operator++() {
  std::error_code error;
  m_state->position.increment(error);
  if (error) {
    detail::failWalk(m_entry.path().string(), error);
  }
  load();
  return *this;
}

void directory_iterator::load() {
  if (m_state->position == std::filesystem::directory_iterator()) {
    m_state.reset();
    m_entry = directory_entry();
    return;
  }
  m_entry = directory_entry(upath(fl::i18n::utf8_to_ustring(m_state->position->path().string())));
}

}  // namespace fl::filesystem

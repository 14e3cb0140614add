#include <filesystem>

#include "qvfoundation_filesystem/detail/WalkFailure.h"
#include "qvfoundation_filesystem/recursive_directory_iterator.h"
#include "qvi18n/i18n.h"

namespace fl::filesystem {

struct recursive_directory_iterator::State {
  std::filesystem::recursive_directory_iterator position;
};

recursive_directory_iterator::recursive_directory_iterator(const upath& root) : m_state(std::make_shared<State>()) {
  std::error_code error;
  m_state->position = std::filesystem::recursive_directory_iterator(detail::make_native_access_form_i18n(root.string()),
                                                                    std::filesystem::directory_options::none, error);
  if (error) {
    detail::failWalk(root.string(), error);
  }
  load();
}

recursive_directory_iterator& recursive_directory_iterator::operator++() {
  std::error_code error;
  m_state->position.increment(error);
  if (error) {
    detail::failWalk(m_entry.path().string(), error);
  }
  load();
  return *this;
}

void recursive_directory_iterator::load() {
  if (m_state->position == std::filesystem::recursive_directory_iterator()) {
    m_state.reset();
    m_entry = directory_entry();
    return;
  }
  m_entry = directory_entry(upath(fl::i18n::utf8_to_ustring(m_state->position->path().string())));
}

}  // namespace fl::filesystem

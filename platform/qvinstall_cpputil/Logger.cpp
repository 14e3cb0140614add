/*
 * Sends each message to an optional in-memory capture and to the file named by an environment
 * variable. One mutex covers both, so lines from threads of this process do not mix.
 */
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>
#include <stdexcept>

#include "qvi18n/i18n.h"
#include "qvinstall_cpputil/cpputil.h"

namespace install::cpputil::logger {
namespace {

constexpr const char* kLogFileSetting = "KORVEN_INSTALLER_LOG";

std::mutex g_mutex;
std::optional<std::vector<std::u16string>> g_capture;

}  // namespace

void append_message(const std::u16string& message) {
  const std::lock_guard<std::mutex> lock(g_mutex);
  if (g_capture) {
    g_capture->push_back(message);
  }
  const char* file = std::getenv(kLogFileSetting);
  // An unset or empty variable turns off the file; a capture has already received the message.
  if (file == nullptr || *file == '\0') {
    return;
  }
  // Opened per line so that several processes of one installation can share the file.
  std::ofstream out(file, std::ios::binary | std::ios::app);
  out << fl::i18n::ustring_to_utf8(message) << '\n';
}

ScopedCapture::ScopedCapture() {
  const std::lock_guard<std::mutex> lock(g_mutex);
  if (g_capture) {
    // A constructor that throws runs no destructor, so the capture already active keeps its
    // messages.
    throw std::logic_error("installer log capture already active");
  }
  g_capture.emplace();
}

ScopedCapture::~ScopedCapture() {
  const std::lock_guard<std::mutex> lock(g_mutex);
  g_capture.reset();
}

std::vector<std::u16string> ScopedCapture::messages() const {
  const std::lock_guard<std::mutex> lock(g_mutex);
  // A live ScopedCapture implies a filled g_capture, so the dereference is valid; the copy is made
  // under the lock.
  return *g_capture;
}

}  // namespace install::cpputil::logger

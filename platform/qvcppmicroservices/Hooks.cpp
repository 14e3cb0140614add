/*
 * Implements the trace and assertion hooks and the scoped captures that let a test observe them.
 * The hooks and captures meet in the globals below, guarded by one mutex. An engaged optional
 * means that a capture is active, even when its vector is still empty; without one, trace lines
 * are dropped and failed assertions go to standard error.
 */
#include <iostream>
#include <mutex>
#include <optional>
#include <stdexcept>

#include "qvcppmicroservices/cppmicroservices.h"

namespace foundation::cppmicroservices::detail {
namespace {

std::mutex g_mutex;
std::optional<std::vector<std::function<std::string()>>> g_traceCapture;
std::function<void()> g_onTraceLine;
std::optional<std::vector<AssertCall>> g_assertCapture;

// Throws when a capture is active and leaves that one untouched; the failed object's destructor
// does not run, so it cannot end the other capture.
template <class Capture>
void startCapture(Capture& capture) {
  const std::lock_guard<std::mutex> lock(g_mutex);
  if (capture) {
    throw std::logic_error("framework hook capture already active");
  }
  capture.emplace();
}

template <class Capture>
void endCapture(Capture& capture) {
  const std::lock_guard<std::mutex> lock(g_mutex);
  capture.reset();
}

}  // namespace

void logMessage(std::function<std::string()> line) {
  std::function<void()> onLine;
  {
    const std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_traceCapture) {
      return;
    }
    g_traceCapture->push_back(std::move(line));
    // The callback is copied under the lock and run after its release, so that it may call the
    // hooks or `lines` itself without deadlocking on the non-recursive mutex.
    onLine = g_onTraceLine;
  }
  if (onLine) {
    onLine();
  }
}

void assertOnFalse(std::function<bool()> condition, std::string message) {
  // Evaluated before locking, so a condition may use the hooks too.
  const bool held = condition();
  const std::lock_guard<std::mutex> lock(g_mutex);
  if (g_assertCapture) {
    g_assertCapture->push_back(AssertCall{held, std::move(message)});
  } else if (!held) {
    std::cerr << "Assertion failed: " << message << '\n';
  }
}

ScopedTraceCapture::ScopedTraceCapture(std::function<void()> onLine) {
  startCapture(g_traceCapture);
  const std::lock_guard<std::mutex> lock(g_mutex);
  g_onTraceLine = std::move(onLine);
}

ScopedTraceCapture::~ScopedTraceCapture() {
  endCapture(g_traceCapture);
  const std::lock_guard<std::mutex> lock(g_mutex);
  g_onTraceLine = nullptr;
}

// Copies the functions under the lock and runs them outside it. Each call runs them again, so a
// function with side effects can give a different text the next time.
std::vector<std::string> ScopedTraceCapture::lines() const {
  std::vector<std::function<std::string()>> functions;
  {
    const std::lock_guard<std::mutex> lock(g_mutex);
    functions = *g_traceCapture;
  }
  std::vector<std::string> texts;
  for (const std::function<std::string()>& line : functions) {
    texts.push_back(line());
  }
  return texts;
}

ScopedAssertCapture::ScopedAssertCapture() { startCapture(g_assertCapture); }
ScopedAssertCapture::~ScopedAssertCapture() { endCapture(g_assertCapture); }

std::vector<AssertCall> ScopedAssertCapture::calls() const {
  const std::lock_guard<std::mutex> lock(g_mutex);
  return *g_assertCapture;
}

}  // namespace foundation::cppmicroservices::detail

/*
 * Keeps one process-wide interrupt flag that stays set until cleared; a thread that sees it set
 * also sees what was written before set().
 */
#include <atomic>

#include "qvinstall_cpputil/cpputil.h"

namespace install::cpputil::interrupt {
namespace {

std::atomic<bool> g_interrupted{false};

}  // namespace

bool is_set() { return g_interrupted.load(std::memory_order_acquire); }
void set() { g_interrupted.store(true, std::memory_order_release); }
void clear() { g_interrupted.store(false, std::memory_order_release); }

}  // namespace install::cpputil::interrupt

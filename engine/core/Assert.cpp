/*
 * Passes each failed check to one process-wide handler, which logs and aborts unless SetHandler
 * has replaced it.
 */
#include "core/Assert.h"

#include <cstdlib>
#include <string>

#include "core/Log.h"

namespace engine::Assert {

namespace {

void Abort(const Failure& f) {
  Log::Error(std::string("check failed: ") + std::string(f.condition) + " (" +
             std::string(f.message) + ") at " + std::string(f.file) + ":" + std::to_string(f.line));
  std::abort();
}

Handler& Current() {
  // Built on first use, so a check that fails during static initialisation still finds a handler.
  static Handler handler = Abort;
  return handler;
}

}  // namespace

Handler SetHandler(Handler handler) {
  Handler previous = std::move(Current());
  Current() = handler ? std::move(handler) : Handler(Abort);
  return previous;
}

void Fail(const Failure& failure) { Current()(failure); }

}  // namespace engine::Assert

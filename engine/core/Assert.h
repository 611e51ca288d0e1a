// Checks of what the engine's own code takes for granted (a running world, a slot owned by
// the object freeing it, a valid calendar date). They are on in every build: a broken
// invariant stops here, named, instead of as a crash somewhere later. One handler receives
// every failure, so a test can catch one instead of dying.
#pragma once

#include <functional>
#include <string_view>

namespace engine::Assert {

struct Failure {
  std::string_view condition;
  std::string_view message;
  std::string_view file;
  int line = 0;
};

// Receives every failed check. The default writes it to the error log and aborts; a
// replacement that returns lets the checking code carry on, so it should throw.
using Handler = std::function<void(const Failure&)>;

// Installs `handler` (an empty one puts the default back) and returns the previous one.
Handler SetHandler(Handler handler);

[[gnu::cold]] void Fail(const Failure& failure);

}  // namespace engine::Assert

#define VANTOR_ASSERT(condition, message)                                  \
  do {                                                                     \
    if (!(condition)) [[unlikely]]                                         \
      ::engine::Assert::Fail({#condition, (message), __FILE__, __LINE__}); \
  } while (false)

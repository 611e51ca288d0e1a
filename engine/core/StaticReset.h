// Statics that outlive a scene (a game mode, a flag, a cached handle) put back to their first
// values, for a run restarted in the same process (the sim's reset). Their owners register
// from static initialisers; the engine runs every registration without knowing whose it is.
#pragma once

#include <functional>

namespace engine::StaticReset {

// Registers `reset`; safe from a static initialiser. Returns true, so that a registration can
// initialise a `const bool`.
bool Add(std::function<void()> reset);

// Registers putting `variable` back to the value it holds now; call it from a static
// initialiser, before anything has changed it.
template <class T>
bool KeepOne(T& variable) {
  return Add([&variable, first = variable] { variable = first; });
}
template <class... T>
bool Keep(T&... variables) {
  return (KeepOne(variables) && ...);
}

// Runs every registered reset, in registration order.
void RunAll();

}  // namespace engine::StaticReset

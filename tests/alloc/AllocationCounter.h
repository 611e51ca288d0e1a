// Counts heap allocations made through operator new on the main thread while armed, and keeps
// the call stacks of the first ones in fixed storage (recording them must not allocate).
#pragma once

#include <cstddef>
#include <string>

namespace alloccount {

constexpr int kKeptSites = 32;
constexpr int kStackDepth = 40;

struct Site {
  void* frames[kStackDepth];
  int depth = 0;
  size_t bytes = 0;
};

// Starts counting afresh on this thread.
void Arm();
// Stops counting; returns how many allocations were made since Arm().
int Disarm();
// The kept stacks of the last armed stretch (the first kKeptSites allocations).
const Site& KeptSite(int i);
int KeptCount();
// The stack as text, one demangled frame a line (symbols come from the binary's exports).
std::string Describe(const Site& site);
// The first frame of the stack outside the standard library, demangled: where the call came
// from in our own code.
std::string OwnCaller(const Site& site);
// True when a frame of the stack is a function whose name contains `mangledPart`.
bool StackContains(const Site& site, const char* mangledPart);

}  // namespace alloccount

/*
 * Exercises Event, a list of callbacks that Invoke runs in the order they were added. The handlers
 * write to captured locals or to a reference argument, and each test compares the result with an
 * exact expectation. The first three tests change the list between invokes; the rest change it, or
 * invoke it again, from inside a running handler. Together they fix one rule: a removal takes
 * effect at once, while an addition waits for the next Invoke to start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Event.h"

namespace engine {
namespace {

TEST(Event, CallsHandlersInOrderWithTheArguments) {
  Event<int, const std::string&> event;
  EXPECT_TRUE(event.Empty());
  std::vector<std::string> calls;
  event.Add([&](int n, const std::string& s) { calls.push_back("a" + std::to_string(n) + s); });
  event.Add([&](int n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); });
  EXPECT_EQ(event.Count(), 2u);
  event.Invoke(3, "x");
  EXPECT_EQ(calls, (std::vector<std::string>{"a3x", "b3x"}));
}

TEST(Event, ReferenceArgumentsReachTheCaller) {
  Event<int&> event;
  event.Add([](int& total) { total += 2; });
  event.Add([](int& total) { total *= 10; });
  int total = 1;
  event.Invoke(total);
  // (1 + 2) * 10 = 30; the reverse order would give 12, and passing copies would leave 1.
  EXPECT_EQ(total, 30);
}

TEST(Event, RemovesByIdOwnerAndAll) {
  Event<> event;
  int ownerA = 0, ownerB = 0;
  std::string calls;
  auto plain = event.Add([&] { calls += 'p'; });
  event.Add(&ownerA, [&] { calls += 'a'; });
  event.Add(&ownerB, [&] { calls += 'b'; });
  event.Add(&ownerA, [&] { calls += 'A'; });
  EXPECT_NE(plain, 0u);

  event.RemoveOwner(&ownerA);
  // A null owner matches nothing, so the handler added without an owner survives and 'p' is still
  // logged.
  event.RemoveOwner(nullptr);
  event.Invoke();
  EXPECT_EQ(calls, "pb");

  EXPECT_TRUE(event.Remove(plain));
  EXPECT_FALSE(event.Remove(plain));
  EXPECT_FALSE(event.Remove(0));
  calls.clear();
  event.Invoke();
  EXPECT_EQ(calls, "b");

  event.Clear();
  EXPECT_TRUE(event.Empty());
  calls.clear();
  event.Invoke();
  EXPECT_EQ(calls, "");
}

TEST(Event, HandlersAddedDuringAnInvokeWaitForTheNextOne) {
  Event<> event;
  std::string calls;
  event.Add([&] {
    calls += 'a';
    // Enough additions to grow the list while this handler is still running.
    for (int i = 0; i < 64; ++i) event.Add([&] { calls += 'n'; });
    calls += 'a';
  });
  event.Invoke();
  EXPECT_EQ(calls, "aa");
  EXPECT_EQ(event.Count(), 65u);
  calls.clear();
  event.Invoke();
  // The first handler adds 64 more here too, but only the 64 from the previous invoke run.
  EXPECT_EQ(calls, "aa" + std::string(64, 'n'));
}

TEST(Event, HandlersRemovedDuringAnInvokeAreNotCalledAfterwards) {
  Event<> event;
  std::string calls;
  // Captured by reference and filled in by the Add calls below, before Invoke makes any handler
  // read them.
  Event<>::Id later = 0, self = 0;
  const void* owner = &calls;
  event.Add([&] {
    calls += '1';
    event.Remove(later);
    event.RemoveOwner(owner);
  });
  // Reads its own captures after removing itself, so freeing it early would be caught.
  std::string tag = "self";
  self = event.Add([&, tag] {
    event.Remove(self);
    calls += tag;
  });
  later = event.Add([&] { calls += 'L'; });
  event.Add(owner, [&] { calls += 'O'; });
  event.Add([&] { calls += 'z'; });

  event.Invoke();
  EXPECT_EQ(calls, "1selfz");
  EXPECT_EQ(event.Count(), 2u);
  calls.clear();
  event.Invoke();
  EXPECT_EQ(calls, "1z");
}

TEST(Event, ClearDuringAnInvokeStopsTheRest) {
  Event<> event;
  std::string calls;
  event.Add([&] {
    calls += 'a';
    event.Clear();
    // Added after the Clear, so it stays in the list, yet it still waits for the next invoke.
    event.Add([&] { calls += 'n'; });
  });
  event.Add([&] { calls += 'b'; });
  event.Invoke();
  EXPECT_EQ(calls, "a");
  calls.clear();
  event.Invoke();
  EXPECT_EQ(calls, "n");
}

TEST(Event, InvokeFromInsideAnInvoke) {
  Event<int> event;
  std::string calls;
  event.Add([&](int depth) {
    calls += "a" + std::to_string(depth);
    // Only the outer call recurses; without this guard the nesting would never end.
    if (depth == 0) {
      event.Add([&](int d) { calls += "n" + std::to_string(d); });
      event.Invoke(1);
    }
  });
  Event<int>::Id second = 0;
  second = event.Add([&](int depth) {
    calls += "b" + std::to_string(depth);
    if (depth == 1) event.Remove(second);
  });
  event.Add([&](int depth) { calls += "c" + std::to_string(depth); });
  event.Invoke(0);
  // The inner call sees the handler added before it; the outer one skips the one removed inside.
  EXPECT_EQ(calls, "a0a1b1c1n1c0");
  // The first handler, the third and the one added at depth 0 remain.
  EXPECT_EQ(event.Count(), 3u);
}

}  // namespace
}  // namespace engine

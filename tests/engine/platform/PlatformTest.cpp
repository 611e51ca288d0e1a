/*
 * Checks the static platform helpers through what they trace, not through real effects on a
 * device. The fixture installs a trace writer that stores events as JSON, the calls under test
 * emit into it, and Logs picks the messages of one level back out. The helpers keep process-wide
 * state, so TearDown resets the switches and the writer for the next test.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Trace.h"
#include "platform/Haptics.h"
#include "platform/Network.h"
#include "platform/Platform.h"

using engine::Haptics;
using engine::Network;
using engine::Platform;
using nlohmann::json;

namespace {

class PlatformHelpers : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Trace::SetWriter([this](std::string_view ev, const json& fields) {
      events.push_back({{"ev", ev}, {"fields", fields}});
    });
  }
  void TearDown() override {
    // The writer captures this, so it has to go before the fixture is destroyed.
    engine::Trace::SetWriter({});
    Platform::SetExternalActionsAllowed(false);
    Network::SetReachable(true);
  }
  std::vector<json> Logs(const std::string& level) const {
    std::vector<json> out;
    for (auto& e : events)
      if (e["ev"] == "log" && e["fields"]["level"] == level) out.push_back(e["fields"]["msg"]);
    return out;
  }
  std::vector<json> events;
};

TEST_F(PlatformHelpers, VibrationIsAlwaysTracedAndNeedsNoDevice) {
  Haptics::Vibrate(40);
  // A zero duration is traced as well, which makes the count below two.
  Haptics::Vibrate(0);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0], (json{{"ev", "vibrate"}, {"fields", {{"ms", 40}}}}));
  EXPECT_EQ(events[1]["fields"]["ms"], 0);
  EXPECT_FALSE(Haptics::HasDevice());
  // SDL_WasInit returns which of the asked subsystems are running, so zero shows that vibrating
  // did not start haptics as a side effect.
  EXPECT_EQ(SDL_WasInit(SDL_INIT_HAPTIC), 0u) << "only the window build opens haptics";
}

TEST_F(PlatformHelpers, OnlyWebLinksAreOpened) {
  struct Case {
    const char* url;
    const char* refusal;  // null when the link is fine
  } cases[] = {
      {"https://example.com/app?id=1", nullptr},
      {"HTTP://Example.com", nullptr},
      {"http://user@example.com:8080/#top", nullptr},
      {"market://details?id=com.example", "only http and https links are opened"},
      {"javascript:alert(1)", "only http and https links are opened"},
      {"file:///etc/passwd", "only http and https links are opened"},
      {"example.com", "only http and https links are opened"},
      {"", "only http and https links are opened"},
      {"https:example.com", "'//' must follow the scheme"},
      {"https://", "it names no host"},
      {"https://user@/path", "it names no host"},
      {"https://:443/", "it names no host"},
      {"https://example.com/a b", "it contains a space or control character"},
      {"https://example.com/\n", "it contains a space or control character"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // Drops the previous link's events, so the counts of one below belong to this link.
    events.clear();
    const bool accepted = Platform::OpenURL(c.url);
    EXPECT_EQ(accepted, c.refusal == nullptr);
    if (c.refusal) {
      ASSERT_EQ(Logs("error").size(), 1u);
      EXPECT_EQ(Logs("error")[0], "OpenURL: refused '" + std::string(c.url) + "': " + c.refusal);
      EXPECT_TRUE(Logs("info").empty());
    } else {
      ASSERT_EQ(Logs("info").size(), 1u);
      EXPECT_EQ(Logs("info")[0],
                "OpenURL: " + std::string(c.url) + " (not opened: external actions are off)");
      EXPECT_TRUE(Logs("error").empty());
    }
  }
}

TEST_F(PlatformHelpers, PlatformIdAndSettingsScreen) {
  EXPECT_EQ(Platform::Id(), engine::PlatformId::Desktop);
  EXPECT_EQ(Platform::Name(Platform::Id()), "desktop");
  EXPECT_EQ(Platform::Name(engine::PlatformId::IOS), "ios");
  Platform::OpenSettingsScreen(engine::SettingsScreen::Wifi);
  ASSERT_EQ(Logs("info").size(), 1u);
  EXPECT_EQ(Logs("info")[0], "OpenSettingsScreen: no Wi-Fi settings screen to open on desktop");
}

// The flag starts true, so setting false, false, true changes it twice; the repeated false logs
// nothing and two messages remain.
TEST_F(PlatformHelpers, ReachabilityIsSetNotProbedAndEachChangeIsLogged) {
  EXPECT_TRUE(Network::IsReachable());
  Network::SetReachable(false);
  EXPECT_FALSE(Network::IsReachable());
  Network::SetReachable(false);
  Network::SetReachable(true);
  EXPECT_TRUE(Network::IsReachable());
  EXPECT_EQ(Logs("info"), (std::vector<json>{"Network: not reachable", "Network: reachable"}));
}

}  // namespace

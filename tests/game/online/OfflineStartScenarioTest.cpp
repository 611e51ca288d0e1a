/*
 * Starts the simulator process offline, has a script switch the network on at 2 s, and checks
 * through the traced preference writes that the remote values are then fetched and stored.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/SimProcess.h"
#include "support/TempDir.h"

using nlohmann::json;
using testsupport::RunSim;

namespace {

// Returns the first match as a pointer into `prefs`, so the vector has to outlive the result.
const json* FindPref(const std::vector<json>& prefs, const std::string& key) {
  for (const json& p : prefs)
    if (p["key"] == key) return &p;
  return nullptr;
}

TEST(OfflineStart, GoingOnlineLaterFetchesAndWritesTheValues) {
  testsupport::TempDir dir;
  const auto script = dir.Write("online.jsonl", "{\"t\":2,\"online\":true}\n");
  auto r = RunSim({"--skip-boot", "--offline", "--seconds", "3", "--remote", "show_boss=false",
                   "--remote", "rating_location=2.9", "--save-dir", (dir.path() / "save").string(),
                   "--script", script.string(), "--trace", "-"});
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  const std::vector<json> prefs = r.Events("pref");
  const json* boss = FindPref(prefs, "show_boss");
  const json* rating = FindPref(prefs, "rating_location");
  ASSERT_TRUE(boss) << "no pref event for show_boss";
  ASSERT_TRUE(rating);
  EXPECT_EQ((*boss)["value"], 0);
  EXPECT_EQ((*rating)["value"], 2);
  EXPECT_GE((*boss)["t"].get<double>(), 2.0) << "nothing is fetched while offline";
  // The upper bound leaves 0.2 s for the connection check and the fetching.
  EXPECT_LT((*boss)["t"].get<double>(), 2.2);
  EXPECT_TRUE(FindPref(prefs, "hien_qc")) << "every variable of the asset is written";
}

}  // namespace

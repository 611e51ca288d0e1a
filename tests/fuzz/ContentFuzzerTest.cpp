// The content fuzzer's regression inputs — each a class of room that once crashed or hung
// the game — are rejected with the file and the place of the fault; the shipped rooms play.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ContentFuzzer.h"

namespace {

const std::filesystem::path kSource = VANTOR_SOURCE_DIR;

std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(ContentFuzz, EveryRegressionInputIsRejectedWithFileAndPlace) {
  struct Case {
    const char* file;
    const char* expect;
  } cases[] = {
      {"number-overflow.json", ": /children/1/position/0: is not valid JSON at line 35, column 5: number overflow parsing '1e999'"},
      {"number-overflow-negative.json", ": /children/2/position/0: is not valid JSON at line 82, column 5: number overflow parsing '-1e999'"},
      {"number-overflow-exponent.json", ": /children/3/scale/0: is not valid JSON"},
      {"template-includes-itself.json",
       ": /children/13/template: the template includes itself: 'Levels/Level 5' → 'Levels/Level 5'"},
      {"template-reference-to-itself.json",
       ": /children/12/components/0/_player: the template includes itself"},
      {"sphere-radius-huge.json", ": /children/6/components/1/radius: the number 1e+38 is out of range"},
      {"capsule-radius-huge.json", ": /children/6/components/1/radius: the number 1e+38 is out of range"},
      {"world-scale-huge.json", ": /children/6/children/0: the object has a world scale of"},
      {"load-level-in-room.json", ": /children/13/components/0: 'LoadLevel' belongs in a scene"},
      {"nul-in-key.json", ": /children/0/na\\u0000me: unknown key"},
      {"truncated.json", ": /children/4: is not valid JSON at line 173, column 5"},
  };
  size_t seen = 0;
  for (auto& e : std::filesystem::directory_iterator(kSource / "tests/fuzz/regressions")) {
    SCOPED_TRACE(e.path().filename().string());
    const Case* c = nullptr;
    for (const Case& k : cases)
      if (e.path().filename() == k.file) c = &k;
    ASSERT_NE(c, nullptr) << "a regression input without its expected message here";
    ++seen;
    const contentfuzz::Outcome o = contentfuzz::PlayRoom(Slurp(e.path()));
    ASSERT_TRUE(o.rejected) << "played";
    EXPECT_EQ(contentfuzz::UnplacedRejection(o.message), "") << o.message;
    EXPECT_NE(o.message.find(std::string(contentfuzz::kRoomPath) + ".json" + c->expect),
              std::string::npos)
        << o.message;
  }
  EXPECT_EQ(seen, std::size(cases)) << "every case has its input";
}

// The harness really plays: the shipped rooms, and a room the content loader accepts but
// whose objects are odd, run to the end without a rejection.
TEST(ContentFuzz, TheShippedRoomsPlayThroughTheHarness) {
  for (const char* room : {"Level 1", "Level 5", "Level 8", "TutorialRoom2"}) {
    SCOPED_TRACE(room);
    const auto o = contentfuzz::PlayRoom(Slurp(kSource / "content/Levels" / (std::string(room) + ".json")));
    EXPECT_FALSE(o.rejected) << o.message;
  }
}

}  // namespace

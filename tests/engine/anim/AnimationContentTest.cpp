/*
 * Checks how clips and controllers are read from JSON, without a world or an animator. Each test
 * writes files into a temp folder that the fixture has made the resource root, then loads them by
 * path without the extension. The first test samples the curves of one valid clip between, before
 * and after their keys. The second feeds in broken files one by one and expects a ContentError
 * whose text gives the file, the JSON pointer to the fault and the reason.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "anim/AnimationClip.h"
#include "anim/AnimatorController.h"
#include "scene/ContentError.h"
#include "scene/Resources.h"
#include "support/TempDir.h"

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::AnimatorController;
using engine::AnimProperty;
using engine::ContentError;
using engine::Quat;
using engine::Resources;
using engine::Vec3;

namespace {

class AnimationContent : public ::testing::Test {
 protected:
  void SetUp() override { Resources::SetRoots({dir.path()}); }
  // The roots are static, so the temp folder must not stay behind as the root for later tests.
  void TearDown() override { Resources::SetRoots({"content"}); }
  testsupport::TempDir dir;
};

// Returns the first curve with this property and ignores the path, so it suits only properties
// that one curve in the clip animates. The result refers into the clip, which the caller must keep
// alive.
const AnimationCurve& CurveFor(const AnimationClip& clip, AnimProperty p) {
  for (auto& c : clip.curves())
    if (c.property() == p) return c;
  // There is no curve to refer to here, so the throw ends the test as a failure.
  throw std::runtime_error("no curve");
}

TEST_F(AnimationContent, CurvesInterpolateEachPropertyInItsOwnWay) {
  // No length is given. The curves end at 2, 2, 1, 3 and 1.5, so the scale curve sets the length
  // to 3.
  dir.Write("Anim/Door.json", R"({"loop": true, "curves": [
    {"path": "Leaf", "property": "position",
     "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 2, "value": [4, -2, 0]}]},
    {"path": "Leaf", "property": "rotation",
     "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 2, "value": [0, 0, 90]}]},
    {"path": "Hinge", "property": "rotation",
     "keys": [{"time": 0, "value": [0, 0, 0, 1]}, {"time": 1, "value": [0, 0, 2, 0]}]},
    {"path": "Leaf", "property": "scale", "keys": [{"time": 1, "value": [1, 1, 1]},
                                                    {"time": 3, "value": [3, 1, 1]}]},
    {"path": "Light", "property": "active",
     "keys": [{"time": 0, "value": true}, {"time": 1.5, "value": false}]}]})");
  auto clip = Resources::Load<AnimationClip>("Anim/Door");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), "Door");
  EXPECT_FLOAT_EQ(clip->length(), 3) << "without a length, the last key ends the clip";
  EXPECT_TRUE(clip->loop());

  auto pos = [&](float t) {
    return AnimationCurve::ToVec3(CurveFor(*clip, AnimProperty::Position).Sample(t));
  };
  // Time 1 is half way between the keys at 0 and 2, so x goes from 0 to 2 of 4 and y from 0 to -1
  // of -2.
  EXPECT_EQ(pos(1), Vec3(2, -1, 0));
  // Times outside the keys are clamped to the nearest one, not extrapolated: -1 gives the first
  // value and 9 the last.
  EXPECT_EQ(pos(-1), Vec3(0, 0, 0));
  EXPECT_EQ(pos(9), Vec3(4, -2, 0));

  // Leaf and Hinge both have a rotation curve, so they are picked by index in file order; CurveFor
  // would find Leaf's both times. Time 1 of 2 is half of the 90 degree turn.
  Quat leaf = AnimationCurve::ToQuat(clip->curves()[1].Sample(1));
  EXPECT_NEAR(leaf.EulerAngles().z, 45, 1e-3) << "Euler keys slerp";
  // A quaternion key (normalised on load) for a half turn: half way is a quarter turn.
  Quat hinge = AnimationCurve::ToQuat(clip->curves()[2].Sample(0.5f));
  EXPECT_NEAR(Quat::Angle(hinge, Quat::Euler(0, 0, 90)), 0, 1e-2);

  auto scale = [&](float t) {
    return AnimationCurve::ToVec3(CurveFor(*clip, AnimProperty::Scale).Sample(t));
  };
  EXPECT_EQ(scale(0.5f), Vec3(1, 1, 1)) << "held before the first key";
  // Half way between the keys at 1 and 3, so x is half way from 1 to 3.
  EXPECT_EQ(scale(2), Vec3(2, 1, 1));

  const AnimationCurve& light = CurveFor(*clip, AnimProperty::Active);
  // A boolean key is sampled as 1 or 0 in x. The new value holds from its key's own time on, so
  // 1.5 already gives 0.
  EXPECT_EQ(light.Sample(1.49f).x, 1) << "stepped, not blended";
  EXPECT_EQ(light.Sample(1.5f).x, 0);
}

// Each case is meant to have one fault, so that the message it must produce is clear. C files are
// clips and K files are controllers.
TEST_F(AnimationContent, MalformedClipsAndControllersNameFileAndPointer) {
  // K9 refers to this valid clip, so its wrong default state is the fault that gets reported, not
  // a missing clip as in K2.
  dir.Write("Anim/Ok.json", R"({"length": 1})");
  struct Case {
    const char* file;
    const char* text;
    // Matched as a part of the message, so it may start in the middle of the pointer, as K5 does
    // with "/anyState/0". C1 starts with ": " and so also pins where the pointer begins.
    const char* expect;
  } cases[] = {
      {"Anim/C1", R"({"length": 1, "curvs": []})", ": /curvs: unknown key"},
      {"Anim/C2", R"({"curves": [{"path": "A", "property": "colour", "keys": []}]})",
       "/curves/0/property: 'colour' is not an animated property"},
      {"Anim/C3", R"({"curves": [{"property": "position", "keys": [
         {"time": 1, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 0, 0]}]}]})",
       "/curves/0/keys/1: keys must be in increasing time order"},
      {"Anim/C4",
       R"({"curves": [{"property": "rotation", "keys": [{"time": 0, "value": [1, 2]}]}]})",
       "/curves/0/keys/0/value: expected Euler degrees"},
      {"Anim/C5", R"({"curves": [{"property": "active", "keys": [{"time": 0, "value": 1}]}]})",
       "/curves/0/keys/0/value: expected true or false"},
      {"Anim/C6", R"({"length": 0.5, "events": [{"time": 0.8, "method": "Late"}]})",
       "/length: a key or event lies after the end of the clip"},
      {"Anim/C7", R"({"events": [{"time": 0, "method": "Two", "int": 1, "string": "x"}]})",
       "/events/0: an event carries at most one argument"},
      {"Anim/C8", R"({"curves": [{"property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]}]},
                                  {"property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]}]}]})",
       "/curves/1: '' has this property animated twice"},
      {"Anim/K1", R"({"layers": []})", "/layers: a controller needs at least one layer"},
      {"Anim/K2", R"({"layers": [{"states": [{"name": "A", "clip": "Anim/Missing"}]}]})",
       "/layers/0/states/0/clip: no clip at 'Anim/Missing'"},
      {"Anim/K3",
       R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "B", "exitTime": 1}]}]}]})",
       "/layers/0/states/0/transitions/0/to: no state named 'B' in layer 'Layer 0'"},
      {"Anim/K4",
       R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "A", "conditions": ["go"]}]}]}]})",
       "/layers/0/states/0/transitions/0/conditions/0: no parameter named 'go'"},
      {"Anim/K5",
       R"({"parameters": [{"name": "n", "type": "int"}], "layers": [{"states": [{"name": "A"}],
         "anyState": [{"to": "A", "conditions": [{"parameter": "n", "op": ">="}]}]}]})",
       "/anyState/0/conditions/0: an int condition needs \"op\""},
      {"Anim/K6", R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "A"}]}]}]})",
       "/transitions/0: a transition needs conditions or an exit time"},
      {"Anim/K7",
       R"({"parameters": [{"name": "t", "type": "trigger"}, {"name": "t", "type": "bool"}],
         "layers": [{"states": [{"name": "A"}]}]})",
       "/parameters/1: a second parameter named 't'"},
      {"Anim/K8",
       R"({"parameters": [{"name": "f", "type": "double"}], "layers": [{"states": [{"name": "A"}]}]})",
       "/parameters/0/type: 'double' is not a parameter type"},
      {"Anim/K9",
       R"({"layers": [{"defaultState": "B", "states": [{"name": "A", "clip": "Anim/Ok"}]}]})",
       "/layers/0/defaultState: no state named 'B'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    dir.Write(std::string(c.file) + ".json", c.text);
    try {
      // The prefix of the name chooses the type to load, so a new case must be named to match its
      // content.
      if (std::string(c.file).find("Anim/C") == 0)
        Resources::Load<AnimationClip>(c.file);
      else
        Resources::Load<AnimatorController>(c.file);
      // Reached only when the load did not throw. An exception of another type is not caught below
      // and fails the test through gtest.
      ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
      std::string what = e.what();
      // The file and the fault are checked apart, so the text between them is left open.
      EXPECT_NE(what.find(std::string(c.file) + ".json"), std::string::npos) << what;
      EXPECT_NE(what.find(c.expect), std::string::npos) << what;
    }
  }
}

}  // namespace

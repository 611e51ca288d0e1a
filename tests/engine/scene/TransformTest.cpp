/*
 * Checks how local and world placement follow from each other through a parent, and the rules for
 * sibling order, path lookup and reparenting. The tests set one side, read the other and compare
 * within a small tolerance, since rotations leave rounding errors.
 */
#include <gtest/gtest.h>

#include "scene/World.h"

using engine::Quat;
using engine::Vec3;
using engine::World;

namespace {

void ExpectVec(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, ReparentWithAndWithoutKeepingTheWorldPlacement) {
  World w;
  auto& parent = w.CreateObject("parent").transform();
  parent.SetPosition({10, 0, 0});
  parent.SetLocalRotation(Quat::Euler(0, 0, 90));
  parent.SetLocalScale({2, 2, 2});

  auto& kept = w.CreateObject("kept").transform();
  kept.SetPosition({1, 1, 0});
  kept.SetParent(&parent, true);
  ExpectVec(kept.position(), {1, 1, 0});
  // (1-10, 1) turned back by 90° is (1, 9), halved by the parent's scale.
  ExpectVec(kept.localPosition(), {0.5f, 4.5f, 0});
  ExpectVec(kept.localScale(), {0.5f, 0.5f, 0.5f});

  auto& moved = w.CreateObject("moved").transform();
  moved.SetPosition({1, 1, 0});
  moved.SetParent(&parent, false);
  ExpectVec(moved.localPosition(), {1, 1, 0});
  // Local (1, 1) doubled is (2, 2), turned by 90° it is (-2, 2), and the parent's (10, 0) brings
  // it to (8, 2).
  ExpectVec(moved.position(), {8, 2, 0});

  moved.SetParent(nullptr, true);
  ExpectVec(moved.position(), {8, 2, 0});
  EXPECT_EQ(moved.parent(), nullptr);
}

TEST(Transform, NegativeScaleMirrorsPositionsButNotRotations) {
  World w;
  auto& p = w.CreateObject("p").transform();
  p.SetLocalScale({1, 1, -1});
  auto& c = w.CreateObject("c", &p).transform();
  c.SetLocalPosition({0, 0, 2});
  c.SetLocalRotation(Quat::Euler(0, 0, 30));
  // The parent flips z alone, so 2 becomes -2, while the 30° turn below comes through unchanged.
  ExpectVec(c.position(), {0, 0, -2});
  ExpectVec(c.eulerAngles(), {0, 0, 30}, 1e-3f);
  ExpectVec(p.TransformPoint({0, 0, 1}), {0, 0, -1});
  ExpectVec(p.InverseTransformPoint({0, 0, -1}), {0, 0, 1});
}

TEST(Transform, TurnedMinus90AboutYFacesMinusX) {
  World w;
  auto& t = w.CreateObject("hero").transform();
  t.SetEulerAngles({0, -90, 0});
  ExpectVec(t.forward(), {-1, 0, 0});
  // Angles are read back in the range from 0 up to 360, so -90 returns as 270.
  ExpectVec(t.eulerAngles(), {0, 270, 0}, 1e-3f);
  ExpectVec(t.TransformPoint({0, 0, 1}), {-1, 0, 0});
}

TEST(Transform, SiblingsChildrenAndPaths) {
  World w;
  auto& root = w.CreateObject("root").transform();
  auto& a = w.CreateObject("a", &root).transform();
  auto& b = w.CreateObject("b", &root).transform();
  auto& c = w.CreateObject("c", &b).transform();
  EXPECT_EQ(root.GetChild(1), &b);
  EXPECT_EQ(b.GetSiblingIndex(), 1);
  b.SetAsFirstSibling();
  EXPECT_EQ(root.GetChild(0), &b);
  // Moving b to the front pushes a from index 0 to 1.
  EXPECT_EQ(a.GetSiblingIndex(), 1);
  EXPECT_EQ(root.Find("b/c"), &c);
  EXPECT_EQ(root.Find("b/x"), nullptr);
  EXPECT_TRUE(c.IsChildOf(root));
  // A parent cannot become its own descendant's child.
  root.SetParent(&c);
  EXPECT_EQ(root.parent(), nullptr);
}

}  // namespace

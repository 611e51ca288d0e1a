/*
 * Simulates a hanging rope as a chain of points in the x-y plane and draws it as one or two lines.
 * The start step lays the points out below the hand; after that each physics step moves them and
 * restores their spacing, and each frame copies them to the renderers. Both sides share
 * `ropeSegments`, where a point's speed is not stored but follows from its current and previous
 * positions. Depth plays no part in the simulation and is added only when drawing.
 */
#include "controller/hero/RopeBridge.h"

#include <algorithm>
#include <cmath>

#include "scene/GameObject.h"
#include "scene/World.h"

using engine::Vec2;
using engine::Vec3;

namespace {

// Correcting one pair disturbs its neighbour, so the passes are repeated until the error spreads
// out. With 25 points that is 50 × 24 = 1200 pair corrections per physics step.
constexpr int kConstraintPasses = 50;

Vec2 Planar(const engine::Transform& t) {
  Vec3 p = t.position();
  return {p.x, p.y};
}

}  // namespace

void RopeBridge::Describe(engine::TypeBuilder<RopeBridge>& t) {
  t.Field("StartPoint", &RopeBridge::StartPoint)
      .Field("EndPoint", &RopeBridge::EndPoint)
      .Field("ropeSegLen", &RopeBridge::ropeSegLen)
      .Field("segmentLength", &RopeBridge::segmentLength)
      .Field("lineWidth", &RopeBridge::lineWidth)
      .Field("outline", &RopeBridge::outline)
      .Field("outlineWidth", &RopeBridge::outlineWidth)
      .Field("outlineDepth", &RopeBridge::outlineDepth)
      .Field("minWidthFactor", &RopeBridge::minWidthFactor);
}

void RopeBridge::OnBegin() {
  lineRenderer = gameObject().GetComponent<engine::LineRenderer>();
  BuildSegments();
}

// Hangs the points straight down from the hand, `ropeSegLen` apart: 25 points at 0.1 end 2.4 below
// it. Old and new positions start equal, so the rope begins at rest.
void RopeBridge::BuildSegments() {
  ropeSegments.clear();
  Vec2 point = StartPoint ? Planar(*StartPoint) : Vec2{};
  for (int i = 0; i < segmentLength; ++i) {
    ropeSegments.push_back({point, point});
    point.y -= ropeSegLen;
  }
}

void RopeBridge::OnPhysicsTick() { Simulate(world().deltaTime()); }

void RopeBridge::OnTick() { DrawRope(); }

void RopeBridge::Simulate(float dt) {
  // Point 0 is skipped because it is the hand's end. For the others the last displacement is
  // carried on in full and a pull of `dt` is added: from rest at 0.02 s a point drops 0.02, then
  // 0.04, before the constraints act.
  for (size_t i = 1; i < ropeSegments.size(); ++i) {
    RopeSegment& s = ropeSegments[i];
    Vec2 velocity = s.posNow - s.posOld;
    s.posOld = s.posNow;
    s.posNow = s.posNow + velocity + Vec2{0, -1} * dt;
  }
  for (int pass = 0; pass < kConstraintPasses; ++pass) ApplyConstraint();
}

void RopeBridge::ApplyConstraint() {
  if (ropeSegments.empty()) return;
  // Pinned afresh on every pass, since the loop below also shifts the last point. A missing end
  // transform leaves that end unpinned.
  if (StartPoint) ropeSegments.front().posNow = Planar(*StartPoint);
  if (EndPoint) ropeSegments.back().posNow = Planar(*EndPoint);
  for (size_t i = 0; i + 1 < ropeSegments.size(); ++i) {
    RopeSegment& a = ropeSegments[i];
    RopeSegment& b = ropeSegments[i + 1];
    Vec2 delta = a.posNow - b.posNow;
    float dist = std::sqrt(delta.x * delta.x + delta.y * delta.y);
    float error = std::fabs(dist - ropeSegLen);
    Vec2 dir{};
    // Points that nearly coincide have no usable direction; `dir` stays zero, which avoids a
    // division by zero and leaves the pair where it is.
    if (dist >= 1e-5f) {
      // Too long pulls the pair together, too short pushes it apart.
      if (dist > ropeSegLen)
        dir = delta / dist;
      else if (dist < ropeSegLen)
        dir = (delta / dist) * -1.0f;
    }
    Vec2 change = dir * error;
    // Inner pairs share the correction. With a rest length of 0.1 and points at y 0 and -0.3, the
    // error is 0.2, so they move to -0.1 and -0.2.
    if (i != 0) {
      a.posNow = a.posNow - change * 0.5f;
      b.posNow = b.posNow + change * 0.5f;
    } else {
      // The first point is held by the hand, so its neighbour takes the whole correction.
      b.posNow = b.posNow + change;
    }
  }
}

// Compares the straight distance between the ends with the rest length. For a rest length of 2.4,
// a span of 3.75 gives √0.64 = 0.8, and a span of 9.6 gives 0.5, raised to the 0.7 minimum. The
// lower bound is capped at 1 because std::clamp needs its bounds in order.
float RopeBridge::WidthFactor() const {
  if (ropeSegments.size() < 2) return 1;
  float rest = ropeSegLen * static_cast<float>(ropeSegments.size() - 1);
  Vec2 span = ropeSegments.back().posNow - ropeSegments.front().posNow;
  float length = std::sqrt(span.x * span.x + span.y * span.y);
  if (rest <= 0 || length <= rest) return 1;
  // A square root keeps a long shot visible instead of thinning it to a hair.
  return std::clamp(std::sqrt(rest / length), std::min(minWidthFactor, 1.0f), 1.0f);
}

void RopeBridge::CopyPoints(engine::LineRenderer& line, const std::vector<RopeSegment>& points,
                            float depth) {
  // Point by point into the renderer's own list, which keeps its storage between frames.
  line.SetPositionCount(static_cast<int>(points.size()));
  for (size_t i = 0; i < points.size(); ++i)
    line.SetPosition(static_cast<int>(i), {points[i].posNow.x, points[i].posNow.y, depth});
}

void RopeBridge::DrawRope() {
  engine::LineRenderer* line = lineRenderer.Get();
  if (!line) return;
  float width = lineWidth * WidthFactor();
  line->SetWidth(width, width);
  // Drawn at the hand's depth: with a perspective camera a depth of 0 would put the rope far
  // behind the play plane, away from the hero.
  float depth = StartPoint ? StartPoint->position().z : 0;
  CopyPoints(*line, ropeSegments, depth);
  // The border shrinks by the same factor as the core, so their proportions hold: 0.055 and 0.125
  // unstretched, 0.0385 and 0.0875 at a factor of 0.7.
  if (engine::LineRenderer* under = outline.Get()) {
    float outer = width + outlineWidth * WidthFactor();
    under->SetWidth(outer, outer);
    CopyPoints(*under, ropeSegments, depth + outlineDepth);
  }
}

ENGINE_COMPONENT(RopeBridge)

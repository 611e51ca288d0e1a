// The web rope drawn as a chain of points that hangs from the hero's hand to the moving tip,
// simulated every physics step and drawn by the line renderer on the same object, over a wider
// dark outline so it reads on pale and dark backdrops alike.
#pragma once

#include <vector>

#include "math/Vec.h"
#include "render/LineRenderer.h"
#include "scene/Component.h"
#include "scene/Registry.h"
#include "scene/Transform.h"

class RopeBridge : public engine::Component {
 public:
  struct RopeSegment {
    engine::Vec2 posNow;
    engine::Vec2 posOld;
  };

  // The rope hangs from StartPoint (the hand); EndPoint is the moving tip.
  engine::Handle<engine::Transform> StartPoint;
  engine::Handle<engine::Transform> EndPoint;
  // Found on this object when the rope starts.
  engine::Handle<engine::LineRenderer> lineRenderer;
  std::vector<RopeSegment> ropeSegments;
  // Rest distance between neighbouring points.
  float ropeSegLen = 0.1f;
  // Number of points.
  int segmentLength = 25;
  float lineWidth = 0.055f;
  // Drawn under the core, `outlineWidth` wider; none leaves a single line.
  engine::Handle<engine::LineRenderer> outline;
  float outlineWidth = 0.07f;
  // How far behind the core the outline lies (+z is away from the play camera), so the core
  // always draws over it.
  float outlineDepth = 0.01f;
  // The widths shrink as the rope stretches past its rest length, down to this share.
  float minWidthFactor = 0.7f;

  static void Describe(engine::TypeBuilder<RopeBridge>& t);

  // One physics step of `dt` seconds: verlet move under gravity, then the constraints.
  void Simulate(float dt);
  // Pins both ends and pulls neighbours towards `ropeSegLen`, 50 passes.
  void ApplyConstraint();
  // Copies the points into the line renderer at the hand's depth.
  void DrawRope();
  // The share of the widths for the rope's current stretch: 1 at rest, `minWidthFactor` at most
  // stretched.
  float WidthFactor() const;

 protected:
  void OnBegin() override;
  void OnPhysicsTick() override;
  void OnTick() override;

 private:
  void BuildSegments();
  static void CopyPoints(engine::LineRenderer& line, const std::vector<RopeSegment>& points,
                         float depth);
};

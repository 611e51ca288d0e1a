// Factories for tweens, and killing them. Transform tweens run in the transform's world and
// are keyed by its object; the others run in World::Current() and have no target until
// SetTarget gives them one. Every factory uses the default ease and scaled time.
#pragma once

#include <functional>

#include "math/Color.h"
#include "math/Quat.h"
#include "math/Vec.h"
#include "tween/TweenRef.h"
#include "tween/TweenTarget.h"

namespace engine {

class Transform;

namespace Tweens {

// World position.
TweenRef Move(Transform& t, Vec3 end, float duration);
TweenRef MoveX(Transform& t, float end, float duration);
TweenRef MoveY(Transform& t, float end, float duration);
TweenRef MoveZ(Transform& t, float end, float duration);
// Position in the parent's space.
TweenRef LocalMove(Transform& t, Vec3 end, float duration);
TweenRef LocalMoveX(Transform& t, float end, float duration);
TweenRef LocalMoveY(Transform& t, float end, float duration);
TweenRef LocalMoveZ(Transform& t, float end, float duration);
// Local scale.
TweenRef Scale(Transform& t, Vec3 end, float duration);
TweenRef Scale(Transform& t, float uniformEnd, float duration);
// Rotation to an orientation, the shortest way; Euler targets are degrees.
TweenRef Rotate(Transform& t, Quat end, float duration);
TweenRef Rotate(Transform& t, Vec3 endEuler, float duration);
TweenRef LocalRotate(Transform& t, Quat end, float duration);
TweenRef LocalRotate(Transform& t, Vec3 endEuler, float duration);
// World position along the straight line to `end` with `jumps` arcs of height `power` on
// top, along world y. The ease sets the progress along that path.
TweenRef JumpTo(Transform& t, Vec3 end, float power, int jumps, float duration);

// A plain number from `from` to `to`; `setter` gets the value on every update.
TweenRef To(float from, float to, float duration, std::function<void(float)> setter);
// A value read through `getter` when play begins, tweened to `end` and written through
// `setter`. For UI fill, colours, alpha, a camera's field of view: give the owner as target
// (SetTarget) so that its destruction stops the tween before the setter reaches it.
TweenRef To(std::function<float()> getter, std::function<void(float)> setter, float end,
            float duration);
TweenRef To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end,
            float duration);
TweenRef To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
            float duration);

// Kills the current world's tweens with this target; see TweenService::Kill.
int Kill(const TweenTarget& target, bool complete = false);
// Kills every tween of the current world; see TweenService::KillAll.
int KillAll(bool complete = false);

}  // namespace Tweens
}  // namespace engine

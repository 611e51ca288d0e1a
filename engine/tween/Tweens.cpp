/*
 * Builds tweens out of two nested closures: a starter, run when the delay ends, that fixes the
 * start value, and the writer it returns, which blends from there to the end at each eased
 * fraction. Transform tweens go through AddTransformTween and plain values through AddTween; both
 * hand the tween to a TweenService, which drives it from then on. Transform closures keep a Handle
 * instead of a reference, since the transform may be destroyed while the tween waits or plays.
 */
#include "tween/Tweens.h"

#include <cmath>

#include "math/Mathf.h"
#include "scene/Transform.h"
#include "scene/World.h"
#include "tween/TweenService.h"

namespace engine::Tweens {

namespace {

// Unclamped so that overshooting eases overshoot; the end itself is written exactly.
template <class V>
V Lerp(V a, V b, float e) {
  // The sum can miss b by rounding: from 1e8 to 1 in floats, b - a rounds to -1e8 and the result
  // would be 0. Past the end, 10 to 20 at e = 1.1 gives 21.
  return e == 1.0f ? b : a + (b - a) * e;
}

// Quat::Slerp clamps its fraction, which would flatten Back and Elastic eases.
Quat Slerp(Quat a, Quat b, float e) {
  if (e == 1.0f) return b;
  float d = Quat::Dot(a, b);
  // A quaternion and its negative are the same rotation, so flipping b takes the shorter way
  // round: d = -0.5 would be a 240 degree turn, 0.5 is one of 120.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  float wa = 1 - e, wb = e;
  // Close to parallel, s nears 0 and the divisions lose their meaning, and rounding can push d
  // above 1, where acos gives NaN. The linear weights stay in use there, and Normalized restores
  // unit length.
  if (d < 0.9995f) {
    float theta = std::acos(d);
    float s = std::sin(theta);
    wa = std::sin((1 - e) * theta) / s;
    wb = std::sin(e * theta) / s;
  }
  return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
      .Normalized();
}

// Returns a reference so that MoveAxis can read a component and assign it through the same call.
float& Axis(Vec3& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

Vec3 ReadPosition(const Transform& t, bool local) {
  return local ? t.localPosition() : t.position();
}

void WritePosition(Transform& t, bool local, Vec3 p) {
  if (local)
    t.SetLocalPosition(p);
  else
    t.SetPosition(p);
}

// Transform tweens: keyed by the object, stopped when the transform goes.
TweenRef AddTransformTween(Transform& t, float duration, Tween::Starter starter) {
  auto tween = std::make_shared<Tween>(std::move(starter), duration);
  tween->SetTarget(TweenTarget(t));
  tween->Bind(t.Id());
  return TweenService::Of(t.world()).Add(std::move(tween));
}

// Has no target until the caller sets one through the TweenRef, so until then Kill(target) cannot
// find it, though KillAll does.
TweenRef AddTween(float duration, Tween::Starter starter) {
  return TweenService::Of(World::Current())
      .Add(std::make_shared<Tween>(std::move(starter), duration));
}

TweenRef MovePosition(Transform& t, Vec3 end, float duration, bool local) {
  Handle<Transform> h(t);
  return AddTransformTween(t, duration, [h, end, local]() -> Tween::Writer {
    // The handle needs no null check here: the tween is bound to this transform and tests that it
    // is alive right before running the starter.
    Vec3 from = ReadPosition(*h, local);
    return [h, from, end, local](float e) {
      if (Transform* tr = h.Get()) WritePosition(*tr, local, Lerp(from, end, e));
    };
  });
}

// One axis only, so that another tween may drive the others at the same time.
TweenRef MoveAxis(Transform& t, int axis, float end, float duration, bool local) {
  Handle<Transform> h(t);
  return AddTransformTween(t, duration, [h, axis, end, local]() -> Tween::Writer {
    Vec3 start = ReadPosition(*h, local);
    float from = Axis(start, axis);
    return [h, axis, from, end, local](float e) {
      Transform* tr = h.Get();
      if (!tr) return;
      // Read afresh on each write; a position kept from the start would undo what other tweens did
      // to the other two axes.
      Vec3 p = ReadPosition(*tr, local);
      Axis(p, axis) = Lerp(from, end, e);
      WritePosition(*tr, local, p);
    };
  });
}

TweenRef Turn(Transform& t, Quat end, float duration, bool local) {
  Handle<Transform> h(t);
  // Slerp takes the dot product as a cosine and returns the end as it is at e = 1, so it has to be
  // of unit length.
  end = end.Normalized();
  return AddTransformTween(t, duration, [h, end, local]() -> Tween::Writer {
    Quat from = local ? h->localRotation() : h->rotation();
    return [h, from, end, local](float e) {
      Transform* tr = h.Get();
      if (!tr) return;
      if (local)
        tr->SetLocalRotation(Slerp(from, end, e));
      else
        tr->SetRotation(Slerp(from, end, e));
    };
  });
}

template <class V>
TweenRef ToValue(std::function<V()> getter, std::function<void(V)> setter, V end, float duration) {
  return AddTween(duration,
                  [getter = std::move(getter), setter = std::move(setter), end]() -> Tween::Writer {
                    // Read once, after the delay: changes made to the value while waiting move the
                    // start, later ones are overwritten by the next write.
                    V from = getter();
                    return [setter, from, end](float e) { setter(Lerp(from, end, e)); };
                  });
}

}  // namespace

TweenRef Move(Transform& t, Vec3 end, float duration) {
  return MovePosition(t, end, duration, false);
}
// Works on the world position, so under a rotated parent it can change several local components;
// LocalMoveX is the one that leaves local y and z alone.
TweenRef MoveX(Transform& t, float end, float duration) {
  return MoveAxis(t, 0, end, duration, false);
}
TweenRef MoveY(Transform& t, float end, float duration) {
  return MoveAxis(t, 1, end, duration, false);
}
TweenRef MoveZ(Transform& t, float end, float duration) {
  return MoveAxis(t, 2, end, duration, false);
}
TweenRef LocalMove(Transform& t, Vec3 end, float duration) {
  return MovePosition(t, end, duration, true);
}
TweenRef LocalMoveX(Transform& t, float end, float duration) {
  return MoveAxis(t, 0, end, duration, true);
}
TweenRef LocalMoveY(Transform& t, float end, float duration) {
  return MoveAxis(t, 1, end, duration, true);
}
TweenRef LocalMoveZ(Transform& t, float end, float duration) {
  return MoveAxis(t, 2, end, duration, true);
}

TweenRef Scale(Transform& t, Vec3 end, float duration) {
  Handle<Transform> h(t);
  return AddTransformTween(t, duration, [h, end]() -> Tween::Writer {
    Vec3 from = h->localScale();
    return [h, from, end](float e) {
      if (Transform* tr = h.Get()) tr->SetLocalScale(Lerp(from, end, e));
    };
  });
}
TweenRef Scale(Transform& t, float uniformEnd, float duration) {
  return Scale(t, Vec3{uniformEnd, uniformEnd, uniformEnd}, duration);
}

TweenRef Rotate(Transform& t, Quat end, float duration) { return Turn(t, end, duration, false); }
// The angles become a quaternion and the shorter arc is taken: from no rotation, three quarters of
// a turn about one axis runs as a quarter turn backwards, and a full turn does not move.
TweenRef Rotate(Transform& t, Vec3 endEuler, float duration) {
  return Turn(t, Quat::Euler(endEuler), duration, false);
}
TweenRef LocalRotate(Transform& t, Quat end, float duration) {
  return Turn(t, end, duration, true);
}
TweenRef LocalRotate(Transform& t, Vec3 endEuler, float duration) {
  return Turn(t, Quat::Euler(endEuler), duration, true);
}

TweenRef JumpTo(Transform& t, Vec3 end, float power, int jumps, float duration) {
  Handle<Transform> h(t);
  jumps = std::max(jumps, 1);
  return AddTransformTween(t, duration, [h, end, power, jumps]() -> Tween::Writer {
    Vec3 from = h->position();
    return [h, from, end, power, jumps](float e) {
      Transform* tr = h.Get();
      if (!tr) return;
      Vec3 p = Lerp(from, end, e);
      // Each jump is a parabola over its share of the path, `power` high at its middle.
      float u = Mathf::Clamp01(e) * static_cast<float>(jumps);
      // Keeps the position within the current jump. With 2 jumps and power 2, e = 0.25 gives u =
      // 0.5 and a height of 2; e = 0.5 gives 1, which wraps to 0 and touches the path. At e = 1 it
      // wraps to 0 too, so the last write lands on the end, and the clamp keeps an overshooting
      // ease from starting another jump.
      u -= std::floor(u);
      p.y += power * 4 * u * (1 - u);
      tr->SetPosition(p);
    };
  });
}

// The setter is not called here but first in the pass that ends the delay. With a duration of 0
// that pass writes `to` at once and `from` is never written.
TweenRef To(float from, float to, float duration, std::function<void(float)> setter) {
  return AddTween(duration, [setter = std::move(setter), from, to]() -> Tween::Writer {
    return [setter, from, to](float e) { setter(Lerp(from, to, e)); };
  });
}

TweenRef To(std::function<float()> getter, std::function<void(float)> setter, float end,
            float duration) {
  return ToValue(std::move(getter), std::move(setter), end, duration);
}
TweenRef To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end,
            float duration) {
  return ToValue(std::move(getter), std::move(setter), end, duration);
}
TweenRef To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
            float duration) {
  return ToValue(std::move(getter), std::move(setter), end, duration);
}

// Looks in the current world's service, while a transform tween is held by the service of its
// transform's own world.
int Kill(const TweenTarget& target, bool complete) {
  return TweenService::Of(World::Current()).Kill(target, complete);
}

int KillAll(bool complete) { return TweenService::Of(World::Current()).KillAll(complete); }

}  // namespace engine::Tweens

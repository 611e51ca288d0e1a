// How a transform chain lands in the play plane: the helpers the physics world's records and
// its sync pass share.
#pragma once

#include <cstdint>

#include "math/Mat4.h"
#include "scene/Transform.h"

namespace engine::planeframe {

inline uint64_t Mix(uint64_t h, uint64_t v) { return (h ^ v) * 1099511628211ull; }

// Changes whenever any transform from `t` up to (not including) `stop` changes or moves.
inline uint64_t ChainSig(const Transform* t, const Transform* stop) {
  uint64_t h = 1469598103934665603ull;
  for (; t && t != stop; t = t->parent()) {
    h = Mix(h, reinterpret_cast<uintptr_t>(t));
    h = Mix(h, t->version());
  }
  return h;
}

inline int Depth(const Transform* t) {
  int d = 0;
  for (t = t->parent(); t; t = t->parent()) ++d;
  return d;
}

using PlaneMap = float[2][3];

// The x and y rows of the world matrix: where each local axis of `t` lands in the plane.
inline void PlaneMapOf(const Transform& t, PlaneMap& out) {
  const Mat4 w = t.localToWorldMatrix();
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) out[r][c] = w.at(r, c);
}

}  // namespace engine::planeframe

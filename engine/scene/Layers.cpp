/*
 * Turns layer names into indexes and bit masks by scanning one process-wide array of names, which
 * SetNames replaces as a whole, so later lookups follow the new names.
 */
#include "scene/Layers.h"

#include <cstdint>

#include "core/Log.h"

namespace engine::Layers {

namespace {
std::array<std::string, kCount>& names() {
  static std::array<std::string, kCount> n = [] {
    std::array<std::string, kCount> a;
    a[0] = "Default";
    return a;
  }();
  return n;
}
}  // namespace

int NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so without this an empty name would match the first of
  // them.
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i)
    if (names()[i] == name) return i;
  return -1;
}

const std::string& LayerToName(int layer) {
  static const std::string none;
  return layer >= 0 && layer < kCount ? names()[layer] : none;
}

uint32_t GetMask(std::initializer_list<std::string_view> list) {
  uint32_t mask = 0;
  for (auto n : list) {
    int l = NameToLayer(n);
    if (l < 0)
      Log::Warning("Layers: no layer named '" + std::string(n) + "'");
    else
      mask |= 1u << l;
  }
  return mask;
}

void SetNames(const std::array<std::string, kCount>& n) { names() = n; }
const std::array<std::string, kCount>& Names() { return names(); }

}  // namespace engine::Layers

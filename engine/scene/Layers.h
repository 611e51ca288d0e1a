// The 32 named layers, from the content settings file "Settings/Layers".
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace engine::Layers {

constexpr int kCount = 32;
// Index of a named layer, or -1.
int NameToLayer(std::string_view name);
// Name of a layer, empty when unnamed or out of range.
const std::string& LayerToName(int layer);
// Bit mask of the named layers; unknown names are logged and skipped.
uint32_t GetMask(std::initializer_list<std::string_view> names);
void SetNames(const std::array<std::string, kCount>& names);
const std::array<std::string, kCount>& Names();

}  // namespace engine::Layers

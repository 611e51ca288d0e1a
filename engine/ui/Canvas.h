// A UI root. On the screen (the default) its children are laid out on the whole screen, scaled
// from a reference resolution, and canvases draw in sort order (higher in front) over the 3D
// frame. In the world it is a flat picture placed by its transform, facing every camera that
// draws it (see WorldCanvas), and takes no pointer.
#pragma once

#include "math/Vec.h"
#include "scene/Component.h"
#include "scene/Registry.h"
#include "ui/UiRect.h"

namespace engine {

class Canvas : public Component {
 public:
  enum class RenderMode { ScreenSpaceOverlay, WorldSpace };
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  // How ScaleWithScreenSize meets a screen of another shape: blend the two ratios, or take the
  // smaller (the whole reference stays on screen) or the larger (the reference fills it).
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{540, 960};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  // 0 follows the width, 1 the height, in between a logarithmic blend.
  float matchWidthOrHeight = 0;
  // Used in ConstantPixelSize mode.
  float scaleFactor = 1;
  int sortOrder = 0;

  static void Describe(TypeBuilder<Canvas>& t);

  bool worldSpace() const { return renderMode == RenderMode::WorldSpace; }

  // Pixels per canvas unit for a screen of this size.
  float ScaleFor(int screenWidth, int screenHeight) const;
  // For the current screen (engine::Input's size); 1 on a world canvas.
  float scale() const;
  // The whole screen; on a world canvas its own rectangle in canvas units, origin at its
  // lower-left corner (each camera places it elsewhere on its picture).
  UiRect screenRect() const;
  // Canvas units across the current screen, or across a world canvas.
  Vec2 size() const;

 protected:
  void OnActivate() override;
  void OnDeactivate() override;
};

template <>
struct EnumNames<Canvas::RenderMode> {
  static constexpr std::pair<Canvas::RenderMode, const char*> values[] = {
      {Canvas::RenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
      {Canvas::RenderMode::WorldSpace, "WorldSpace"}};
};

template <>
struct EnumNames<Canvas::ScaleMode> {
  static constexpr std::pair<Canvas::ScaleMode, const char*> values[] = {
      {Canvas::ScaleMode::ConstantPixelSize, "ConstantPixelSize"},
      {Canvas::ScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"}};
};

template <>
struct EnumNames<Canvas::ScreenMatchMode> {
  static constexpr std::pair<Canvas::ScreenMatchMode, const char*> values[] = {
      {Canvas::ScreenMatchMode::MatchWidthOrHeight, "MatchWidthOrHeight"},
      {Canvas::ScreenMatchMode::Expand, "Expand"},
      {Canvas::ScreenMatchMode::Shrink, "Shrink"}};
};

}  // namespace engine

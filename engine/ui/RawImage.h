// Shows a picture that is drawn at run time (a camera's RenderTexture, such as a 3D preview)
// stretched over its rectangle, tinted by its colour.
#pragma once

#include <memory>

#include "render/RenderTexture.h"
#include "ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
 public:
  // None draws nothing.
  std::shared_ptr<const RenderTexture> texture;

  static void Describe(TypeBuilder<RawImage>& t);

  void SetTexture(std::shared_ptr<const RenderTexture> t) { texture = std::move(t); }
  // Loads "RenderTexture/..." from content; logs and keeps the old picture when there is none.
  void SetTexturePath(const std::string& path);

  void Draw(UiPainter& painter, const UiNode& node) override;
};

}  // namespace engine

#include "ui/RawImage.h"

#include "core/Log.h"
#include "scene/GameObject.h"
#include "ui/UiPainter.h"

namespace engine {

void RawImage::Describe(TypeBuilder<RawImage>& t) {
  t.Base<Graphic>()
      .Field("texture", &RawImage::texture)
      .Method("SetTexture", &RawImage::SetTexturePath);
}

void RawImage::SetTexturePath(const std::string& path) {
  auto rt = Resources::Load<RenderTexture>(path);
  if (!rt) {
    Log::Error("RawImage '" + gameObject().name + "': no render texture at '" + path + "'");
    return;
  }
  texture = std::move(rt);
}

void RawImage::Draw(UiPainter& painter, const UiNode& node) {
  if (!texture) return;
  // The picture lives on the renderer that draws the cameras, which is the one painting now.
  painter.DrawTexture(texture->For(painter.renderer()), node.screen, {0, 0, 1, 1}, DrawColor(node));
}

ENGINE_COMPONENT(RawImage)

}  // namespace engine

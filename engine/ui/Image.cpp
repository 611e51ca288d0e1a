/*
 * Draws a sprite or plain colour as a triangle fan. Draw fits the node's rectangle to the sprite's
 * aspect if asked, has FillShape build the outline in unit coordinates, and hands points and uvs
 * to the painter with the graphic's final colour. The unit coordinates serve as uvs too, so a
 * partial fill crops the sprite instead of squeezing it.
 */
#include "ui/Image.h"

#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "scene/GameObject.h"
#include "ui/RectTransform.h"
#include "ui/UiPainter.h"

namespace engine {

void Image::Describe(TypeBuilder<Image>& t) {
  t.Base<Graphic>()
      .Field("sprite", &Image::sprite)
      .Field("type", &Image::type)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillAmount", &Image::fillAmount)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("preserveAspect", &Image::preserveAspect)
      .Method("SetFillAmount", &Image::SetFillAmount)
      .Method("SetSprite", &Image::SetSpritePath)
      .Method("SetNativeSize", &Image::SetNativeSize);
}

void Image::SetFillAmount(float amount) { fillAmount = std::clamp(amount, 0.f, 1.f); }

void Image::SetSpritePath(const std::string& path) {
  auto s = Resources::Load<Sprite>(path);
  if (!s) {
    Log::Error("Image '" + gameObject().name + "': no sprite at '" + path + "'");
    return;
  }
  sprite = std::move(s);
}

void Image::SetNativeSize() {
  if (!sprite) return;
  if (auto* rt = gameObject().GetComponent<RectTransform>())
    rt->SetSizeWithCurrentAnchors({float(sprite->width()), float(sprite->height())});
}

UiRect Image::DrawRect(const UiRect& rect) const {
  // A zero height, of sprite or rectangle, would divide by zero below, so the rectangle is
  // returned as given.
  if (!preserveAspect || !sprite || sprite->height() == 0 || rect.height <= 0) return rect;
  float aspect = float(sprite->width()) / sprite->height();
  UiRect r = rect;
  // Too wide for the sprite: the height is kept, so a square sprite in 200 x 100 is drawn 100 x
  // 100, moved 50 to the right.
  if (rect.width / rect.height > aspect) {
    r.width = rect.height * aspect;
    r.x += (rect.width - r.width) * 0.5f;
  } else {
    r.height = rect.width / aspect;
    r.y += (rect.height - r.height) * 0.5f;
  }
  return r;
}

namespace {
// Point on the rectangle's outline in the direction `deg` (0 = +x, counter-clockwise).
Vec2 OnOutline(float deg) {
  float a = deg * 3.14159265358979f / 180.f;
  float dx = std::cos(a), dy = std::sin(a);
  // Dividing by the larger component pushes the circle's point out to the square, so 45 degrees
  // lands on the corner (1, 1).
  float m = std::max(std::abs(dx), std::abs(dy));
  return {0.5f + 0.5f * dx / m, 0.5f + 0.5f * dy / m};
}
}  // namespace

void Image::FillShape(const UiRect& rect, std::vector<Vec2>& points, std::vector<Vec2>& uvs) const {
  points.clear();
  uvs.clear();
  // Clamped again because fillAmount is a public field that can be set without SetFillAmount; a
  // Simple image counts as full.
  float amount = type == Type::Filled ? std::clamp(fillAmount, 0.f, 1.f) : 1.f;
  if (amount <= 0) return;
  std::vector<Vec2> unit;  // in 0..1 of the rectangle, centre first
  if (type == Type::Simple || fillMethod != FillMethod::Radial360) {
    UiRect u{0, 0, 1, 1};
    if (type == Type::Filled && fillMethod == FillMethod::Horizontal) {
      u.width = amount;
      if (fillOrigin == 1) u.x = 1 - amount;
    } else if (type == Type::Filled && fillMethod == FillMethod::Vertical) {
      u.height = amount;
      if (fillOrigin == 1) u.y = 1 - amount;
    }
    // The first corner comes again at the end to close the fan.
    unit = {u.center(),           {u.x, u.y},      {u.xMax(), u.y},
            {u.xMax(), u.yMax()}, {u.x, u.yMax()}, {u.x, u.y}};
  } else {
    static constexpr float kOriginDeg[4] = {270, 0, 90, 180};
    float start = kOriginDeg[std::clamp(fillOrigin, 0, 3)];
    // Angles grow counter-clockwise, so a clockwise fill sweeps negative.
    float sweep = 360 * amount * (fillClockwise ? -1 : 1);
    unit.push_back({0.5f, 0.5f});
    unit.push_back(OnOutline(start));
    // Corners sit at 45° + k·90°; add those strictly inside the sweep so edges stay straight.
    float step = sweep < 0 ? -90.f : 90.f;
    // Finds the first corner in the sweep's direction. Clockwise from 270 at half fill the sweep
    // is -180: floor(2.5) gives 225, then comes 135, and the next, 45, lies past the end at 90.
    float first = sweep < 0 ? std::floor((start - 45) / 90) * 90 + 45
                            : std::ceil((start - 45) / 90) * 90 + 45;
    if (first == start) first += step;
    for (float c = first; sweep < 0 ? c > start + sweep : c < start + sweep; c += step)
      unit.push_back(OnOutline(c));
    unit.push_back(OnOutline(start + sweep));
  }
  for (Vec2 p : unit) {
    points.push_back({rect.x + p.x * rect.width, rect.y + p.y * rect.height});
    uvs.push_back(p);
  }
}

void Image::Draw(UiPainter& painter, const UiNode& node) {
  std::vector<Vec2> pts, uvs;
  FillShape(DrawRect(node.screen), pts, uvs);
  painter.DrawFan(sprite.get(), pts, uvs, DrawColor(node));
}

ENGINE_COMPONENT(Image)

}  // namespace engine

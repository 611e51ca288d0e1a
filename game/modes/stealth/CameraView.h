// A security camera: its head sweeps between two angles carrying a vision cone; when the cone
// catches the hero the camera freezes, turns its head onto the hero and raises the alarm.
#pragma once

#include <vector>

#include "scene/Component.h"
#include "scene/Registry.h"

namespace engine {
class Animator;
class MeshRenderer;
}  // namespace engine

namespace Vantor::Stealth {

class LineOfSight;

class CameraView : public engine::Component {
 public:
  float rotate = 20;  // scene data only
  float speed = 30;   // degrees a second
  float rotateMin = 20, rotateMax = 20;
  bool flip = false;  // scene data only
  bool isMoveCamera = false;
  engine::Handle<engine::GameObject> cam;
  engine::Handle<engine::MeshRenderer> mesh;
  engine::Handle<LineOfSight> lightView;
  std::vector<engine::Handle<engine::Animator>> animators;
  bool isEnd = false;

  static void Describe(engine::TypeBuilder<CameraView>& t);

  // The head's turn onto the hero: the angle between the cone's axis and the hero, and the
  // sign that brings the axis point nearer to the hero (+ only when - leaves it farther).
  static float AngleBetween(engine::Vec3 axis, engine::Vec3 toHero);
  void OnLose();

 protected:
  void OnBegin() override;
  void OnTick() override;

 private:
  void Sweep(float from, float to);
  void SetHeadAngle(float angle);
  float HeadAngle() const;
};

}  // namespace Vantor::Stealth

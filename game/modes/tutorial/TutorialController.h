// The tutorial room's director: it shows the lesson when play begins, loops the demonstration
// in the mini screen, and at the player's first tap clears the marks and lets the room start.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "render/RenderTexture.h"
#include "scene/Component.h"
#include "scene/GameObject.h"
#include "scene/Registry.h"
#include "scene/Routine.h"

namespace Vantor {

class TutorialElement;

class TutorialController : public engine::Component {
 public:
  // The controller created last; empty outside a tutorial room.
  static inline engine::Handle<TutorialController> Instance;

  // The overlay: hidden until Play.
  engine::Handle<engine::GameObject> view;
  // The demonstration, kept inactive; every loop runs a fresh copy of it.
  engine::Handle<engine::GameObject> resetObj;
  // Where the mini screen goes after the first tap.
  engine::Handle<engine::GameObject> upAnchor;
  engine::Handle<engine::GameObject> miniScreen;
  // Highlight marks in the room, hidden at the first tap.
  std::vector<engine::Handle<engine::GameObject>> mark;
  engine::Handle<TutorialElement> tutElement;
  engine::Handle<engine::GameObject> hand;
  // What the demonstration's camera films into.
  std::shared_ptr<const engine::RenderTexture> renderTexture;
  // The running copy of resetObj.
  engine::Handle<engine::GameObject> clone;
  // 0 before Play, 1 waiting for the first tap, 2 after it.
  int state = 0;

  static constexpr float kMiniScreenMoveSeconds = 0.5f;

  static void Describe(engine::TypeBuilder<TutorialController>& t);

  // Shows the lesson and starts the demonstration; called by the home screen's PLAY.
  void Play();
  // A fresh copy of the demonstration, started.
  void CreateTutorial();
  // The demonstration's loop ended: the copy goes and a new one starts from its first step.
  void Reset();
  // The room is won.
  void HideMiniScreen();
  void ClickStartAction();

 protected:
  void OnCreate() override { Instance = this; }
  void OnBegin() override;
  void OnTick() override;

 private:
  void FirstTap();
  void MoveMiniScreenUp();
  // The frame Play ran in: the press that clicked PLAY is not the first tap.
  uint64_t playFrame_ = UINT64_MAX;
};

}  // namespace Vantor

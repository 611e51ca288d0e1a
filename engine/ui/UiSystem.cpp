/*
 * Flattens each canvas into a list of UiNode, parents before children, and uses that one list both
 * ways: drawing walks it forward, hit testing backward. OnInput, Draw and Click apply the layouts
 * first, because screen rectangles are resolved from the tree as it stands. A press lives between
 * calls in pressed_, scroll_, touchesDown_ and three flags: PointerDown fills them, PointerMove
 * may turn the press into a drag, and PointerUp clears them before it delivers the release.
 * World-space canvases share the collecting and node drawing, but they are drawn per camera with
 * their own painter and take no part in hit testing.
 */
#include "ui/UiSystem.h"

#include <algorithm>
#include <cstdio>

#include "render/Camera.h"
#include "render/RenderSystem.h"
#include "scene/Input.h"
#include "ui/Canvas.h"
#include "ui/CanvasGroup.h"
#include "ui/Graphic.h"
#include "ui/InputField.h"
#include "ui/LayoutGroup.h"
#include "ui/RectMask.h"
#include "ui/RectTransform.h"
#include "ui/ScrollRect.h"
#include "ui/Selectable.h"
#include "ui/TouchArea.h"
#include "ui/UiFonts.h"
#include "ui/UiPainter.h"
#include "ui/WorldCanvas.h"

namespace engine {

namespace {

// Puts each parent's name in front while climbing, so Label under Panel under Root gives
// Root/Panel/Label, with no leading slash.
std::string PathOf(const GameObject& o) {
  std::string path = o.name;
  for (Transform* t = o.transform().parent(); t; t = t->parent())
    path = t->gameObject().name + "/" + path;
  return path;
}

std::string Point(Vec2 p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.0f, %.0f)", p.x, p.y);
  return buf;
}

// Like World::Find, but also finds inactive objects so a click can say why it failed.
GameObject* FindAny(const World& world, std::string_view path) {
  GameObject* inactive = nullptr;
  // True ends the search at an active object; the first inactive match is only remembered as the
  // fallback answer.
  auto consider = [&](Transform* t) {
    if (!t) return false;
    if (t->gameObject().activeInHierarchy()) return true;
    if (!inactive) inactive = &t->gameObject();
    return false;
  };
  // A path with a slash starts at a root, while a bare name is matched at any depth. "A/B/C"
  // splits into root A and rest "B/C"; "/A" has an empty rest, which selects the root itself.
  if (path.find('/') != std::string_view::npos) {
    if (path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
    // Roots may share a name, so the loop goes on past an inactive match: an active object under a
    // later root wins.
    for (Transform* r : world.Roots()) {
      if (r->gameObject().name != first) continue;
      Transform* t = rest.empty() ? r : r->Find(rest);
      if (consider(t)) return &t->gameObject();
    }
    return inactive;
  }
  GameObject* found = nullptr;
  for (Transform* r : world.Roots()) {
    r->VisitDepthFirst([&](Transform& t) {
      // The test of found keeps the first active match, whatever the walk visits after it.
      if (!found && t.gameObject().name == path && consider(&t)) found = &t.gameObject();
      return !found;
    });
    if (found) break;
  }
  return found ? found : inactive;
}

// Starts at the object itself, so its own switch is reported before a parent's, and the nearest
// inactive parent before a farther one.
std::string InactiveReason(const GameObject& o) {
  for (const Transform* t = &o.transform(); t; t = t->parent())
    if (!t->gameObject().activeSelf())
      return &t->gameObject() == &o ? "it is inactive"
                                    : "'" + t->gameObject().name + "' above it is inactive";
  return "it is not in the scene";
}

}  // namespace

// Both painters are given *fonts_, so fonts_ has to stay declared before them in the class:
// members are built in that order and destroyed in reverse.
UiSystem::UiSystem(World& world)
    : world_(world),
      fonts_(std::make_unique<UiFonts>()),
      painter_(std::make_unique<UiPainter>(*fonts_)),
      worldPainter_(std::make_unique<UiPainter>(*fonts_)) {}

// Defined here because the header only forward-declares UiFonts and UiPainter, and unique_ptr
// needs the complete types to delete them.
UiSystem::~UiSystem() = default;

UiSystem& UiSystem::Of(World& world) {
  if (auto* s = world.GetSystem<UiSystem>()) return *s;
  UiSystem& s = world.AddSystem(std::make_unique<UiSystem>(world));
  s.EnsureOverlay();
  return s;
}

// The flag keeps the callbacks from being registered twice, which would draw the canvases twice.
// Both callbacks capture this, so they must not be called once the system is gone.
void UiSystem::EnsureOverlay() {
  if (overlay_) return;
  overlay_ = true;
  RenderSystem::Of(world_).AddOverlay(kOverlayOrder, [this](SDL_Renderer& r, int w, int h) {
    // The render system restarts its frame count on every new target.
    Draw(r, w, h, RenderSystem::Of(world_).framesDrawn() == 0);
  });
  RenderSystem::Of(world_).AddCameraPass(
      [this](const Camera& camera, const CameraView& view, SDL_Renderer& r, int w, int h) {
        DrawWorld(camera, view, r, w, h);
      });
}

// Adding a canvas again changes nothing, not even its place. The place matters: it decides between
// canvases of equal sortOrder.
void UiSystem::AddCanvas(Canvas& c) {
  Handle<Canvas> h(c);
  if (std::find(canvases_.begin(), canvases_.end(), h) == canvases_.end()) canvases_.push_back(h);
}

// Also drops handles whose canvas no longer exists.
void UiSystem::RemoveCanvas(Canvas& c) {
  std::erase_if(canvases_, [&](const Handle<Canvas>& h) { return !h || h.Get() == &c; });
}

// Refills sorted_ on each call, so a caller that is still walking the list must not trigger
// another call without allowing for that.
const std::vector<Canvas*>& UiSystem::Canvases() {
  std::vector<Canvas*>& out = sorted_;
  out.clear();
  for (auto& h : canvases_)
    if (Canvas* c = h.Get(); c && c->IsActiveAndEnabled() && !c->worldSpace()) out.push_back(c);
  // An insertion sort: stable like the order canvases were added in, and with no buffer.
  for (size_t i = 1; i < out.size(); ++i)
    for (size_t j = i; j > 0 && out[j]->sortOrder < out[j - 1]->sortOrder; --j)
      std::swap(out[j], out[j - 1]);
  return out;
}

// Left unsorted, since the drawing order depends on the depth seen by each camera. It has its own
// buffer, so a list from Canvases() stays intact.
const std::vector<Canvas*>& UiSystem::WorldCanvases() {
  inWorld_.clear();
  for (auto& h : canvases_)
    if (Canvas* c = h.Get(); c && c->IsActiveAndEnabled() && c->worldSpace()) inWorld_.push_back(c);
  return inWorld_;
}

namespace {

// Calls `f` on each component of `o` that is a T, in order, without building a list.
template <class T, class F>
void ForEachOf(const GameObject& o, F&& f) {
  for (auto& c : o.components())
    if (auto* t = dynamic_cast<T*>(c.get())) f(*t);
}

// `f` arrives with the parent's values. A parent alpha of 0.5 and a group alpha of 0.4 give 0.2,
// or 0.4 if the group ignores its parents. A flag that is off stays off further down until a group
// with ignoreParentGroups sets it anew.
void ApplyGroups(const GameObject& o, UiNode& f) {
  ForEachOf<CanvasGroup>(o, [&](CanvasGroup& cg) {
    CanvasGroup* g = &cg;
    if (!g->enabled()) return;
    if (g->ignoreParentGroups) {
      f.alpha = g->alpha;
      f.interactable = g->interactable;
      f.blocksRaycasts = g->blocksRaycasts;
    } else {
      f.alpha *= g->alpha;
      f.interactable = f.interactable && g->interactable;
      f.blocksRaycasts = f.blocksRaycasts && g->blocksRaycasts;
    }
  });
}

// Appends in pre-order, so later siblings and deeper children come later and cover what came
// before. Each child works on its own copy of `frame`, so siblings do not affect each other.
void Visit(Transform& parent, const UiNode& frame, std::vector<UiNode>& out) {
  for (int i = 0; i < parent.childCount(); ++i) {
    Transform& t = *parent.GetChild(i);
    GameObject& o = t.gameObject();
    // A nested canvas is drawn as a canvas of its own.
    if (!o.activeSelf() || o.GetComponent<Canvas>()) continue;
    UiNode node = frame;
    node.object = &o;
    ApplyGroups(o, node);
    if (auto* rt = o.GetComponent<RectTransform>()) {
      node.rect = rt;
      node.screen = rt->Resolve(frame.screen, frame.ppu, node.ppu);
      if (auto* m = o.GetComponent<RectMask>(); m && m->enabled()) {
        // Set before the node is stored, so a mask also clips its own graphics. Nested masks can
        // only narrow the area: 0..100 and 60..150 leave 60..100.
        node.clip = node.clipped ? node.clip.Intersect(node.screen) : node.screen;
        node.clipped = true;
      }
      out.push_back(node);
    }
    // An object without a RectTransform gets no node, but its children are still visited, with the
    // rectangle from above and its own groups applied.
    Visit(t, node, out);
  }
}

}  // namespace

std::vector<UiNode> UiSystem::Collect(Canvas& canvas) const {
  std::vector<UiNode> out;
  CollectInto(canvas, out);
  return out;
}

// A screen canvas uses the same scale on both axes; a world canvas may have two different ones, so
// it goes to CollectAt directly.
void UiSystem::CollectInto(Canvas& canvas, std::vector<UiNode>& out) const {
  const float s = canvas.scale();
  CollectAt(canvas, canvas.screenRect(), {s, s}, out);
}

// Empties `out` first, so callers can reuse a buffer. The canvas object itself becomes the first
// node, even without a RectTransform, and its groups apply to everything below.
void UiSystem::CollectAt(Canvas& canvas, const UiRect& rect, Vec2 ppu,
                         std::vector<UiNode>& out) const {
  out.clear();
  UiNode root;
  root.object = &canvas.gameObject();
  root.screen = rect;
  root.ppu = ppu;
  ApplyGroups(canvas.gameObject(), root);
  out.push_back(root);
  Visit(canvas.transform(), root, out);
}

namespace {
// Children first, so a group that fits its content sees its children's final sizes.
void ApplyLayoutsBelow(Transform& t) {
  // Nested canvases are not skipped here as they are in Visit, so the outer canvas's pass reaches
  // their groups as well.
  for (int i = 0; i < t.childCount(); ++i) {
    Transform& c = *t.GetChild(i);
    if (c.gameObject().activeSelf()) ApplyLayoutsBelow(c);
  }
  ForEachOf<LayoutGroup>(t.gameObject(), [](LayoutGroup& g) {
    if (g.enabled()) g.Apply();
  });
}

// The full-screen touch areas' candidates in the order FindObjectsOfType gives them; world
// canvases take no pointer.
void CollectTouchAreas(Transform& t, std::vector<Handle<TouchArea>>& out) {
  if (!t.gameObject().activeInHierarchy()) return;
  // Returning here leaves out the whole subtree, not just this object.
  if (auto* c = t.gameObject().GetComponent<Canvas>(); c && c->enabled() && c->worldSpace())
    return;
  ForEachOf<TouchArea>(t.gameObject(), [&](TouchArea& a) {
    if (a.fullScreen && a.IsActiveAndEnabled()) out.emplace_back(&a);
  });
  for (int i = 0; i < t.childCount(); ++i) CollectTouchAreas(*t.GetChild(i), out);
}
}  // namespace

// The lists are shared buffers. An index checked against the current size still works if a list is
// refilled during Apply, where an iterator might not.
void UiSystem::ApplyLayouts() {
  const std::vector<Canvas*>& canvases = Canvases();
  for (size_t i = 0; i < canvases.size(); ++i) ApplyLayoutsBelow(canvases[i]->transform());
  const std::vector<Canvas*>& inWorld = WorldCanvases();
  for (size_t i = 0; i < inWorld.size(); ++i) ApplyLayoutsBelow(inWorld[i]->transform());
}

// Climbs from the target to its canvas, whose own object is still checked. The nearest enabled
// handler wins, and on the same object a Selectable goes before a TouchArea. The climb continues
// after a handler is found, so a button inside a scroll view yields both.
Component* UiSystem::HandlerOf(GameObject& target, ScrollRect** scroll) const {
  Component* handler = nullptr;
  *scroll = nullptr;
  for (Transform* t = &target.transform(); t; t = t->parent()) {
    GameObject& o = t->gameObject();
    if (!handler) {
      ForEachOf<Selectable>(o, [&](Selectable& s) {
        if (!handler && s.enabled()) handler = &s;
      });
    }
    if (!handler) {
      ForEachOf<TouchArea>(o, [&](TouchArea& a) {
        if (!handler && a.enabled() && !a.fullScreen) handler = &a;
      });
    }
    if (!*scroll)
      if (auto* s = o.GetComponent<ScrollRect>(); s && s->enabled()) *scroll = s;
    if (o.GetComponent<Canvas>()) break;
  }
  return handler;
}

// A Selectable answers for itself; any other handler must be active and allowed by its canvas
// groups.
bool UiSystem::HandlerInteractable(Component& handler) {
  if (auto* s = dynamic_cast<Selectable*>(&handler)) return s->IsInteractable();
  return handler.IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(handler.gameObject());
}

// Goes front to back by walking canvases and nodes in reverse and stops at the first node that
// catches the point. Alpha is not tested, so a transparent graphic with raycastTarget still
// catches. With no match all fields of the result are null.
UiSystem::Hit UiSystem::HitTest(Vec2 p) {
  Hit hit;
  const std::vector<Canvas*>& canvases = Canvases();
  for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
    std::vector<UiNode>& nodes = hitNodes_;
    CollectInto(**c, nodes);
    for (auto n = nodes.rbegin(); n != nodes.rend(); ++n) {
      if (!n->blocksRaycasts || !n->screen.Contains(p)) continue;
      if (n->clipped && !n->clip.Contains(p)) continue;
      bool catches = false;
      ForEachOf<Graphic>(*n->object, [&](Graphic& g) {
        if (g.enabled() && g.raycastTarget) catches = true;
      });
      if (!catches) continue;
      hit.target = n->object;
      // The handler may be null. The target still ends the search, so a plain panel shields the
      // buttons behind it.
      hit.handler = HandlerOf(*n->object, &hit.scroll);
      return hit;
    }
  }
  return hit;
}

namespace {
// Tests the types in the same order as HandlerOf; a component of another type is ignored.
void DeliverDown(Component& h, Vec2 p) {
  if (auto* s = dynamic_cast<Selectable*>(&h))
    s->OnPointerDown(p);
  else if (auto* a = dynamic_cast<TouchArea*>(&h))
    a->OnPointerDown(p);
}
void DeliverUp(Component& h, Vec2 p) {
  if (auto* s = dynamic_cast<Selectable*>(&h))
    s->OnPointerUp(p);
  else if (auto* a = dynamic_cast<TouchArea*>(&h))
    a->OnPointerUp(p);
}
}  // namespace

// Ends a press without a click: a pressed Selectable gets OnPointerUp at the last known position,
// but no OnClick.
void UiSystem::ClearPress() {
  if (Component* h = pressed_.Get()) {
    if (auto* s = dynamic_cast<Selectable*>(h)) s->OnPointerUp(lastAt_);
  }
  pressed_ = nullptr;
  touchesDown_.clear();
  scroll_ = nullptr;
  pointerDown_ = pressOnUi_ = dragging_ = false;
}

// Drops any earlier press first, so state from two presses never mixes.
void UiSystem::PointerDown(Vec2 p) {
  ClearPress();
  pointerDown_ = true;
  downAt_ = lastAt_ = p;
  Hit h = HitTest(p);
  pressOnUi_ = h.target != nullptr;
  // Pressing anything but the focused field ends its editing, before the new handler hears of the
  // press.
  if (InputField* f = focused(); f && h.handler != f) f->EndEdit();
  if (h.target) {
    // The scroll view and the handler are both remembered; PointerMove decides later which of them
    // gets the gesture.
    if (h.scroll && h.scroll->IsActiveAndEnabled() &&
        CanvasGroup::AllowsInteraction(h.scroll->gameObject()))
      scroll_ = h.scroll;
    if (h.handler && HandlerInteractable(*h.handler)) {
      pressed_ = h.handler;
      DeliverDown(*h.handler, p);
    }
    // A press caught by the UI does not reach the full-screen touch areas, even when no handler
    // took it.
    return;
  }
  for (Transform* r : world_.Roots()) CollectTouchAreas(*r, touchesDown_);
  // A copy: an entry may end the press (and clear the list) while it is walked.
  touchesWalked_.assign(touchesDown_.begin(), touchesDown_.end());
  for (auto& t : touchesWalked_)
    if (TouchArea* a = t.Get(); a && a->IsActiveAndEnabled()) a->OnPointerDown(p);
}

void UiSystem::PointerMove(Vec2 p) {
  if (!pointerDown_) return;
  Vec2 delta = p - lastAt_;
  lastAt_ = p;
  ScrollRect* s = scroll_.Get();
  if (!s) return;
  if (!dragging_) {
    if ((p - downAt_).Length() <= s->dragThreshold) return;
    // Past the threshold the press becomes a scroll: the pressed element is let go unclicked.
    dragging_ = true;
    // The first drag covers the whole way from the press. With a threshold of 10 and three moves
    // of 4, the third one scrolls by 12, not 4.
    delta = p - downAt_;
    if (Component* h = pressed_.Get()) {
      // Cleared before the call, so the later PointerUp finds no pressed element and sends no
      // click.
      pressed_ = nullptr;
      if (h->IsActiveAndEnabled()) DeliverUp(*h, p);
    }
  }
  s->DragBy(delta);
}

void UiSystem::PointerUp(Vec2 p) {
  if (!pointerDown_) return;
  // Gives the scroll view the last stretch of movement. A press that is not yet a drag skips this,
  // so the release itself cannot start one.
  if (dragging_) PointerMove(p);
  Component* h = pressed_.Get();
  // Swapped, so both lists keep their storage.
  std::vector<Handle<TouchArea>>& downs = touchesWalked_;
  downs.swap(touchesDown_);
  pressed_ = nullptr;
  touchesDown_.clear();
  scroll_ = nullptr;
  // Reset before the handlers run, so a handler that asks about the pointer or starts a new press
  // finds none in progress.
  pointerDown_ = pressOnUi_ = dragging_ = false;
  lastAt_ = p;
  if (h && h->IsActiveAndEnabled()) {
    // Tested before OnPointerUp, so changes made by that call do not alter where the release
    // landed.
    Hit at = HitTest(p);
    DeliverUp(*h, p);
    // A click needs the release over the element that was pressed. Interactability is asked again
    // because OnPointerUp may have changed it.
    if (at.handler == h && HandlerInteractable(*h))
      if (auto* s = dynamic_cast<Selectable*>(h)) s->OnClick();
  }
  for (auto& t : downs)
    if (TouchArea* a = t.Get(); a && a->IsActiveAndEnabled()) a->OnPointerUp(p);
}

// Layouts come first so the hit test sees current rectangles. The release has its own test, not an
// else, so a press and release reported in the same frame both go through.
void UiSystem::OnInput() {
  ApplyLayouts();
  Vec2 p = Input::pointerPosition();
  if (Input::pointerPressedThisFrame() && !pointerDown_)
    PointerDown(p);
  else if (Input::pointerHeld())
    PointerMove(p);
  if (Input::pointerReleasedThisFrame() && pointerDown_) PointerUp(p);
}

bool UiSystem::IsPointerOverUi() {
  // A press that began on the UI counts as over it until released, even after the pointer has
  // moved off.
  if (pointerDown_ && pressOnUi_) return true;
  return HitTest(Input::pointerPosition()).target != nullptr;
}

// Checks from the general to the particular, so `error` names the first obstacle. If all pass, the
// click takes the pointer's normal route through PointerDown and PointerUp at the element's
// centre. `error` is written only on failure.
bool UiSystem::Click(std::string_view objectPath, std::string& error) {
  std::string name = "'" + std::string(objectPath) + "'";
  ApplyLayouts();
  GameObject* obj = FindAny(world_, objectPath);
  if (!obj) {
    error = "click " + name + ": no such object";
    return false;
  }
  if (!obj->activeInHierarchy()) {
    error = "click " + name + ": hidden (" + InactiveReason(*obj) + ")";
    return false;
  }
  Canvas* canvas = obj->GetComponentInParent<Canvas>();
  if (!canvas || !canvas->IsActiveAndEnabled()) {
    error = "click " + name + ": not on an active canvas";
    return false;
  }
  if (canvas->worldSpace()) {
    error = "click " + name + ": on a world-space canvas, which takes no pointer";
    return false;
  }
  // The canvas object is exempt because CollectAt gives it a node without needing a RectTransform.
  if (!obj->GetComponent<RectTransform>() && obj != &canvas->gameObject()) {
    error = "click " + name + ": not a UI element (no RectTransform)";
    return false;
  }
  ScrollRect* scroll = nullptr;
  Component* handler = HandlerOf(*obj, &scroll);
  if (!handler) {
    error = "click " + name + ": nothing there takes a click (no button, toggle or input)";
    return false;
  }
  // Multiplies the group alpha by the object's own colour alpha, so either one at 0 counts as
  // hidden.
  float alpha = CanvasGroup::EffectiveAlpha(*obj);
  if (auto* g = obj->GetComponent<Graphic>()) alpha *= g->color.a;
  if (alpha <= 0) {
    error = "click " + name + ": hidden (alpha 0)";
    return false;
  }
  if (!HandlerInteractable(*handler)) {
    error = "click " + name + ": not interactable";
    return false;
  }
  auto nodes = Collect(*canvas);
  auto node =
      std::find_if(nodes.begin(), nodes.end(), [&](const UiNode& n) { return n.object == obj; });
  if (node == nodes.end()) {
    error = "click " + name + ": not laid out on its canvas";
    return false;
  }
  Vec2 at = node->screen.center();
  if (!canvas->screenRect().Contains(at)) {
    error = "click " + name + ": off screen (centre at " + Point(at) + ")";
    return false;
  }
  if (node->clipped && !node->clip.Contains(at)) {
    error = "click " + name + ": outside its mask (scrolled out of view)";
    return false;
  }
  if (!node->blocksRaycasts) {
    error = "click " + name + ": a canvas group lets the pointer through it";
    return false;
  }
  Hit hit = HitTest(at);
  if (!hit.target) {
    error = "click " + name + ": nothing catches the pointer at its centre " + Point(at);
    return false;
  }
  // Compares handlers, not targets, so a label lying on its button does not count as covering it.
  if (hit.handler != handler) {
    error = "click " + name + ": covered by '" + PathOf(*hit.target) + "' at " + Point(at);
    return false;
  }
  PointerDown(at);
  PointerUp(at);
  return true;
}

InputField* UiSystem::focused() const { return focused_.Get(); }

// focused_ is cleared before EndEdit, so a call back into SetFocus from there finds no old field
// to end again. Null just removes the focus.
void UiSystem::SetFocus(InputField* field) {
  InputField* old = focused_.Get();
  if (old && old != field) {
    focused_ = nullptr;
    old->EndEdit();
  }
  focused_ = field;
}

void UiSystem::Draw(SDL_Renderer& renderer, int width, int height, bool freshTarget) {
  // Applied again so that changes made since OnInput show in this picture.
  ApplyLayouts();
  painter_->Begin(renderer, width, height, Input::screenWidth(), Input::screenHeight(),
                  freshTarget);
  const std::vector<Canvas*>& canvases = Canvases();
  for (size_t i = 0; i < canvases.size(); ++i) {
    CollectInto(*canvases[i], drawNodes_);
    DrawNodes(*painter_, drawNodes_);
  }
  painter_->End();
}

void UiSystem::DrawNodes(UiPainter& painter, const std::vector<UiNode>& nodes) {
  for (const UiNode& n : nodes) {
    // Skips only this node. Its children carry their own alpha and can be visible if a group there
    // ignores its parents.
    if (n.alpha <= 0) continue;
    ForEachOf<Graphic>(*n.object, [&](Graphic& g) {
      if (!g.enabled()) return;
      // Set for each graphic; null removes a clip left by an earlier node.
      painter.SetClip(n.clipped ? &n.clip : nullptr);
      g.Draw(painter, n);
    });
  }
}

void UiSystem::DrawWorld(const Camera& camera, const CameraView& view, SDL_Renderer& renderer,
                         int width, int height) {
  // A new target (its first frame) may sit at the old one's address: the painter forgets its
  // textures at the first pass that draws, not again at every camera of that frame.
  const bool firstFrame = RenderSystem::Of(world_).framesDrawn() == 0;
  // Raised once on entering the first frame and lowered by the first pass that draws. If camera
  // one sees no canvas, camera two passes true to Begin and camera three false.
  if (firstFrame && !inFirstFrame_) worldFresh_ = true;
  inFirstFrame_ = firstFrame;
  placed_.clear();
  const std::vector<Canvas*>& canvases = WorldCanvases();
  for (Canvas* c : canvases) {
    WorldCanvas::Placement p;
    if (WorldCanvas::Place(*c, camera, view, p)) placed_.push_back({c, p.rect, p.ppu, p.depth});
  }
  if (placed_.empty()) return;
  // Far first, so nearer labels cover farther ones; equal depths keep the sort order, then the
  // order they became active (an insertion sort: stable, no scratch buffer).
  auto before = [](const Placed& a, const Placed& b) {
    // Depths 5, 20, 8 are drawn as 20, 8, 5.
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.canvas->sortOrder < b.canvas->sortOrder;
  };
  for (size_t i = 1; i < placed_.size(); ++i)
    for (size_t j = i; j > 0 && before(placed_[j], placed_[j - 1]); --j)
      std::swap(placed_[j], placed_[j - 1]);
  // The placements are already in this target's pixels, so the same size is passed as target and
  // as screen.
  worldPainter_->Begin(renderer, width, height, width, height, worldFresh_);
  worldFresh_ = false;
  for (const Placed& p : placed_) {
    CollectAt(*p.canvas, p.rect, p.ppu, drawNodes_);
    DrawNodes(*worldPainter_, drawNodes_);
  }
  worldPainter_->End();
}

}  // namespace engine

#include "scene/Templates.h"

#include "scene/ContentError.h"
#include "scene/FieldCodec.h"
#include "scene/Layers.h"
#include "scene/Registry.h"
#include "scene/Resources.h"
#include "scene/World.h"

namespace engine {

namespace {

using nlohmann::json;

void LoadComponents(const json& list, GameObject& o, LoadContext& ctx) {
  detail::ExpectType(list, json::value_t::array, "an array of components", ctx);
  for (size_t i = 0; i < list.size(); ++i) {
    PointerScope at(ctx, i);
    const json& entry = list[i];
    detail::ExpectType(entry, json::value_t::object, "a component object", ctx);
    auto typeIt = entry.find("$type");
    if (typeIt == entry.end() || !typeIt->is_string()) ctx.Fail("a component needs a \"$type\"");
    const std::string typeName = typeIt->get<std::string>();
    const ComponentType* type = Registry::Get().Find(typeName);
    if (!type) ctx.Fail("unknown component type '" + typeName + "'");
    if (!type->create) ctx.Fail("component type '" + typeName + "' cannot be made from content");
    Component* c = o.AddComponent(typeName);
    for (auto it = entry.begin(); it != entry.end(); ++it) {
      PointerScope field(ctx, it.key());
      if (it.key() == "$type") continue;
      if (it.key() == "$enabled") {
        bool on = true;
        FieldCodec<bool>::Load(it.value(), on, ctx);
        c->SetEnabled(on);
        continue;
      }
      const FieldInfo* f = type->FindField(it.key());
      if (!f) ctx.Fail("'" + typeName + "' has no field '" + it.key() + "'");
      f->load(c, it.value(), ctx);
    }
  }
}

void ApplyPlacement(const json& e, GameObject& o, LoadContext& ctx) {
  Transform& t = o.transform();
  if (auto it = e.find("position"); it != e.end()) {
    PointerScope at(ctx, "position");
    Vec3 p;
    FieldCodec<Vec3>::Load(*it, p, ctx);
    t.SetLocalPosition(p);
  }
  if (auto it = e.find("rotation"); it != e.end()) {
    PointerScope at(ctx, "rotation");
    Quat q;
    FieldCodec<Quat>::Load(*it, q, ctx);
    t.SetLocalRotation(q);
  }
  if (auto it = e.find("scale"); it != e.end()) {
    PointerScope at(ctx, "scale");
    Vec3 s;
    if (it->is_number()) {
      float v = detail::LoadFloat(*it, ctx);
      s = {v, v, v};
    } else {
      FieldCodec<Vec3>::Load(*it, s, ctx);
    }
    t.SetLocalScale(s);
  }
}

GameObject& BuildEntry(World& world, const json& e, Transform* parent, LoadContext& ctx) {
  detail::ExpectType(e, json::value_t::object, "an object entry", ctx);
  static const char* kKeys[] = {"name",  "tag",        "layer",    "active",   "position",
                                "rotation", "scale",   "components", "children", "template"};
  for (auto it = e.begin(); it != e.end(); ++it) {
    bool known = false;
    for (const char* k : kKeys) known = known || it.key() == k;
    if (!known) {
      PointerScope at(ctx, it.key());
      ctx.Fail("unknown key");
    }
  }

  GameObject* made = nullptr;
  if (auto it = e.find("template"); it != e.end()) {
    PointerScope at(ctx, "template");
    if (!it->is_string()) ctx.Fail("expected a template path");
    Handle<GameObject> source = Resources::LoadTemplate(it->get<std::string>());
    if (!source) ctx.Fail("no template at '" + it->get<std::string>() + "'");
    made = &CopyTree(world, *source);
  } else {
    made = &world.CreateDetached("GameObject");
  }
  GameObject& o = *made;
  if (parent) o.transform().SetParent(parent, false);

  if (auto it = e.find("name"); it != e.end()) {
    PointerScope at(ctx, "name");
    FieldCodec<std::string>::Load(*it, o.name, ctx);
  }
  if (auto it = e.find("tag"); it != e.end()) {
    PointerScope at(ctx, "tag");
    FieldCodec<std::string>::Load(*it, o.tag, ctx);
  }
  if (auto it = e.find("layer"); it != e.end()) {
    PointerScope at(ctx, "layer");
    if (it->is_string()) {
      int l = Layers::NameToLayer(it->get<std::string>());
      if (l < 0) ctx.Fail("no layer named '" + it->get<std::string>() + "'");
      o.SetLayer(l);
    } else {
      int l = 0;
      FieldCodec<int>::Load(*it, l, ctx);
      if (l < 0 || l >= Layers::kCount) ctx.Fail("layer must be 0..31");
      o.SetLayer(l);
    }
  }
  if (auto it = e.find("active"); it != e.end()) {
    PointerScope at(ctx, "active");
    bool on = true;
    FieldCodec<bool>::Load(*it, on, ctx);
    o.SetActive(on);
  }
  ApplyPlacement(e, o, ctx);
  if (auto it = e.find("components"); it != e.end()) {
    PointerScope at(ctx, "components");
    LoadComponents(*it, o, ctx);
  }
  if (auto it = e.find("children"); it != e.end()) {
    PointerScope at(ctx, "children");
    detail::ExpectType(*it, json::value_t::array, "an array of objects", ctx);
    for (size_t i = 0; i < it->size(); ++i) {
      PointerScope child(ctx, i);
      BuildEntry(world, (*it)[i], &o.transform(), ctx);
    }
  }
  return o;
}

// Copies one object and its subtree; fields are copied once every copy exists.
GameObject& CopyNode(World& world, const GameObject& s, Transform* parent, CopyContext& ctx,
                     std::vector<std::pair<const Component*, Component*>>& pairs) {
  GameObject& d = world.CreateDetached(s.name);
  d.tag = s.tag;
  d.SetLayer(s.layer());
  d.SetActive(s.activeSelf());
  const Transform& st = s.transform();
  Transform& dt = d.transform();
  dt.SetLocalPosition(st.localPosition());
  dt.SetLocalRotation(st.localRotation());
  dt.SetLocalScale(st.localScale());
  if (parent) dt.SetParent(parent, false);
  ctx.Map(s, d);
  ctx.Map(st, dt);
  for (auto& c : s.components()) {
    if (c.get() == &st) continue;
    const ComponentType* type = Registry::Get().FindByType(typeid(*c));
    if (!type || !type->create) {
      Log::Warning("Instantiate: a component of '" + s.name +
                   "' has no registered type and is not copied");
      continue;
    }
    Component* n = d.AddComponent(type->name);
    n->SetEnabled(c->enabled());
    ctx.Map(*c, *n);
    pairs.emplace_back(c.get(), n);
  }
  for (int i = 0; i < st.childCount(); ++i)
    CopyNode(world, st.GetChild(i)->gameObject(), &dt, ctx, pairs);
  return d;
}

}  // namespace

GameObject& BuildTemplate(World& world, const json& root, const std::string& file) {
  LoadContext ctx;
  ctx.file = file;
  GameObject* made = nullptr;
  try {
    made = &BuildEntry(world, root, nullptr, ctx);
    ctx.roots = {made};
    ctx.RunDeferred();
  } catch (...) {
    if (made) world.Destroy(*made);
    throw;
  }
  return *made;
}

void BuildSceneContent(World& world, std::string_view sceneName) {
  const std::string path = "Scenes/" + std::string(sceneName);
  auto json = Resources::LoadJson(path);
  if (!json) throw ContentError(path, "", "the scene file is missing");
  auto found = Resources::Locate(path, {".json"});
  LoadContext ctx;
  ctx.file = found->file.string();
  ctx.isScene = true;
  detail::ExpectType(*json, json::value_t::object, "a scene object", ctx);
  auto objects = json->find("objects");
  if (objects == json->end()) ctx.Fail("a scene needs \"objects\"");
  PointerScope at(ctx, "objects");
  detail::ExpectType(*objects, json::value_t::array, "an array of objects", ctx);
  std::vector<GameObject*> built;
  try {
    for (size_t i = 0; i < objects->size(); ++i) {
      PointerScope entry(ctx, i);
      built.push_back(&BuildEntry(world, (*objects)[i], nullptr, ctx));
    }
    ctx.roots = built;
    ctx.RunDeferred();
  } catch (...) {
    for (GameObject* o : built) world.Destroy(*o);
    throw;
  }
  for (GameObject* o : built) world.AttachToScene(*o, nullptr);
}

GameObject& CopyTree(World& world, const GameObject& source) {
  CopyContext ctx;
  std::vector<std::pair<const Component*, Component*>> pairs;
  GameObject& root = CopyNode(world, source, nullptr, ctx, pairs);
  for (auto& [from, to] : pairs) {
    const ComponentType* type = Registry::Get().FindByType(typeid(*from));
    for (const FieldInfo& f : type->fields) f.copy(from, to, ctx);
  }
  return root;
}

GameObject& World::Instantiate(const GameObject& original, Transform* parent) {
  GameObject& copy = CopyTree(*this, original);
  AttachToScene(copy, parent, false);
  return copy;
}

GameObject& World::Instantiate(const GameObject& original, Vec3 position, Quat rotation,
                               Transform* parent) {
  GameObject& copy = CopyTree(*this, original);
  AttachToScene(copy, parent, false, &position, &rotation);
  return copy;
}

}  // namespace engine

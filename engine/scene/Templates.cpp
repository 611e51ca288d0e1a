/*
 * Builds objects from JSON entries and copies object trees. BuildSceneContent and BuildTemplate
 * both go through BuildEntry, which makes an empty object or a template copy under its parent,
 * sets and checks its placement, adds components and then recurses into children. Objects are
 * built detached; deferred work runs once the whole tree stands, and a scene's objects are
 * attached last. Template entries and World::Instantiate share CopyTree, which copies the
 * structure first and the fields second. Malformed content is reported through the LoadContext.
 */
#include "scene/Templates.h"

#include <cmath>

#include "core/TextForm.h"
#include "scene/ContentError.h"
#include "scene/FieldCodec.h"
#include "scene/Layers.h"
#include "scene/Registry.h"
#include "scene/Resources.h"
#include "scene/World.h"

namespace engine {

namespace {

using nlohmann::json;

// Every key of a component entry but "$type" is one of its fields ("$enabled" switches it).
void LoadFields(const json& entry, Component& c, const ComponentType& type, LoadContext& ctx) {
  // Serves new components and, through ApplyOverrides, components that a template copy already
  // has, so a field the entry leaves out keeps the value it had. An unknown key fails the load
  // instead of being skipped.
  for (auto it = entry.begin(); it != entry.end(); ++it) {
    if (it.key() == "$type") continue;
    PointerScope field(ctx, it.key());
    if (it.key() == "$enabled") {
      bool on = true;
      FieldCodec<bool>::Load(it.value(), on, ctx);
      c.SetEnabled(on);
      continue;
    }
    const FieldInfo* f = type.FindField(it.key());
    // The line below uses f unchecked, so this relies on Fail not returning, as do the other
    // checks in these functions.
    if (!f) ctx.Fail("'" + type.name + "' has no field '" + it.key() + "'");
    f->load(&c, it.value(), ctx);
  }
}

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
    if (type->sceneOnly && !ctx.isScene)
      ctx.Fail("'" + typeName + "' belongs in a scene: it builds a room when it starts, so in a "
               "room or a template each room would build another");
    Component* c = o.AddComponent(typeName);
    LoadFields(entry, *c, *type, ctx);
  }
}

// A key that is absent leaves that part of the transform as it is, so a template copy keeps the
// template's value. The values are local to the parent.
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
    // A single number is a uniform scale: 2 becomes (2, 2, 2).
    if (it->is_number()) {
      float v = detail::LoadFloat(*it, ctx);
      s = {v, v, v};
    } else {
      FieldCodec<Vec3>::Load(*it, s, ctx);
    }
    t.SetLocalScale(s);
  }
}

// Where content may put things: the play area is a few units across, a UI canvas a few
// thousand pixels; beyond these, sizes that reach physics overflow a float (a radius times a
// scale, squared, times its area).
constexpr float kMaxWorldCoordinate = 1e6f;
constexpr float kMaxWorldScale = 1e3f;

std::string Triple(Vec3 v) {
  return "(" + FormatFloat(v.x) + ", " + FormatFloat(v.y) + ", " + FormatFloat(v.z) + ")";
}

// Checks the world placement of `o` and, for a template copy, of everything below it.
void CheckWorldPlacement(GameObject& o, bool subtree, LoadContext& ctx, const GameObject& top) {
  // World values take in the parents above: a scale of 100 under a parent scaled by 20 comes to
  // 2000 and fails, though each alone is within bounds.
  const Transform& t = o.transform();
  const Vec3 p = t.position();
  const Vec3 s = t.lossyScale();
  auto who = [&] {
    if (&o == &top) return std::string("the object");
    std::string path = o.name;
    for (const Transform* up = t.parent(); up && up != &top.transform(); up = up->parent())
      path = up->gameObject().name + "/" + path;
    return "'" + path + "' of the copy";
  };
  auto beyond = [](Vec3 v, float bound) {
    // Written as a negated <= so that NaN, for which <= is false, counts as beyond; testing for >
    // would let it through.
    return !(std::fabs(v.x) <= bound && std::fabs(v.y) <= bound && std::fabs(v.z) <= bound);
  };
  if (beyond(p, kMaxWorldCoordinate))
    ctx.Fail(who() + " lies at " + Triple(p) + ", beyond ±1e6 of the origin");
  if (beyond(s, kMaxWorldScale))
    ctx.Fail(who() + " has a world scale of " + Triple(s) + ", beyond ±1000");
  if (!subtree) return;
  for (int i = 0; i < t.childCount(); ++i)
    CheckWorldPlacement(t.GetChild(i)->gameObject(), true, ctx, top);
}

// The component an override names: "Type" (the object's only one of that type) or
// "Type[N]" (the Nth, counting from 0, in the object's order).
Component& OverrideTarget(GameObject& o, const std::string& key, const std::string& where,
                          LoadContext& ctx) {
  std::string typeName = key;
  size_t index = 0;
  bool indexed = false;
  // For "AudioSource[1]" the bracket is at 11, so digits is "1", typeName "AudioSource" and index
  // 1. A bare name keeps index 0 and is accepted only when there is exactly one match.
  if (auto open = key.find('['); open != std::string::npos && key.back() == ']') {
    const std::string digits = key.substr(open + 1, key.size() - open - 2);
    // At most three digits, and nothing but digits, so std::stoul below can neither overflow nor
    // throw.
    if (digits.empty() || digits.size() > 3 ||
        digits.find_first_not_of("0123456789") != std::string::npos)
      ctx.Fail("expected a component type, or a type and an index as in 'AudioSource[1]'");
    typeName = key.substr(0, open);
    index = std::stoul(digits);
    indexed = true;
  }
  if (!Registry::Get().Find(typeName)) ctx.Fail("unknown component type '" + typeName + "'");
  std::vector<Component*> matches;
  for (auto& c : o.components()) {
    // Looks up the component's own dynamic type, so a component of a type derived from the named
    // one does not match.
    const ComponentType* t = Registry::Get().FindByType(typeid(*c));
    if (t && t->name == typeName) matches.push_back(c.get());
  }
  if (matches.empty()) ctx.Fail(where + " has no '" + typeName + "' component");
  if (!indexed && matches.size() > 1)
    ctx.Fail(where + " has " + std::to_string(matches.size()) + " '" + typeName +
             "' components: name one as '" + typeName + "[0]'");
  if (index >= matches.size())
    ctx.Fail(where + " has only " + std::to_string(matches.size()) + " '" + typeName +
             "' component" + (matches.size() == 1 ? "" : "s"));
  return *matches[index];
}

// "overrides" on a template copy: child path ("" is the copy itself) → placement, active
// flag and component fields to set on what the template made.
void ApplyOverrides(const json& overrides, GameObject& copy, const std::string& templatePath,
                    LoadContext& ctx) {
  detail::ExpectType(overrides, json::value_t::object, "an object of child paths", ctx);
  // nlohmann::json keeps object keys sorted, so overrides apply in key order, with the copy itself
  // ("") first, whatever the order in the file.
  for (auto entry = overrides.begin(); entry != overrides.end(); ++entry) {
    PointerScope at(ctx, entry.key());
    const std::string& path = entry.key();
    const json& body = entry.value();
    detail::ExpectType(body, json::value_t::object, "an object of overrides", ctx);
    GameObject* target = &copy;
    if (!path.empty()) {
      Transform* t = copy.transform().Find(path);
      if (!t) ctx.Fail("the copy of '" + templatePath + "' has no child '" + path + "'");
      target = &t->gameObject();
    }
    const std::string where = path.empty() ? "the copy of '" + templatePath + "'" : "'" + path + "'";
    // The keys are all checked before one is applied, so a misspelt key fails before this target
    // changes. Placement on the copy itself is refused because BuildEntry has already set it from
    // the entry.
    for (auto it = body.begin(); it != body.end(); ++it) {
      const std::string& k = it.key();
      const bool placement = k == "position" || k == "rotation" || k == "scale" || k == "active";
      if (placement && path.empty()) {
        PointerScope key(ctx, k);
        ctx.Fail("the copy's own placement and active flag are set beside \"template\"");
      }
      if (!placement && k != "components") {
        PointerScope key(ctx, k);
        ctx.Fail("unknown key (an override sets \"position\", \"rotation\", \"scale\", "
                 "\"active\" or \"components\")");
      }
    }
    ApplyPlacement(body, *target, ctx);
    if (auto it = body.find("active"); it != body.end()) {
      PointerScope key(ctx, "active");
      bool on = true;
      FieldCodec<bool>::Load(*it, on, ctx);
      target->SetActive(on);
    }
    if (auto it = body.find("components"); it != body.end()) {
      PointerScope list(ctx, "components");
      detail::ExpectType(*it, json::value_t::object, "an object of component types", ctx);
      for (auto c = it->begin(); c != it->end(); ++c) {
        PointerScope type(ctx, c.key());
        Component& component = OverrideTarget(*target, c.key(), where, ctx);
        detail::ExpectType(c.value(), json::value_t::object, "an object of fields", ctx);
        // LoadFields passes over "$type" silently, so it has to be caught here.
        if (c.value().contains("$type")) {
          PointerScope field(ctx, "$type");
          ctx.Fail("the type is the key above; a component's type cannot be changed");
        }
        LoadFields(c.value(), component, *Registry::Get().FindByType(typeid(component)), ctx);
      }
    }
  }
}

GameObject& BuildEntry(World& world, const json& e, Transform* parent, LoadContext& ctx) {
  detail::ExpectType(e, json::value_t::object, "an object entry", ctx);
  static const char* kKeys[] = {"name",     "tag",   "layer",      "active",   "position",
                                "rotation", "scale", "components", "children", "template",
                                "overrides"};
  // Unknown keys fail before an object is made, so a misspelt "position" is reported and not lost.
  for (auto it = e.begin(); it != e.end(); ++it) {
    bool known = false;
    for (const char* k : kKeys) known = known || it.key() == k;
    if (!known) {
      PointerScope at(ctx, it.key());
      ctx.Fail("unknown key");
    }
  }

  GameObject* made = nullptr;
  std::string templatePath;
  if (auto it = e.find("template"); it != e.end()) {
    PointerScope at(ctx, "template");
    if (!it->is_string()) ctx.Fail("expected a template path");
    templatePath = it->get<std::string>();
    // Asked before LoadTemplate, which would meet the same entry again and recurse if the template
    // includes itself.
    if (std::string why = Resources::TemplateCycle(templatePath); !why.empty()) ctx.Fail(why);
    Handle<GameObject> source = Resources::LoadTemplate(templatePath);
    if (!source) ctx.Fail("no template at '" + templatePath + "'");
    // The copy brings the template root's name, tag, layer, active flag, placement and components.
    // The keys below replace only what the entry names, while "components" and "children" add to
    // what the copy has.
    made = &CopyTree(world, *source);
  } else {
    if (e.contains("overrides")) {
      PointerScope at(ctx, "overrides");
      ctx.Fail("overrides set values on a template copy: this entry has no \"template\"");
    }
    made = &world.CreateDetached("GameObject");
  }
  GameObject& o = *made;
  // Done before the placement is set and checked: CheckWorldPlacement needs the parents above,
  // which earlier BuildEntry calls have already placed.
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
      // A layer is given by name or by number. NameToLayer answers below zero for an unknown name;
      // a number must lie in 0 to Layers::kCount - 1.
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
  // Before the entry's own components and children, so overrides reach only the copy.
  if (auto it = e.find("overrides"); it != e.end()) {
    PointerScope at(ctx, "overrides");
    ApplyOverrides(*it, o, templatePath, ctx);
  }
  // Comes after the overrides, which may have moved or scaled children of the copy. Only a
  // template copy can have objects below it yet, so only then is the subtree walked; the entry's
  // own children are checked in their own BuildEntry calls.
  CheckWorldPlacement(o, !templatePath.empty(), ctx, o);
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
    // The copy got its transform from CreateDetached, and it is already filled and mapped above.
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
    // Fields are not copied yet: the pair is kept until every object and component in the tree has
    // its copy in ctx, so a field can refer to one that comes later.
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
    // Deferred work waits until the whole tree is built and ctx.roots holds its root.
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
  // LoadJson answers a missing file with nullptr; for a scene that is an error, so it is raised
  // here.
  if (!json) throw ContentError(path, "", "the scene file is missing");
  LoadContext ctx;
  // Has to follow LoadJson, since JsonFile gives "" for a path that is not loaded yet.
  ctx.file = Resources::JsonFile(path);
  // Lets LoadComponents accept sceneOnly types. BuildTemplate does not set it, so such a component
  // is refused in a template even when a scene uses that template.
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
  // Reached only when every entry and the deferred work have succeeded, so a malformed file
  // attaches nothing to the scene. The objects go in as roots, in file order.
  for (GameObject* o : built) world.AttachToScene(*o, nullptr);
}

GameObject& CopyTree(World& world, const GameObject& source) {
  CopyContext ctx;
  std::vector<std::pair<const Component*, Component*>> pairs;
  GameObject& root = CopyNode(world, source, nullptr, ctx, pairs);
  for (auto& [from, to] : pairs) {
    // The type needs no null check, because CopyNode lists a pair only when the component's type
    // is registered.
    const ComponentType* type = Registry::Get().FindByType(typeid(*from));
    for (const FieldInfo& f : type->fields) f.copy(from, to, ctx);
  }
  return root;
}

GameObject& World::Instantiate(const GameObject& original, Transform* parent) {
  // The copy is complete, fields included, before AttachToScene receives it.
  GameObject& copy = CopyTree(*this, original);
  AttachToScene(copy, parent, false);
  return copy;
}

GameObject& World::Instantiate(const GameObject& original, Vec3 position, Quat rotation,
                               Transform* parent) {
  // The copy has the original's local placement at this point; the new position and rotation go in
  // with the attach, not in a later step.
  GameObject& copy = CopyTree(*this, original);
  AttachToScene(copy, parent, false, &position, &rotation);
  return copy;
}

}  // namespace engine

/*
 * Keeps one record per component type, reachable by class name or by C++ type, and calls methods
 * on components by name. Add creates the record, which a TypeBuilder then fills; the first lookup
 * merges in what the type inherits. Lookups through Find and FindByType therefore return complete
 * records.
 */
#include "scene/Registry.h"

#include "core/Log.h"
#include "scene/GameObject.h"

namespace engine {

const FieldInfo* ComponentType::FindField(std::string_view n) const {
  for (auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const MethodInfo* ComponentType::FindMethod(std::string_view n) const {
  for (auto& m : methods)
    if (m.name == n) return &m;
  return nullptr;
}

Registry& Registry::Get() {
  static Registry r;
  return r;
}

ComponentType& Registry::Add(std::string name, std::type_index type) {
  // Registered under the unqualified class name, which is what content writes.
  if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
  auto t = std::make_unique<ComponentType>();
  t->name = name;
  t->type = type;
  ComponentType* raw = t.get();
  // The vector owns records through pointers, so its growth leaves the reference returned here and
  // both maps valid.
  types_.push_back(std::move(t));
  byName_[name] = raw;
  byType_[type] = raw;
  return *raw;
}

// Merging waits for a lookup because registrars are static objects, and a derived type may be
// registered before its base.
void Registry::Resolve(ComponentType& t) {
  if (t.resolved) return;
  // Set before recursing, so each type is merged once. A base must be registered by now, as later
  // lookups do not try again.
  t.resolved = true;
  if (t.base == std::type_index(typeid(void))) return;
  auto it = byType_.find(t.base);
  if (it == byType_.end()) return;
  // The base is completed first: with C on B on A, B gains A's entries before C copies B's.
  Resolve(*it->second);
  // Own entries win over inherited ones of the same name.
  for (const FieldInfo& f : it->second->fields)
    if (!t.FindField(f.name)) t.fields.push_back(f);
  for (const MethodInfo& m : it->second->methods)
    if (!t.FindMethod(m.name)) t.methods.push_back(m);
}

const ComponentType* Registry::Find(std::string_view name) {
  auto it = byName_.find(std::string(name));
  if (it == byName_.end()) return nullptr;
  Resolve(*it->second);
  return it->second;
}

const ComponentType* Registry::FindByType(std::type_index type) {
  auto it = byType_.find(type);
  if (it == byType_.end()) return nullptr;
  Resolve(*it->second);
  return it->second;
}

bool Registry::Invoke(Component& target, std::string_view method, const MethodArg& arg) {
  // typeid on a reference yields the object's actual class, so methods of the derived type are
  // found.
  const ComponentType* t = FindByType(typeid(target));
  const MethodInfo* m = t ? t->FindMethod(method) : nullptr;
  if (!m) {
    Log::Error("Invoke: '" + (t ? t->name : std::string("component")) + "' has no method '" +
               std::string(method) + "'");
    return false;
  }
  m->call(target, arg);
  return true;
}

bool Registry::InvokeOnObject(GameObject& target, std::string_view method, const MethodArg& arg) {
  bool any = false;
  // Index loop: a method may add components.
  for (size_t i = 0; i < target.components().size(); ++i) {
    Component& c = *target.components()[i];
    const ComponentType* t = FindByType(typeid(c));
    const MethodInfo* m = t ? t->FindMethod(method) : nullptr;
    if (!m) continue;
    m->call(c, arg);
    any = true;
  }
  return any;
}

std::string TypeNameOf(const std::type_info& type) {
  const ComponentType* t = Registry::Get().FindByType(type);
  return t ? t->name : std::string();
}

}  // namespace engine

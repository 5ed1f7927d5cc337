/*
 * Keeps a process-wide table of component types as two mirrored maps, name to type and type to
 * factory, size and field copy. Register is the only writer and keeps the pairing one to one; the
 * lookups read the same table. Nothing here locks, so registration must not run alongside lookups
 * on another thread.
 */
#include "engine/reflect/ComponentRegistry.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace ml {
namespace {

struct Table {
  std::map<std::string, std::type_index, std::less<>> byName;
  // Hashed: the cloner looks a type up for every component it copies.
  std::unordered_map<std::type_index, ComponentRegistry::TypeInfo> byType;
};

Table& Registry() {
  // Built on first use, so registrations made during static initialization of other files find it
  // ready.
  static Table table;
  return table;
}

}  // namespace

void ComponentRegistry::Register(std::string name, std::type_index type, Factory factory, size_t size,
                                 FieldCopy copyFields) {
  Table& t = Registry();
  // Drop the name this type had before, else it would still create the type: registering T as A
  // and then as B leaves only B.
  if (auto old = t.byType.find(type); old != t.byType.end() && old->second.name != name)
    t.byName.erase(old->second.name);
  // A name taken over from another type removes that type as well, so no byType entry is left
  // without its name.
  if (auto old = t.byName.find(name); old != t.byName.end() && old->second != type) t.byType.erase(old->second);
  t.byName.insert_or_assign(name, type);
  t.byType.insert_or_assign(type, TypeInfo{name, factory, size, copyFields});
  ComponentTypes::SetName(type, std::move(name));
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
  const Table& t = Registry();
  auto it = t.byName.find(name);
  return it == t.byName.end() ? nullptr : t.byType.at(it->second).factory();
}

bool ComponentRegistry::Has(std::string_view name) {
  const Table& t = Registry();
  return t.byName.find(name) != t.byName.end();
}

bool ComponentRegistry::Has(std::type_index type) { return Registry().byType.count(type) > 0; }

std::string_view ComponentRegistry::NameOf(std::type_index type) {
  const TypeInfo* info = Find(type);
  return info ? std::string_view(info->name) : std::string_view{};
}

const ComponentRegistry::TypeInfo* ComponentRegistry::Find(std::type_index type) {
  const Table& t = Registry();
  auto it = t.byType.find(type);
  return it == t.byType.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::Names() {
  std::vector<std::string> names;
  for (const auto& [name, type] : Registry().byName) names.push_back(name);
  return names;
}

}  // namespace ml

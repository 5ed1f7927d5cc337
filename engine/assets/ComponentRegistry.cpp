/*
 * Keeps two maps in one process-wide table, name to factory and type to name, that mirror each
 * other. Register keeps them in step, and the lookups read just one of them.
 */
#include "engine/assets/ComponentRegistry.h"

#include <algorithm>
#include <map>

namespace ml {
namespace {

struct Entry {
  std::type_index type;
  ComponentRegistry::Factory factory;
};

struct Table {
  // std::less<> lets find() take a string_view without building a std::string.
  std::map<std::string, Entry, std::less<>> byName;
  std::map<std::type_index, std::string> byType;
};

Table& Registry() {
  // Built on first use, so registration during static initialization of other units finds a ready
  // table.
  static Table table;
  return table;
}

}  // namespace

void ComponentRegistry::Register(std::string name, std::type_index type, Factory factory) {
  Table& t = Registry();
  // A type that changes its name drops the old one: A as "Foo", then as "Bar", leaves just "Bar".
  if (auto old = t.byType.find(type); old != t.byType.end() && old->second != name)
    t.byName.erase(old->second);
  // A name taken over by another type leaves the earlier type unregistered.
  if (auto old = t.byName.find(name); old != t.byName.end() && old->second.type != type)
    t.byType.erase(old->second.type);
  t.byName.insert_or_assign(name, Entry{type, factory});
  t.byType.insert_or_assign(type, name);
  // The name is moved last because both maps copy it first.
  ComponentTypes::SetName(type, std::move(name));
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
  const Table& t = Registry();
  auto it = t.byName.find(name);
  return it == t.byName.end() ? nullptr : it->second.factory();
}

bool ComponentRegistry::Has(std::string_view name) {
  const Table& t = Registry();
  return t.byName.find(name) != t.byName.end();
}

bool ComponentRegistry::Has(std::type_index type) { return Registry().byType.count(type) > 0; }

std::string_view ComponentRegistry::NameOf(std::type_index type) {
  const Table& t = Registry();
  auto it = t.byType.find(type);
  return it == t.byType.end() ? std::string_view{} : std::string_view(it->second);
}

std::vector<std::string> ComponentRegistry::Names() {
  std::vector<std::string> names;
  for (const auto& [name, entry] : Registry().byName) names.push_back(name);
  return names;
}

}  // namespace ml

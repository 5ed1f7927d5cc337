/*
 * Keeps a table from behaviour names to a pair of functions, so behaviours can be created or
 * cloned by callers that know only the name. Register, in the header, supplies both functions for
 * a type; Make and MakeCopy look the name up and call the matching one.
 */
#include "engine/anim/StateMachineBehaviour.h"

#include <map>

namespace ml {
namespace {

struct Entry {
  StateMachineBehaviourRegistry::Create create;
  StateMachineBehaviourRegistry::Copy copy;
};

// Process-wide like the component registry: types are registered once at
// start-up by the modules that define them.
std::map<std::string, Entry, std::less<>>& Table() {
  // Built on the first call, so a registration made during static initialisation still finds a
  // constructed table.
  static std::map<std::string, Entry, std::less<>> table;
  return table;
}

}  // namespace

void StateMachineBehaviourRegistry::Add(std::string name, Create create, Copy copy) {
  // Registering a name again replaces its earlier functions.
  Table().insert_or_assign(std::move(name), Entry{create, copy});
}

bool StateMachineBehaviourRegistry::Has(std::string_view name) { return Table().count(name) > 0; }

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviourRegistry::Make(std::string_view name) {
  auto it = Table().find(name);
  return it == Table().end() ? nullptr : it->second.create();
}

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviourRegistry::MakeCopy(std::string_view name,
                                                                               const StateMachineBehaviour& prototype) {
  auto it = Table().find(name);
  // The copy function casts the prototype to the type registered under this name without checking
  // it, so the two must match.
  return it == Table().end() ? nullptr : it->second.copy(prototype);
}

std::vector<std::string> StateMachineBehaviourRegistry::Names() {
  std::vector<std::string> out;
  for (const auto& [name, e] : Table()) out.push_back(name);
  return out;
}

}  // namespace ml

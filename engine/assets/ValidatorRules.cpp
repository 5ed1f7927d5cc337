/*
 * Keeps one process-wide list of named content rules and runs them over what the validator loaded.
 * Adding, removing, listing and running all work on that same list, which stays in the order the
 * names were first added. Each rule gets the same ContentCheck and reports its faults through it.
 */
#include "engine/assets/ValidatorRules.h"

#include <algorithm>

namespace ml {
namespace {

struct NamedRule {
  std::string name;
  ValidatorRules::Rule rule;
};

// Built on first use, so a rule can be added even during static initialization.
std::vector<NamedRule>& Table() {
  static std::vector<NamedRule> rules;
  return rules;
}

}  // namespace

const ContentCheck::LoadedPrefab* ContentCheck::FindPrefab(std::string_view name) const {
  for (const LoadedPrefab& p : prefabs_)
    if (p.name == name) return &p;
  return nullptr;
}

void ValidatorRules::Add(std::string name, Rule rule) {
  for (NamedRule& r : Table()) {
    if (r.name == name) {
      // Replaced in place, so the rule keeps its turn in the run order.
      r.rule = std::move(rule);
      return;
    }
  }
  Table().push_back({std::move(name), std::move(rule)});
}

void ValidatorRules::Remove(std::string_view name) {
  auto& t = Table();
  t.erase(std::remove_if(t.begin(), t.end(), [&](const NamedRule& r) { return r.name == name; }), t.end());
}

std::vector<std::string> ValidatorRules::Names() {
  std::vector<std::string> names;
  for (const NamedRule& r : Table()) names.push_back(r.name);
  return names;
}

void ValidatorRules::Run(ContentCheck& check) {
  // A copy, so a rule may add or remove rules without disturbing the walk.
  const std::vector<NamedRule> rules = Table();
  for (const NamedRule& r : rules) r.rule(check);
}

}  // namespace ml

/*
 * Checks loaded templates for wiring that the pickup code relies on but does not verify at run
 * time. The registered rule walks the objects of each loaded prefab and hands them to CheckObject,
 * which chooses checks by the components it finds. A TemplateCheck carries the prefab along, so
 * that a finding names the file, the object's path and the component. Broken wiring is reported as
 * a fault; a coin's unexpected layer or an empty layer mask is only a warning.
 */
#include "game/pickups/PickupValidatorRules.h"

#include <string>

#include "engine/assets/FieldInspector.h"
#include "engine/assets/ValidatorRules.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "game/core/ContactTag.h"
#include "game/pickups/CharacterStackPool.h"
#include "game/pickups/CoinController.h"
#include "game/pickups/GamblingMachine.h"
#include "game/pickups/LotteryMachine.h"
#include "game/pickups/NotifiableTrigger.h"
#include "game/pickups/ObstacleMoney.h"
#include "game/pickups/PickableMoney.h"
#include "game/pickups/PickableResource.h"
#include "game/pickups/Prisoner.h"
#include "game/pickups/SlotMachine.h"

namespace ml {
namespace {

// One template's faults, named by the component and the object they sit on.
class TemplateCheck {
 public:
  TemplateCheck(ContentCheck& check, const ContentCheck::LoadedPrefab& prefab) : check_(check), prefab_(prefab) {}

  void Fault(const SceneObject& o, std::string_view component, const std::string& message) {
    check_.Fault(prefab_.file, Where(o, component), message);
  }
  void Warn(const SceneObject& o, std::string_view component, const std::string& message) {
    check_.Warn(prefab_.file, Where(o, component), message);
  }
  // The player core finds these objects by their tag.
  void RequireTag(const SceneObject& o, std::string_view component, ContactTag kind) {
    if (!o.CompareTag(TagName(kind))) Fault(o, component, "must be tagged \"" + std::string(TagName(kind)) + "\"");
  }
  // Contacts reach the behaviours of the collider's own object.
  void RequireOwnTrigger(const SceneObject& o, std::string_view component) {
    const Collider* c = o.GetComponent<Collider>();
    if (!c || !c->IsTrigger()) Fault(o, component, "needs a trigger collider on the same object");
  }

 private:
  // Climbs from the object to the prefab root, whose own name is left out. An object Top under
  // Body gives "@Body/Top/PickableMoney"; the root itself gives "@/PickableMoney".
  std::string Where(const SceneObject& o, std::string_view component) const {
    std::string path;
    for (const Transform* t = &o.GetTransform(); t && t != &prefab_.root->GetTransform(); t = t->Parent())
      path = t->GetSceneObject().Name() + (path.empty() ? "" : "/" + path);
    return (path.empty() ? "@" : "@" + path) + "/" + std::string(component);
  }

  // Held by reference, so a TemplateCheck must not outlive the check and the prefab it was made
  // from.
  ContentCheck& check_;
  const ContentCheck::LoadedPrefab& prefab_;
};

// Reads a field through its reflected text, so private fields need no accessor. An unknown name
// yields 0; a known one must hold a number, because std::stoi throws on other text.
int IntField(Component& c, std::string_view name) {
  for (const FieldEntry& e : InspectFields(c))
    if (e.name == name) return std::stoi(e.value);
  return 0;
}

// Values arrive as text, so an unset reference shows as the word null and an empty string as two
// quotes. An unknown name counts as not set.
bool FieldSet(Component& c, std::string_view name) {
  for (const FieldEntry& e : InspectFields(c))
    if (e.name == name) return e.value != "null" && e.value != "\"\"";
  return false;
}

// The tagged trigger of a machine or course character: on the object or below it.
const Collider* TaggedTrigger(const SceneObject& root, ContactTag kind) {
  const Collider* found = nullptr;
  root.Walk([&](const SceneObject& o) {
    // Keeps the first match: objects visited after it leave the result unchanged.
    if (found) return false;
    const Collider* c = o.GetComponent<Collider>();
    // Tag and trigger must sit on the same object; a tagged parent with an untagged trigger child
    // does not count.
    if (o.CompareTag(TagName(kind)) && c && c->IsTrigger()) found = c;
    return !found;
  });
  return found;
}

// Unlike a money pile, which needs the trigger on its own object, a machine may carry it on a
// child.
void CheckMachine(TemplateCheck& t, const SceneObject& o, std::string_view type, ContactTag kind) {
  if (!TaggedTrigger(o, kind))
    t.Fault(o, type, "needs a trigger collider tagged \"" + std::string(TagName(kind)) + "\" on it or below it");
}

void CheckPrisoner(TemplateCheck& t, const SceneObject& o, Prisoner& prisoner) {
  // The prisoner switches off the first collider below it after a contact,
  // so that one must be the tagged trigger.
  const Collider* first = o.GetComponentInChildren<Collider>(true);
  const std::string_view tag = TagName(ContactTag::InteractiveCharacter);
  if (!first || !first->IsTrigger() || !first->CompareTag(tag))
    t.Fault(o, "Prisoner", "the first collider on or below it must be a trigger tagged \"" + std::string(tag) + "\"");
  // Without it OnCollisionPlayer has no patrol to stop, and a walking character would walk on
  // after being met.
  if (!FieldSet(prisoner, "_charPatrol")) t.Fault(o, "Prisoner", "_charPatrol is not set");
}

void CheckStackPool(TemplateCheck& t, const SceneObject& o, CharacterStackPool& pool) {
  for (const char* count : {"_stackWidthNum", "_stackDepthNum", "_stackWidthNumCreative", "_stackDepthNumCreative"})
    if (IntField(pool, count) < 1) t.Fault(o, "CharacterStackPool", std::string(count) + " must be at least 1");
  if (!FieldSet(pool, "_poolTransform")) t.Fault(o, "CharacterStackPool", "_poolTransform is not set");
  if (!FieldSet(pool, "_moneyPrefab")) t.Fault(o, "CharacterStackPool", "_moneyPrefab is not set");
}

// The tests are separate ifs, not alternatives, so an object with several of these components gets
// the findings of each.
void CheckObject(TemplateCheck& t, const SceneObject& o) {
  if (o.GetComponent<PickableMoney>()) {
    t.RequireTag(o, "PickableMoney", ContactTag::PickableMoney);
    t.RequireOwnTrigger(o, "PickableMoney");
    // PickableMoney holds only the value and the glide; the spin, glow and burst come from the
    // PickableResource on the same object.
    if (!o.GetComponent<PickableResource>()) t.Fault(o, "PickableMoney", "needs a PickableResource beside it");
  }
  if (auto* obstacle = o.GetComponent<ObstacleMoney>()) {
    t.RequireTag(o, "ObstacleMoney", ContactTag::ObstacleMoney);
    t.RequireOwnTrigger(o, "ObstacleMoney");
    // The price is a cost written as a positive amount; the board's default prefix already
    // supplies the minus sign.
    if (obstacle->PriceValue() <= 0) t.Fault(o, "ObstacleMoney", "_priceValue must be positive");
  }
  if (o.GetComponent<SlotMachine>()) CheckMachine(t, o, "SlotMachine", ContactTag::SlotMachine);
  if (o.GetComponent<LotteryMachine>()) CheckMachine(t, o, "LotteryMachine", ContactTag::Lottery);
  if (auto* coin = o.GetComponent<CoinController>()) {
    const Collider* pick = coin->Collider.Get();
    // Compared by object identity, because the reference may point at a collider elsewhere in the
    // template, whose contacts would reach that object's behaviours and not the coin.
    if (!pick || &pick->GetSceneObject() != &o || !pick->IsTrigger())
      t.Fault(o, "CoinController", "Collider must be a trigger sphere on the coin's own object");
    if (o.Layer() != Layers::COIN) t.Warn(o, "CoinController", "coins belong on the COIN layer");
  }
  if (auto* trigger = o.GetComponent<NotifiableTrigger>()) {
    t.RequireOwnTrigger(o, "NotifiableTrigger");
    // A mask of 0 contains no layer, so OnTriggerEnter would return at its layer test.
    if (trigger->DetectableLayer() == 0) t.Warn(o, "NotifiableTrigger", "_detectableLayer is empty: it never fires");
  }
  if (auto* prisoner = o.GetComponent<Prisoner>()) CheckPrisoner(t, o, *prisoner);
  if (auto* pool = o.GetComponent<CharacterStackPool>()) CheckStackPool(t, o, *pool);
}

}  // namespace

void RegisterPickupValidatorRules() {
  ValidatorRules::Add("pickup templates", [](ContentCheck& check) {
    for (const ContentCheck::LoadedPrefab& prefab : check.Prefabs()) {
      // Without a root there is nothing to walk, and Where needs it to build paths.
      if (!prefab.root) continue;
      TemplateCheck t(check, prefab);
      prefab.root->Walk([&](const SceneObject& o) {
        CheckObject(t, o);
        // Returning true lets the walk go on, so a fault on one object does not hide those on the
        // rest.
        return true;
      });
    }
  });
}

}  // namespace ml

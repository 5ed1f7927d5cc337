/*
 * Checks stage content before it is played and reports faults and warnings to the ContentCheck by
 * file and field. Four rules cover the pieces' markers and surroundings, the lists of the level
 * settings, the uniqueness of item keys, and the contact colliders of goals and items. The rules
 * share helpers but no state, so each gathers the level settings or templates it needs for itself.
 */
#include "game/stage/StageValidatorRules.h"

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/FieldInspector.h"
#include "engine/assets/Resources.h"
#include "engine/assets/ValidatorRules.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "game/config/LevelSetting.h"
#include "game/core/ContactTag.h"
#include "game/stage/GoalLine.h"
#include "game/stage/GroundChip.h"
#include "game/stage/ShoppingItem.h"
#include "game/stage/StageChip.h"

namespace ml {
namespace {

// Tolerance for position comparisons, so float rounding in authored transforms is not reported.
constexpr float EPSILON = 1e-3f;
// The steering casts its side rays this far above the character's feet;
// a wall lower than that is never found.
constexpr float SIDE_RAY_HEIGHT = 0.5f;
constexpr const char* PIECE_FOLDER = "stage/";
// Must match the name that ShoppingItem::Fields gives its key; after a rename there, ItemKeys
// would find nothing and the key rule would pass silently.
constexpr std::string_view ITEM_KEY_FIELD = "_itemID";

// Keeps a setting together with its file name, which the faults cite.
struct LevelRecord {
  std::string file;
  std::shared_ptr<const LevelSetting> setting;
};

std::vector<LevelRecord> LevelSettings() {
  std::vector<LevelRecord> out;
  // Either setting may be absent or fail to load; it is then left out and the rules run on what
  // remains.
  for (std::string_view name : {LevelSetting::RESOURCE_NAME, LevelSetting::CREATIVE_RESOURCE_NAME}) {
    if (!Resources::Exists(name)) continue;
    if (auto setting = Resources::Load<LevelSetting>(name)) out.push_back({Resources::FileOf(name), setting});
  }
  return out;
}

// "stage/<Name>" templates are pieces; subfolders hold their building blocks.
bool IsPieceName(std::string_view name) {
  // "stage/Bend" is a piece; "stage/walls/Bend" is not, because another slash follows the folder
  // prefix.
  return name.starts_with(PIECE_FOLDER) &&
         name.find('/', std::string_view(PIECE_FOLDER).size()) == std::string_view::npos;
}

std::vector<const ContentCheck::LoadedPrefab*> StagePieces(const ContentCheck& check) {
  // A set, because a template can be found in the folder and also be listed by several level
  // settings; it should be checked and reported once.
  std::set<std::string> names;
  for (const auto& p : check.Prefabs())
    if (IsPieceName(p.name)) names.insert(p.name);
  for (const LevelRecord& level : LevelSettings()) {
    names.insert(level.setting->StageStartArea().Name());
    for (const Prefab& p : level.setting->StageChips()) names.insert(p.Name());
    for (const Prefab& p : level.setting->ShopAreas()) names.insert(p.Name());
  }
  std::vector<const ContentCheck::LoadedPrefab*> out;
  // Names without a loaded template are dropped here, so callers get no null entries.
  for (const std::string& name : names)
    if (const auto* loaded = check.FindPrefab(name)) out.push_back(loaded);
  return out;
}

// Climbs from the object to the root and puts each name in front, leaving the root's own name out:
// Left below Walls gives "@Walls/Left", the root itself gives "@".
std::string PathBelow(const SceneObject& root, const SceneObject& o) {
  std::string path;
  for (const Transform* t = &o.GetTransform(); t && t != &root.GetTransform(); t = t->Parent())
    path = t->GetSceneObject().Name() + (path.empty() ? "" : "/" + path);
  return path.empty() ? "@" : "@" + path;
}

void CheckMarkers(ContentCheck& check, const std::string& file, const SceneObject& root, const StageChip& chip) {
  const Transform& rootT = root.GetTransform();
  if (const Transform* exit = chip.ExitPoint(); !exit) {
    check.Fault(file, "StageChip._exitPoint", "not set: the next piece has nowhere to attach");
  } else if (exit == &rootT || !exit->IsChildOf(&rootT)) {
    // The root is refused as its own exit because the next piece would then be attached where this
    // one begins.
    check.Fault(file, "StageChip._exitPoint", "must be an object below the piece's root");
  } else if (std::abs(exit->Position().x) > EPSILON) {
    // Only a warning: the next piece still attaches, but shifted sideways with the exit.
    check.Warn(file, "StageChip._exitPoint", "lies off the course line x = 0, which the steering assumes");
  }
  if (const Transform* entrance = chip.EntrancePoint(); !entrance) {
    check.Fault(file, "StageChip._entrancePoint", "not set");
  } else if ((entrance->Position() - rootT.Position()).Magnitude() > EPSILON) {
    check.Fault(file, "StageChip._entrancePoint",
                "must sit at the piece's root: pieces are placed by their root, so only then does the "
                "entrance meet the previous exit");
  }
  // StageGenerator::SnapChip adds the snap position to the root's own, so an offset here carries
  // over into the course.
  if (rootT.Position().Magnitude() > EPSILON)
    check.Warn(file, "transform.position", "the root is not at the origin: the piece is placed shifted by that offset");
}

// Colliders of the objects that would be active once the piece is placed
// (templates are never active themselves, so the own flags decide).
std::vector<const Collider*> PlacedColliders(const SceneObject& root) {
  std::vector<const Collider*> out;
  root.Walk([&](const SceneObject& o) {
    // Returning false keeps the walk out of the children too, since they are inactive along with
    // their parent.
    if (!o.ActiveSelf()) return false;
    for (const Collider* c : o.GetComponents<Collider>()) out.push_back(c);
    return true;
  });
  return out;
}

void CheckWalls(ContentCheck& check, const std::string& file, const SceneObject& root) {
  // Heights are measured from the root, so a piece authored at y = 2 needs walls that reach y =
  // 2.5.
  const float ground = root.GetTransform().Position().y;
  bool floor = false, left = false, right = false;
  for (const Collider* c : PlacedColliders(root)) {
    // Disabled colliders, triggers and other layers neither carry the character nor count as walls
    // here.
    if (!c->IsEnabled() || c->IsTrigger() || c->Layer() != Layers::GROUND) continue;
    const Aabb b = c->Bounds();
    // Each flag may come from a different collider. A box from x = -3 to 3 is floor; one from x =
    // 3 to 3.5 with its top at 1 is a right wall, but with its top at 0.3 it counts as neither.
    floor = floor || (b.min.x < 0 && b.max.x > 0);
    const bool tall = b.max.y >= ground + SIDE_RAY_HEIGHT;
    // The whole box must lie on one side of the course line, so a thick floor that spans it is not
    // taken for a wall.
    right = right || (tall && b.min.x > 0);
    left = left || (tall && b.max.x < 0);
  }
  if (!floor) check.Fault(file, "children", "no solid GROUND-layer floor under the course line");
  if (!left) check.Fault(file, "children", "no solid GROUND-layer wall left of the course, at least 0.5 m high");
  if (!right) check.Fault(file, "children", "no solid GROUND-layer wall right of the course, at least 0.5 m high");
}

void CheckGroundPieces(ContentCheck& check, const std::string& file, const SceneObject& root) {
  for (const GroundChip* g : root.GetComponentsInChildren<GroundChip>(true)) {
    if (!g->SurfaceMesh())
      check.Fault(file, PathBelow(root, g->GetSceneObject()) + ".GroundChip._surfaceMesh", "not set");
  }
}

void CheckPieces(ContentCheck& check) {
  for (const auto* piece : StagePieces(check)) {
    const StageChip* chip = piece->root->GetComponent<StageChip>();
    if (!chip) {
      check.Fault(piece->file, "components", "a stage piece needs a StageChip on its root");
      // The marker check needs the chip, and StageGenerator leaves such a template out anyway, so
      // the remaining checks are skipped.
      continue;
    }
    CheckMarkers(check, piece->file, *piece->root, *chip);
    CheckWalls(check, piece->file, *piece->root);
    CheckGroundPieces(check, piece->file, *piece->root);
  }
}

// At run time StageGenerator logs these gaps and carries on with a shorter course, so this rule
// turns them into faults beforehand.
void CheckLevelLists(ContentCheck& check) {
  for (const LevelRecord& level : LevelSettings()) {
    if (level.setting->StageStartArea().IsNone()) check.Fault(level.file, "_stageStartArea", "not set");
    if (level.setting->StageChips().empty()) check.Fault(level.file, "_stageChips", "lists no course chips");
    if (level.setting->ShopAreas().empty()) check.Fault(level.file, "_shopAreas", "lists no shop areas");
  }
}

// Every "_itemID" string field in the piece, with where it sits. Generic over
// the component that holds the key.
std::vector<std::pair<std::string, std::string>> ItemKeys(const SceneObject& root) {
  std::vector<std::pair<std::string, std::string>> out;
  root.Walk([&](const SceneObject& o) {
    for (const auto& c : o.Components()) {
      for (const FieldEntry& field : InspectFields(*c)) {
        // The kind is compared as well, so a field of the same name that holds something other
        // than a string is ignored.
        if (field.name != ITEM_KEY_FIELD || field.kind != FieldKind::String) continue;
        // The inspected value is JSON text, quotes included. With exceptions off, malformed text
        // gives a discarded value that is not a string; the key then stays empty and CheckItemKeys
        // reports it.
        const auto value = nlohmann::json::parse(field.value, nullptr, false);
        const std::string key = value.is_string() ? value.get<std::string>() : std::string();
        out.emplace_back(key, PathBelow(root, o) + "." + std::string(c->TypeName()) + "." + field.name);
      }
    }
    // Walks on below inactive objects too, unlike PlacedColliders, so a key on a hidden item is
    // still compared.
    return true;
  });
  return out;
}

// Bought keys pile up over all floors until the rotation wraps, so a key
// shared by two floors would show the second floor's item as sold.
void CheckItemKeys(ContentCheck& check) {
  for (const LevelRecord& level : LevelSettings()) {
    // Started afresh for each level setting: a key may recur in another setting, but not within
    // one setting's shop areas, nor twice on the same floor.
    std::map<std::string, std::string> seen;  // key -> file that uses it first
    for (const Prefab& shop : level.setting->ShopAreas()) {
      const auto* loaded = check.FindPrefab(shop.Name());
      if (!loaded) continue;
      for (const auto& [key, where] : ItemKeys(*loaded->root)) {
        if (key.empty()) {
          // Empty keys stay out of the map, so two of them are reported as empty and not as a
          // clash.
          check.Fault(loaded->file, where, "empty item key");
        } else if (auto [it, fresh] = seen.emplace(key, loaded->file); !fresh) {
          // The failed emplace leaves the first entry in place, so a third use also names the file
          // that had the key first.
          check.Fault(
              loaded->file, where,
              "item key '" + key + "' is used again (first in " + it->second + ", shop areas of " + level.file + ")");
        }
      }
    }
  }
}

// The player tells what it ran into by the tag of the collider it met.
void CheckContact(ContentCheck& check, const ContentCheck::LoadedPrefab& prefab, const SceneObject& o,
                  std::string_view component, const Collider* contact, ContactTag kind) {
  const std::string tag(TagName(kind));
  // The null test has to come first, as the other two read the collider. Whichever condition
  // fails, the item or goal gets one fault.
  if (!contact || !contact->IsTrigger() || !contact->GetSceneObject().CompareTag(tag))
    check.Fault(prefab.file, PathBelow(*prefab.root, o) + "." + std::string(component) + "._collider",
                "must be a trigger collider tagged \"" + tag + "\"");
}

void CheckContacts(ContentCheck& check) {
  // Covers every loaded template, not only stage pieces, so goals and items in nested building
  // blocks are checked as well.
  for (const ContentCheck::LoadedPrefab& prefab : check.Prefabs()) {
    if (!prefab.root) continue;
    prefab.root->Walk([&](const SceneObject& o) {
      if (const auto* goal = o.GetComponent<GoalLine>())
        CheckContact(check, prefab, o, "GoalLine", goal->GetCollider(), ContactTag::GoalLine);
      // A separate test and not an else, so an object that carries both components is checked for
      // both tags.
      if (const auto* item = o.GetComponent<ShoppingItem>())
        CheckContact(check, prefab, o, "ShoppingItem", item->GetCollider(), ContactTag::ShoppingItem);
      return true;
    });
  }
}

}  // namespace

// The rules do not depend on one another, so their order here is free.
void RegisterStageValidatorRules() {
  ValidatorRules::Add("stage pieces", CheckPieces);
  ValidatorRules::Add("stage level lists", CheckLevelLists);
  ValidatorRules::Add("stage shop item keys", CheckItemKeys);
  ValidatorRules::Add("stage contacts", CheckContacts);
}

}  // namespace ml

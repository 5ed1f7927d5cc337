#pragma once
#include <cstdint>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/config/Biome.h"
#include "game/config/BiomeInfo.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"

namespace ml {

// Chooses the biome of a level and applies it to the scene: fog colour, sky
// material, the matching scenery set under `_environments` (one child per
// biome, in Biome order), then BiomeChanged so that the ground pieces
// repaint. The scene starts in the yellow biome; the level's own biome
// (fixed by the general setting, or drawn at random) comes on StageLoaded.
class BiomeGenerator : public Behaviour, public IEventSubscribable<GameEventType> {
 public:
  // The biome applied last, kept across scene loads; null until the first
  // generator is created.
  static const BiomeInfo* CurrentBiome() { return currentBiome_ ? &*currentBiome_ : nullptr; }
  // Forgets the current biome (tests and tools that start over).
  static void ResetCurrentBiome() { currentBiome_.reset(); }
  // The scenery sets, one child per biome.
  Transform* Environments() const { return _environments.Get(); }
  // Puts back a biome kept from another moment of play (a replay's start).
  static void RestoreCurrentBiome(std::optional<BiomeInfo> info) { currentBiome_ = std::move(info); }

  // Catalogue lookup: the entry of that biome, else the first entry.
  static const BiomeInfo& GetBiomeInfo(Biome biome);
  // An entry drawn uniformly from the catalogue with the shared generator.
  static const BiomeInfo& GetRandomBiomeInfo();
  // The scheduled biome after `clearCount` cleared levels:
  // BiomeOrder[(clearCount / BiomeChangeInterval) mod count].
  static const BiomeInfo& GetBiomeInfo(int32_t clearCount);

  static void SetCurrentBiomeFog(const BiomeInfo& info);
  static void SetCurrentBiomeSky(const BiomeInfo& info);
  void SetCurrentBiomeEnvironment(const BiomeInfo& info);

  void Awake() override;
  void OnDestroy() override;
  void OnTriggerEvent(GameEventType eventType) override;
  void Fields(FieldVisitor& f) override;

 private:
  void ApplyBiome(const BiomeInfo& info);
  void ApplyFogDistances() const;

  Ref<Transform> _environments;
  // Scene settings of the fog; biomes change only its colour.
  bool _fogEnabled = true;
  float _fogStartDistance = 40.f;
  float _fogEndDistance = 130.f;

  static inline std::optional<BiomeInfo> currentBiome_;
};

}  // namespace ml

#pragma once
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/reflect/Prefab.h"
#include "engine/tween/Sequence.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"

namespace ml {

class Image;
class Label;

// A bar over a character in the world: remaining health, always facing
// the camera, with a damage number popping above it.
class HealthBar : public Behaviour, public IEventSubscribable<GameEventType> {
 public:
  void SetBarValue(float ratioValue, int remHealthValue, std::optional<int> damageValue = std::nullopt);

  void OnTriggerEvent(GameEventType) override {}
  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  Ref<Image> _barFillImage;
  Ref<Image> _barFillShadowImage;
  Ref<Label> _valueText;
  Prefab _damageValueTextPrefab;
  Ref<Transform> _mainCamTransform;
  Sequence _barFillSeq;
  Color _goodStateColor;
  Color _goodStateShadowColor;
  Color _averageStateColor;
  Color _averageStateShadowColor;
  Color _fairStateColor;
  Color _fairStateShadowColor;
};

}  // namespace ml

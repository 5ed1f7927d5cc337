#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/reflect/Prefab.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"
#include "game/player/IMoneyDisplay.h"

namespace ml {

class Camera;
class Canvas;
class GainedMoneyValueText;
class Label;
class RectTransform;
class StoredCoinArea;

// The heads-up display of the run: level number, coin balance, and the
// floating amounts over the character.
class PlayingWindow : public Behaviour, public IEventSubscribable<GameEventType>, public IMoneyDisplay {
 public:
  static constexpr const char* TAG = IMoneyDisplay::TAG;

  // The balance in the save record changed: show it and pulse.
  void StoreMoney(int moneyValue) override;
  void ShowGainedMoneyText(int value, Vec3 objectWorldPos) override;
  void ShowLostMoneyText(int value, Vec3 objectWorldPos) override;
  void ShowScoreText(int value, Vec3 objectWorldPos);
  // Adds to the shown balance, at once or when a coin has flown to the icon.
  void OnPickMoney(int moneyValue, Transform& playerTransform, bool shouldAnimate);

  // The point of `ui`'s parent rectangle that lies over a world point.
  static Vec2 GetCanvasLocalPosFromWorldPos(const Canvas& canvas, const Camera* mainCam, const RectTransform& ui,
                                            Vec3 worldObjectPos);

  StoredCoinArea* CoinArea() const { return _storedCoinArea.Get(); }
  Label* NowLevelText() const { return _nowLevelText.Get(); }
  GainedMoneyValueText* DisplayingGainedText() const;

  void OnTriggerEvent(GameEventType eventType) override;
  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // Instantiates a text template under the safe area, over the world point.
  SceneObject* SpawnOver(const Prefab& prefab, Vec3 worldPos);
  void PlaceOver(Transform& t, Vec3 worldPos) const;
  Camera* MainCam();
  void CentreLevelText();
  void PlaceLevelTextBesideTheBalance();

  Ref<Canvas> _canvas;
  Ref<Transform> _safeArea;
  Ref<StoredCoinArea> _storedCoinArea;
  Ref<Label> _nowLevelText;
  Prefab _collectedMoneyImagePrefab;
  Prefab _scoreTextPrefab;
  Prefab _gainedMoneyTextPrefab;
  Prefab _lostMoneyTextPrefab;
  bool _hideCoinAreaCreative = false;
  Ref<Camera> _mainCam;
  Ref<GainedMoneyValueText> _displayingGainedText;
  float levelTextX_ = 0.f;  // beside the balance, where the content puts it
  bool levelTextCentred_ = false;
};

}  // namespace ml

/*
 * Shows money and score changes during play as texts and flying coins placed over world positions.
 * SpawnOver instantiates a text prefab under the safe area, and PlaceOver converts the world point
 * to the screen and then to the parent's local space. Gains share one live text, whereas each loss
 * or score gets a new one. A picked coin flies to the balance, which is increased only when it
 * lands. The level text is centred while the balance is hidden and moves back when the player
 * enters the shop.
 */
#include "game/ui/windows/PlayingWindow.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Random.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/config/GameSetting.h"
#include "game/core/InGameEvents.h"
#include "game/core/Logger.h"
#include "game/ui/windows/GainedMoneyValueText.h"
#include "game/ui/windows/LevelLabel.h"
#include "game/ui/windows/LostMoneyValueText.h"
#include "game/ui/windows/ScoreValueText.h"
#include "game/ui/windows/StoredCoinArea.h"

namespace ml {

void PlayingWindow::Fields(FieldVisitor& f) {
  f("_canvas", _canvas);
  f("_safeArea", _safeArea);
  f("_storedCoinArea", _storedCoinArea);
  f("_nowLevelText", _nowLevelText);
  f("_collectedMoneyImagePrefab", _collectedMoneyImagePrefab);
  f("_scoreTextPrefab", _scoreTextPrefab);
  f("_gainedMoneyTextPrefab", _gainedMoneyTextPrefab);
  f("_lostMoneyTextPrefab", _lostMoneyTextPrefab);
  f("_hideCoinAreaCreative", _hideCoinAreaCreative);
}

void PlayingWindow::Awake() {
  InGameEvents::Subscribe(this);
  _mainCam = Camera::Main();
  if (_nowLevelText) _nowLevelText->SetText(LocalizedLevelText());
}

void PlayingWindow::Start() {
  const auto general = GameSetting::General();
  if (general && general->IsCreative() && _hideCoinAreaCreative && _storedCoinArea) {
    _storedCoinArea->GetSceneObject().SetActive(false);
    CentreLevelText();
  }
}

// The level number stands left of the coin balance, clear of its icon; with
// the balance hidden it takes the middle of the screen.
void PlayingWindow::CentreLevelText() {
  if (!_nowLevelText) return;
  if (auto* rect = _nowLevelText->GetComponent<RectTransform>()) {
    Vec2 at = rect->AnchoredPosition();
    // The original x is kept because PlaceLevelTextBesideTheBalance needs it to undo the centring.
    levelTextX_ = at.x;
    levelTextCentred_ = true;
    at.x = 0.f;
    rect->SetAnchoredPosition(at);
  }
}

// On the shopping floor the shopping window's balance takes the hidden
// one's place, where a centred level number would run into its coin.
void PlayingWindow::PlaceLevelTextBesideTheBalance() {
  // Only a text that was centred is moved, so entering the shop again changes nothing.
  if (!levelTextCentred_ || !_nowLevelText) return;
  if (auto* rect = _nowLevelText->GetComponent<RectTransform>()) {
    // Only x is restored; y is taken from the current position.
    rect->SetAnchoredPosition({levelTextX_, rect->AnchoredPosition().y});
    levelTextCentred_ = false;
  }
}

void PlayingWindow::OnTriggerEvent(GameEventType eventType) {
  if (eventType == GameEventType::PlayerEnteredShop) PlaceLevelTextBesideTheBalance();
}

void PlayingWindow::OnDestroy() { InGameEvents::Dispose(this); }

Camera* PlayingWindow::MainCam() {
  // The main camera may come into the scene after the window.
  if (!_mainCam) _mainCam = Camera::Main();
  return _mainCam.Get();
}

GainedMoneyValueText* PlayingWindow::DisplayingGainedText() const {
  GainedMoneyValueText* text = _displayingGainedText.Get();
  // An object marked for destruction can still be reached through the Ref. Treating it as absent
  // makes the next gain spawn a new text instead of adding to one about to vanish.
  return text && !text->GetSceneObject().IsDestroyRequested() ? text : nullptr;
}

Vec2 PlayingWindow::GetCanvasLocalPosFromWorldPos(const Canvas& canvas, const Camera* mainCam, const RectTransform& ui,
                                                  Vec3 worldObjectPos) {
  const Vec2 screen = RectTransformUtility::WorldToScreenPoint(mainCam, worldObjectPos);
  const RectTransform* parent = ui.ParentRect();
  // Without a parent rect this default value is what the caller gets.
  Vec2 local;
  if (parent) RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, screen, canvas.WorldCamera(), local);
  return local;
}

void PlayingWindow::PlaceOver(Transform& t, Vec3 worldPos) const {
  const RectTransform* rect = t.GetSceneObject().GetComponent<RectTransform>();
  if (!rect || !_canvas) return;
  // MainCam may store a camera it finds late, so it is not const; the cast lets this const method
  // use that lookup.
  Camera* cam = const_cast<PlayingWindow*>(this)->MainCam();
  const Vec2 p = GetCanvasLocalPosFromWorldPos(*_canvas, cam, *rect, worldPos);
  t.SetLocalPosition({p.x, p.y, 0});
}

SceneObject* PlayingWindow::SpawnOver(const Prefab& prefab, Vec3 worldPos) {
  if (!_safeArea) return nullptr;
  SceneObject* o = Instantiate(prefab, _safeArea.Get());
  if (!o) {
    Logger::Error("PlayingWindow: cannot instantiate text template '" + prefab.Name() + "'");
    return nullptr;
  }
  Transform& t = o->GetTransform();
  // The reset also decides where the object stays if PlaceOver returns early: at its parent's
  // origin, unrotated.
  t.SetLocalPositionAndRotation(Vec3::Zero(), Quat::Identity());
  PlaceOver(t, worldPos);
  return o;
}

// The amount is ignored: the balance view refreshes itself instead of being incremented.
void PlayingWindow::StoreMoney(int /*moneyValue*/) {
  if (!_storedCoinArea) return;
  _storedCoinArea->Refresh();
  _storedCoinArea->RippleView();
}

void PlayingWindow::ShowGainedMoneyText(int value, Vec3 objectWorldPos) {
  GainedMoneyValueText* text = DisplayingGainedText();
  if (!text) {
    SceneObject* o = SpawnOver(_gainedMoneyTextPrefab, objectWorldPos);
    text = o ? o->GetComponent<GainedMoneyValueText>() : nullptr;
    // Remembering the text lets the next gain join it. If the prefab lacks the component this
    // stores null, and the next call spawns again.
    _displayingGainedText = text;
  }
  if (!text) return;
  // The value is added before the rise restarts. For a text still on show, objectWorldPos is not
  // used, so the sum stays where the first gain appeared.
  text->SetValue(value);
  text->Animate();
}

void PlayingWindow::ShowLostMoneyText(int value, Vec3 objectWorldPos) {
  SceneObject* o = SpawnOver(_lostMoneyTextPrefab, objectWorldPos);
  if (auto* text = o ? o->GetComponent<LostMoneyValueText>() : nullptr) text->SetValue(value);
}

void PlayingWindow::ShowScoreText(int value, Vec3 objectWorldPos) {
  SceneObject* o = SpawnOver(_scoreTextPrefab, objectWorldPos);
  if (auto* text = o ? o->GetComponent<ScoreValueText>() : nullptr) text->SetValue(value);
}

void PlayingWindow::OnPickMoney(int moneyValue, Transform& playerTransform, bool shouldAnimate) {
  // This local Ref is captured by the completion callback below, which therefore does not depend
  // on the window still existing.
  Ref<StoredCoinArea> area = _storedCoinArea;
  if (!area) return;
  // Without the animation the balance is raised at once.
  if (!shouldAnimate) {
    area->RippleView();
    area->Increment(moneyValue);
    return;
  }
  // The coin becomes a sibling of the balance area, not a child of the safe area as the texts are;
  // PlaceOver converts to whichever parent the object has.
  Transform* parent = area->GetTransform().Parent();
  SceneObject* coin = Instantiate(_collectedMoneyImagePrefab, parent);
  if (!coin) {
    Logger::Error("PlayingWindow: cannot instantiate coin template '" + _collectedMoneyImagePrefab.Name() + "'");
    // A missing picture must not cost the player the shown increase, so it is applied as if there
    // were no animation.
    area->RippleView();
    area->Increment(moneyValue);
    return;
  }
  Transform& t = coin->GetTransform();
  t.SetLocalPositionAndRotation(Vec3::Zero(), Quat::Identity());
  PlaceOver(t, playerTransform.Position());
  // The scatter keeps coins picked at one spot from overlapping exactly: a coin placed at (200,
  // 300) lands with x from 170 to 300 and y from 200 to 310.
  const float dx = Random::Range(-30.f, 100.f);
  const float dy = Random::Range(-100.f, 10.f);
  t.SetLocalPosition(t.LocalPosition() + Vec3{dx, dy, 0});
  t.SetLocalScale(Vec3::Zero());
  TransformTweens::Scale(t, 1.f, 0.25f).SetEase(Ease::OutBack);
  // The target is read once, so a coin in flight does not follow an icon that moves later. Without
  // an icon it heads for the area itself.
  const Vec3 icon =
      area->CoinImageRect() ? area->CoinImageRect()->GetTransform().Position() : area->GetTransform().Position();
  Ref<SceneObject> picture(coin);
  // The flight starts at 0.2 s, just before the 0.25 s pop ends, and lands at 0.6 s.
  TransformTweens::Move(t, icon, 0.4f).SetEase(Ease::InQuad).SetDelay(0.2f).OnComplete([area, picture, moneyValue] {
    // Area and coin are checked separately, since either may be gone by the time of landing.
    if (area) {
      area->RippleView();
      area->Increment(moneyValue);
    }
    if (picture) {
      picture->SetActive(false);
      Destroy(picture.Get());
    }
  });
}

}  // namespace ml

/*
 * Binds each UI component class to a string key in the component registry. The calls are
 * independent of each other here: none uses the result of an earlier one. Each key is a literal
 * spelled like its class, not derived from it, so renaming a class leaves its key unchanged, and
 * changing a key breaks content that still uses the old one. A new component needs both its
 * include above and a line in the function.
 */
#include "game/ui/windows/GameUiComponents.h"

#include "engine/reflect/ComponentRegistry.h"
#include "game/core/flow/LoadingWindow.h"
#include "game/ui/widgets/DamageValueText.h"
#include "game/ui/widgets/FunctionalButton.h"
#include "game/ui/widgets/HealthBar.h"
#include "game/ui/widgets/InkBar.h"
#include "game/ui/widgets/IntervalGauge.h"
#include "game/ui/widgets/LocalizedText.h"
#include "game/ui/widgets/RoundedButton.h"
#include "game/ui/widgets/SquaredButton.h"
#include "game/ui/windows/AppVersionText.h"
#include "game/ui/windows/CoinMultiplierGauge.h"
#include "game/ui/windows/FailedWindow.h"
#include "game/ui/windows/GainedMoneyValueText.h"
#include "game/ui/windows/HomeWindow.h"
#include "game/ui/windows/LostMoneyValueText.h"
#include "game/ui/windows/NoticeWindow.h"
#include "game/ui/windows/PlayingWindow.h"
#include "game/ui/windows/ResultWindow.h"
#include "game/ui/windows/RiseText.h"
#include "game/ui/windows/SafeAreaPadding.h"
#include "game/ui/windows/ScalingText.h"
#include "game/ui/windows/ScoreValueText.h"
#include "game/ui/windows/SettingWindow.h"
#include "game/ui/windows/ShopJoystickView.h"
#include "game/ui/windows/ShoppingWindow.h"
#include "game/ui/windows/StoredCoinArea.h"
#include "game/ui/windows/SystemMessageText.h"
#include "game/ui/windows/TemplateFailedWindow.h"
#include "game/ui/windows/TemplateResultWindow.h"
#include "game/ui/windows/UIManager.h"
#include "game/ui/windows/UiSounds.h"
#include "game/ui/windows/WorldBoardClearance.h"

namespace ml {

void RegisterGameUiComponents() {
  RegisterComponent<LoadingWindow>("LoadingWindow");
  RegisterComponent<UIManager>("UIManager");
  RegisterComponent<UiSounds>("UiSounds");
  RegisterComponent<WorldBoardClearance>("WorldBoardClearance");
  RegisterComponent<HomeWindow>("HomeWindow");
  RegisterComponent<SettingWindow>("SettingWindow");
  RegisterComponent<AppVersionText>("AppVersionText");
  RegisterComponent<PlayingWindow>("PlayingWindow");
  RegisterComponent<StoredCoinArea>("StoredCoinArea");
  // PlayingWindow looks for GainedMoneyValueText, LostMoneyValueText and ScoreValueText on the
  // objects it instantiates from its text prefabs, so those templates depend on these keys.
  RegisterComponent<GainedMoneyValueText>("GainedMoneyValueText");
  RegisterComponent<LostMoneyValueText>("LostMoneyValueText");
  RegisterComponent<ScoreValueText>("ScoreValueText");
  RegisterComponent<DamageValueText>("DamageValueText");
  RegisterComponent<RiseText>("RiseText");
  RegisterComponent<ScalingText>("ScalingText");
  RegisterComponent<ResultWindow>("ResultWindow");
  RegisterComponent<CoinMultiplierGauge>("CoinMultiplierGauge");
  RegisterComponent<FailedWindow>("FailedWindow");
  // The template windows have keys of their own beside FailedWindow and ResultWindow, so content
  // chooses between them by name.
  RegisterComponent<TemplateFailedWindow>("TemplateFailedWindow");
  RegisterComponent<TemplateResultWindow>("TemplateResultWindow");
  RegisterComponent<NoticeWindow>("NoticeWindow");
  // NoticeWindow expects this component on its system text template and logs an error when it is
  // absent.
  RegisterComponent<SystemMessageText>("SystemMessageText");
  RegisterComponent<ShoppingWindow>("ShoppingWindow");
  RegisterComponent<ShopJoystickView>("ShopJoystickView");
  RegisterComponent<SafeAreaPadding>("SafeAreaPadding");
  // HomeWindow refers to its start button by this type, not as a plain Button, so the component
  // has to sit on that object.
  RegisterComponent<FunctionalButton>("FunctionalButton");
  RegisterComponent<RoundedButton>("RoundedButton");
  RegisterComponent<SquaredButton>("SquaredButton");
  RegisterComponent<InkBar>("InkBar");
  RegisterComponent<HealthBar>("HealthBar");
  RegisterComponent<IntervalGauge>("IntervalGauge");
  RegisterComponent<LocalizedText>("LocalizedText");
}

}  // namespace ml

#pragma once
#include "engine/math/Color.h"
#include "engine/platform/SavePropertyVisitor.h"

namespace ml {

// One set of live-edited presentation values. A fresh record is all false
// and zero (colours included); the debug views write their own defaults.
struct DebugSettings {
  bool ShowAllUI = false;
  bool ShowSettingsButton = false;
  bool ShowCoin = false;
  bool ShowCurrentLevel = false;
  bool ShowUpgrades = false;
  bool ShowSkinShop = false;
  bool ShowNavigation = false;
  bool ShowOnboarding = false;
  bool ShowStackPoint = false;
  bool ShowPraise = false;
  bool ShowCoinPick = false;
  bool ShowFailUI = false;
  bool ShowEndUI = false;
  Color SkyBoxTopColor = Color::Clear();
  Color SkyBoxEquatorColor = Color::Clear();
  Color SkyBoxBottomColor = Color::Clear();
  bool EnableFog = false;
  Color FogColor = Color::Clear();
  bool ShowEnv = false;
  bool EnableCamShake = false;
  float PlayingCamRotX = 0.f;
  float PlayingCamRotY = 0.f;
  float PlayingCamDampingX = 0.f;
  float PlayingCamDampingY = 0.f;
  float PlayingCamDampingZ = 0.f;
  float PlayingCamFOV = 0.f;

  void SaveProperties(SavePropertyVisitor& p);
  bool operator==(const DebugSettings&) const = default;
};

}  // namespace ml

/*
 * Passes each debug value to a SavePropertyVisitor under its member's name.
 */
#include "game/config/DebugSettings.h"

namespace ml {

// A member added to the struct needs a line here too: the defaulted comparison picks it up by
// itself, but this list does not. The strings are separate from the member names, so renaming a
// member alone leaves its saved name unchanged.
void DebugSettings::SaveProperties(SavePropertyVisitor& p) {
  p("ShowAllUI", ShowAllUI);
  p("ShowSettingsButton", ShowSettingsButton);
  p("ShowCoin", ShowCoin);
  p("ShowCurrentLevel", ShowCurrentLevel);
  p("ShowUpgrades", ShowUpgrades);
  p("ShowSkinShop", ShowSkinShop);
  p("ShowNavigation", ShowNavigation);
  p("ShowOnboarding", ShowOnboarding);
  p("ShowStackPoint", ShowStackPoint);
  p("ShowPraise", ShowPraise);
  p("ShowCoinPick", ShowCoinPick);
  p("ShowFailUI", ShowFailUI);
  p("ShowEndUI", ShowEndUI);
  p("SkyBoxTopColor", SkyBoxTopColor);
  p("SkyBoxEquatorColor", SkyBoxEquatorColor);
  p("SkyBoxBottomColor", SkyBoxBottomColor);
  p("EnableFog", EnableFog);
  p("FogColor", FogColor);
  p("ShowEnv", ShowEnv);
  p("EnableCamShake", EnableCamShake);
  p("PlayingCamRotX", PlayingCamRotX);
  p("PlayingCamRotY", PlayingCamRotY);
  p("PlayingCamDampingX", PlayingCamDampingX);
  p("PlayingCamDampingY", PlayingCamDampingY);
  p("PlayingCamDampingZ", PlayingCamDampingZ);
  p("PlayingCamFOV", PlayingCamFOV);
}

}  // namespace ml

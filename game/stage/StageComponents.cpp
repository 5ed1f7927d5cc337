/*
 * Binds the course behaviours to the names under which content asks for them, which has to happen
 * before content using those names is loaded.
 */
#include "game/stage/StageComponents.h"

#include "engine/reflect/ComponentRegistry.h"
#include "game/stage/BiomeGenerator.h"
#include "game/stage/CourseActivity.h"
#include "game/stage/CubeGizmo.h"
#include "game/stage/FixedScale.h"
#include "game/stage/GroundChip.h"
#include "game/stage/LookToMainCamera.h"
#include "game/stage/OnboardingArrow.h"
#include "game/stage/StageChip.h"
#include "game/stage/StageGenerator.h"
#include "game/stage/StageLightBeam.h"

namespace ml {

void RegisterStageComponents() {
  // The string is what content refers to, not the C++ type. Renaming a class must leave its string
  // alone, or existing content no longer finds the component.
  RegisterComponent<StageChip>("StageChip");
  RegisterComponent<StageGenerator>("StageGenerator");
  RegisterComponent<CourseActivity>("CourseActivity");
  RegisterComponent<BiomeGenerator>("BiomeGenerator");
  RegisterComponent<GroundChip>("GroundChip");
  RegisterComponent<StageLightBeam>("StageLightBeam");
  RegisterComponent<OnboardingArrow>("OnboardingArrow");
  RegisterComponent<LookToMainCamera>("LookToMainCamera");
  RegisterComponent<FixedScale>("FixedScale");
  RegisterComponent<CubeGizmo>("CubeGizmo");
}

}  // namespace ml

/*
 * Sets one far clip distance, chosen by creative mode, on all virtual cameras below this object
 * and logs it.
 */
#include "game/camera/AutoQualityCamera.h"

#include <sstream>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/SceneObject.h"
#include "game/camera/CreativeMode.h"
#include "game/core/Logger.h"

namespace ml {

void AutoQualityCamera::SetFarClipPlane() {
  const float distance = CreativeMode::IsOn() ? CREATIVE_FAR_CLIP : FAR_CLIP;
  std::ostringstream line;
  line << LOG_PREFIX << distance;
  Logger::Info(line.str());
  // Cameras added below later keep their own distance until this runs again.
  for (VirtualCamera* cam : GetComponentsInChildren<VirtualCamera>(true)) cam->Lens().FarClipPlane = distance;
}

}  // namespace ml

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets/Instantiate.h"
#include "engine/assets/ObjectTreeWriter.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "game/GameContent.h"
#include "game/camera/CameraRigBuilder.h"
#include "game/config/GameSetting.h"

namespace ml {
namespace {

// The main scene places the rig from content; the content must be the rig the
// builder makes. MONEYLANE_WRITE_CONTENT=1 rewrites the file from the builder.
TEST(ShippedRigTest, ContentRigIsTheBuildersRig) {
  Runtime runtime;
  RegisterGameContent();
  ASSERT_TRUE(GameSetting::LoadSettings());
  SceneObject* parent = SceneObject::Create("CameraRig");
  CameraRigBuilder::Build(&parent->GetTransform());
  const nlohmann::json built = WriteObjectTree(*parent, &runtime.GetAssets());

  const auto file = runtime.GetAssets().Root() / "prefabs" / "camera" / "CameraRig.json";
  if (std::getenv("MONEYLANE_WRITE_CONTENT")) std::ofstream(file) << built.dump(2) << "\n";

  SceneObject* loaded = Instantiate(runtime.GetAssets().FindPrefab("camera/CameraRig"));
  ASSERT_NE(loaded, nullptr) << "missing " << file;
  EXPECT_TRUE(runtime.GetAssets().Issues().Empty()) << runtime.GetAssets().Issues().ToString();
  EXPECT_EQ(WriteObjectTree(*loaded, &runtime.GetAssets())["children"], built["children"]);
  GameSetting::Unload();
}

}  // namespace
}  // namespace ml

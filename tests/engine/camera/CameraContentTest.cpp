/*
 * Parses JSON into a virtual camera, a brain and an impulse source, each built on the stack
 * without an engine, and reads the values back through their getters. JsonFieldReader matches keys
 * to fields, turning enum names into enum values and arrays into vectors. The three reads share
 * one diagnostics object, so a problem in one of them shows up in the single check at the end.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/JsonFieldReader.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/camera/VirtualCamera.h"

namespace ml {
namespace {

// Content names every setting of the rig by its field name, enums by name.
TEST(CameraContentTest, RigComponentsReadTheirFieldsFromJson) {
  Diagnostics diagnostics;
  ReadContext context{"rig.json", &diagnostics};

  VirtualCamera cam;
  JsonFieldReader::ReadRecord(nlohmann::json::parse(R"({
    "_priority": 20,
    "_lens": {"FieldOfView": 50, "NearClipPlane": 0.5, "FarClipPlane": 140},
    "_body": {"_mode": "Framing", "_trackedObjectOffset": [0, 1, 0], "_offsetSpace": "Target",
              "_cameraDistance": 12, "_xDamping": 0.5, "_yDamping": 0.25, "_zDamping": 2},
    "_aim": {"_mode": "LookAt", "_horizontalDamping": 0.1, "_verticalDamping": 0.2}
  })"),
                              cam, context);
  EXPECT_EQ(cam.Priority(), 20);
  EXPECT_FLOAT_EQ(cam.Lens().FarClipPlane, 140.f);
  EXPECT_EQ(cam.Body().OffsetFrame(), OffsetSpace::Target);
  // Three separate scalar keys come back as one vector; the values differ so that swapped axes
  // would show.
  EXPECT_EQ(cam.Body().Damping(), Vec3(0.5f, 0.25f, 2.f));
  EXPECT_EQ(cam.Aim().Mode(), AimMode::LookAt);
  EXPECT_FLOAT_EQ(cam.Aim().VerticalDamping(), 0.2f);

  CameraBrain brain;
  JsonFieldReader::ReadRecord(nlohmann::json::parse(R"({
    "_defaultBlend": {"Style": "EaseInOut", "Duration": 1},
    "_customBlends": [{"From": "*", "To": "Victory", "Blend": {"Style": "Cut"}}]
  })"),
                              brain, context);
  EXPECT_FLOAT_EQ(brain.DefaultBlend().Duration, 1.f);
  ASSERT_EQ(brain.CustomBlends().size(), 1u);
  EXPECT_EQ(brain.CustomBlends()[0].Blend.Style, BlendStyle::Cut);

  ImpulseSource source;
  JsonFieldReader::ReadRecord(nlohmann::json::parse(R"({
    "_definition": {"_amplitudeGain": 0.5, "_sustainTime": 0.1, "_decayTime": 0.2},
    "_defaultVelocity": [0, 0, -1], "_channel": 2
  })"),
                              source, context);
  // The JSON gives no rise time, which must then count as zero: 0.1 s held plus 0.2 s of decay
  // makes 0.3 s.
  EXPECT_FLOAT_EQ(source.Definition().Duration(), 0.3f);
  EXPECT_EQ(source.Channel(), 2);

  EXPECT_TRUE(diagnostics.Empty()) << diagnostics.ToString();
}

}  // namespace
}  // namespace ml

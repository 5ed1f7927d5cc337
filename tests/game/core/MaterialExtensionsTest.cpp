/*
 * Pins down what ChangeRenderMode writes to a material: mode number, render type tag, blend
 * factors, depth writing, alpha keywords and queue. A table checks four modes on fresh materials.
 * The other tests start from a material already in Fade, to show what a second change resets and
 * what it leaves.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "game/core/MaterialExtensions.h"

namespace ml {
namespace {

using Mode = MaterialExtensions::RenderMode;

TEST(MaterialExtensionsTest, EachModeSetsItsBlendKeywordsAndQueue) {
  struct Case {
    Mode mode;
    const char* renderType;
    int src, dst, zWrite;
    bool test, blend, premultiply;
    int queue;
  };
  // Supplies the queue expected for Opaque, so the table does not fix the shader's own number.
  const Material plain;
  const Case cases[] = {
      {Mode::Cutout, "TransparentCutout", 1, 0, 1, true, false, false, 2450},
      {Mode::Fade, "Transparent", 5, 10, 0, false, true, false, 3000},
      {Mode::Transparent, "Transparent", 1, 10, 0, false, false, true, 3000},
      {Mode::Opaque, "", 1, 0, 1, false, false, false, plain.RenderQueue()},
  };
  for (const Case& c : cases) {
    // A new material for each case keeps settings of the previous mode from satisfying a check.
    Material m;
    MaterialExtensions::ChangeRenderMode(m, c.mode);
    EXPECT_EQ(m.GetFloat("_Mode"), static_cast<float>(c.mode));
    EXPECT_EQ(m.GetTag("RenderType"), c.renderType);
    EXPECT_EQ(m.GetInt("_SrcBlend"), c.src);
    EXPECT_EQ(m.GetInt("_DstBlend"), c.dst);
    EXPECT_EQ(m.GetInt("_ZWrite"), c.zWrite);
    EXPECT_EQ(m.IsKeywordEnabled("_ALPHATEST_ON"), c.test);
    EXPECT_EQ(m.IsKeywordEnabled("_ALPHABLEND_ON"), c.blend);
    EXPECT_EQ(m.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"), c.premultiply);
    EXPECT_EQ(m.RenderQueue(), c.queue);
  }
}

TEST(MaterialExtensionsTest, OpaqueAfterFadeRestoresTheShadersQueue) {
  Material m;
  const int shaderQueue = m.RenderQueue();
  MaterialExtensions::ChangeRenderMode(m, Mode::Fade);
  MaterialExtensions::ChangeRenderMode(m, Mode::Opaque);
  EXPECT_FALSE(m.IsKeywordEnabled("_ALPHABLEND_ON"));
  // The raw value must be the marker itself. The resolved queue below would look the same if the
  // shader's number had merely been copied in.
  EXPECT_EQ(m.RawRenderQueue(), Material::QUEUE_FROM_SHADER);
  EXPECT_EQ(m.RenderQueue(), shaderQueue);
}

TEST(MaterialExtensionsTest, UnknownModeOnlySetsModeNumber) {
  Material m;
  MaterialExtensions::ChangeRenderMode(m, Mode::Fade);
  MaterialExtensions::ChangeRenderMode(m, static_cast<Mode>(7));
  EXPECT_EQ(m.GetFloat("_Mode"), 7.f);
  EXPECT_TRUE(m.IsKeywordEnabled("_ALPHABLEND_ON"));
  EXPECT_EQ(m.RenderQueue(), 3000);
}

}  // namespace
}  // namespace ml

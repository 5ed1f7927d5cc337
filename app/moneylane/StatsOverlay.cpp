/*
 * Builds a screen-space canvas with one text label and replaces its text on Show. The constructor
 * makes a root object that outlasts scene loads and a child holding the label; the class keeps a
 * reference to the label alone and reaches the root through it.
 */
#include "app/moneylane/StatsOverlay.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace ml {

StatsOverlay::StatsOverlay() {
  SceneObject* root = SceneObject::Create("Stats Overlay");
  World::Current().DontDestroyOnLoad(root);
  RectTransform::Require(*root);
  auto* canvas = root->AddComponent<Canvas>();
  canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(SORTING_ORDER);

  SceneObject* text = SceneObject::Create("Stats", &root->GetTransform());
  RectTransform& rect = RectTransform::Require(*text);
  rect.StretchToParent();
  // Insets the stretched rectangle by 12 units on every side.
  rect.SetOffsetMin({12, 12});
  rect.SetOffsetMax({-12, -12});
  auto* label = text->AddComponent<Label>();
  label->SetRaycastTarget(false);
  label->SetRichTextEnabled(false);
  label->SetWordWrapping(true);
  label->SetAlignment(TextAlignment::LowerLeft);
  label->SetFontSize(FONT_SIZE);
  label->SetColor(Color::White());
  label->SetOutlineColor(Color::Black());
  label->SetOutlineWidth(0.2f);
  label_ = Ref<Label>(label);
}

StatsOverlay::~StatsOverlay() {
  // The label's parent is the canvas root. An empty reference means there is nothing left to
  // destroy.
  if (Label* label = label_.Get()) World::Current().Destroy(&label->GetTransform().Parent()->GetSceneObject());
}

void StatsOverlay::Show(const std::string& text) {
  if (Label* label = label_.Get()) label->SetText(text);
}

}  // namespace ml

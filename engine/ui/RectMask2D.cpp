/*
 * Registers the mask with its object's RectTransform while it is alive.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/ui/RectTransform.h"

namespace ml {

void RectMask2D::Awake() { RectTransform::BindPart(*this); }
void RectMask2D::OnDestroy() { RectTransform::UnbindPart(*this); }

}  // namespace ml

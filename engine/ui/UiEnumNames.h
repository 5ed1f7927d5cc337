/*
 * Lists the enumerators of the UI enums by name, one macro line per enum.
 */
#pragma once
// Name tables of the UI enums, for content files and the debug tools.
#include "engine/reflect/EnumNames.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLayout.h"

namespace ml {

// The macro sees only the names passed to it, so a new enumerator has to be added to its enum's
// line by hand, and a renamed one changed there too. Content files use these names, so a rename
// also affects content that holds the old one.
ML_ENUM_NAMES(ScaleMode, ConstantPixelSize, ScaleWithScreenSize)
ML_ENUM_NAMES(RenderMode, ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace)
ML_ENUM_NAMES(TextAlignment, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
              LowerCenter, LowerRight)
ML_ENUM_NAMES(GridConstraint, Flexible, FixedColumnCount, FixedRowCount)
ML_ENUM_NAMES(InputContentType, Standard, IntegerNumber, DecimalNumber, Alphanumeric)
ML_ENUM_NAMES(ImageType, Simple, Sliced, Filled)
ML_ENUM_NAMES(FillMethod, Horizontal, Vertical, Radial90, Radial180, Radial360)
ML_ENUM_NAMES(SliderDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom)
ML_ENUM_NAMES(SelectableTransition, None, ColorTint)

}  // namespace ml

#pragma once

namespace ml {

// Content rules of the course pieces, for the content check:
//  - every stage piece (a template named "stage/<Name>", or one that a level
//    setting lists) has a StageChip on its root with an exit point inside
//    the piece and the entrance at the root;
//  - every piece has a floor and raised walls on both sides of the course on
//    the GROUND layer, which the steering's side rays find;
//  - each level setting lists a start area, course chips and shop areas, and
//    the shopping item keys ("_itemID" fields) of its shop areas are unique.
void RegisterStageValidatorRules();

}  // namespace ml

#pragma once

namespace ml {

// Makes the stage behaviours loadable from content: StageChip,
// StageGenerator, BiomeGenerator, GroundChip and the props.
void RegisterStageComponents();

}  // namespace ml

#pragma once

namespace ml {

// A GL loader whose entry points do nothing (and report success), so a
// benchmark measures the renderer's own CPU work per frame without any
// driver's: what the renderer costs on a phone whose GPU driver is fast.
void* NullGlProcAddress(const char* name);

}  // namespace ml

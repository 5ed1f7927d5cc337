#pragma once

// Convenience umbrella for the whole math module.
#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/math/Vec4.h"

/*
 * Builds and ends scenes; destroying roots_ needs SceneObject's full type, included here.
 */
#include "engine/core/Scene.h"

#include "engine/core/SceneObject.h"

namespace ml {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex), loaded_(true) {}

Scene::~Scene() = default;

}  // namespace ml

/*
 * Gives the physics tests a running headless engine, short helpers to build objects with colliders
 * and bodies, and a behaviour that records trigger messages. A test builds its scene, calls Steps
 * to let physics act, then reads transforms or takes the recorded events. The helpers are static
 * and create objects in the current scene, so an engine must already exist.
 */
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/loop/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/runtime/Runtime.h"

namespace ml::test {

// Records the trigger messages its object hears, as "enter Coin" / "exit Coin".
class TriggerLog final : public Behaviour {
 public:
  void OnTriggerEnter(Collider& other) override { events.push_back("enter " + other.GetSceneObject().Name()); }
  void OnTriggerExit(Collider& other) override { events.push_back("exit " + other.GetSceneObject().Name()); }
  // Hands over the events and leaves the list empty, so the next call returns only what was heard
  // since this one.
  std::vector<std::string> TakeEvents() { return std::exchange(events, {}); }
  std::vector<std::string> events;
};

// The headless runtime (physics installed in its fixed step), and scene helpers.
struct PhysicsScene {
  // Must stay the first member: the two references below are bound from it, and members are
  // initialised in declaration order.
  Runtime runtime;
  Engine& engine = runtime.GetEngine();
  PhysicsWorld& physics = runtime.Physics();

  // Runs exactly one fixed step per call (frames of the fixed step length).
  void Steps(int n) { engine.RunFrames(n, Time::FIXED_STEP); }

  // The position is the box's centre and the size its full edge lengths. Layer and position are
  // set before the collider is added, so it starts out on an object already in place.
  static SceneObject* Box(const std::string& name, Vec3 position, Vec3 size, bool trigger = false, int layer = 0) {
    SceneObject* o = SceneObject::Create(name);
    o->SetLayer(layer);
    o->GetTransform().SetPosition(position);
    auto* c = o->AddComponent<BoxCollider>();
    c->SetSize(size);
    c->SetIsTrigger(trigger);
    return o;
  }
  static SceneObject* Sphere(const std::string& name, Vec3 position, float radius, bool trigger = false,
                             int layer = 0) {
    SceneObject* o = SceneObject::Create(name);
    o->SetLayer(layer);
    o->GetTransform().SetPosition(position);
    auto* c = o->AddComponent<SphereCollider>();
    c->SetRadius(radius);
    c->SetIsTrigger(trigger);
    return o;
  }
  static Rigidbody* Body(SceneObject* o, bool kinematic) {
    auto* rb = o->AddComponent<Rigidbody>();
    rb->SetIsKinematic(kinematic);
    return rb;
  }
};

}  // namespace ml::test

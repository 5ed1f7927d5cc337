#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "game/config/GameSetting.h"
#include "game/core/InGameEvents.h"
#include "game/pickups/PickableMoney.h"
#include "game/pickups/PickableResource.h"
#include "game/pickups/PickupComponents.h"

namespace ml {
inline void PrintTo(const Vec3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
}  // namespace ml

namespace ml::test {

// An assets folder whose general setting turns creative mode on or off;
// current while it lives.
class GeneralSettingAssets {
 public:
  explicit GeneralSettingAssets(bool creative) {
    std::random_device rd;
    root_ = std::filesystem::temp_directory_path() / ("moneylane-pickups-" + std::to_string(rd()));
    std::filesystem::create_directories(root_ / "config");
    std::ofstream(root_ / "config" / "GeneralSetting.json")
        << R"({"_isCreative": )" << (creative ? "true" : "false") << "}";
    assets_ = std::make_unique<Assets>(root_);
  }
  ~GeneralSettingAssets() {
    assets_.reset();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  GeneralSettingAssets(const GeneralSettingAssets&) = delete;
  GeneralSettingAssets& operator=(const GeneralSettingAssets&) = delete;

 private:
  std::filesystem::path root_;
  std::unique_ptr<Assets> assets_;
};

// Sets one serialized field by name, as a scene would. Object references are
// given as pointers (a list of them for a list field).
class FieldSetter final : public FieldVisitor {
 public:
  FieldSetter(std::string_view name, std::function<void(FieldValue)> apply) : name_(name), apply_(std::move(apply)) {}
  void Visit(std::string_view name, FieldValue value) override {
    if (name != name_) return;
    apply_(value);
    found_ = true;
  }
  bool Found() const { return found_; }

 private:
  std::string_view name_;
  std::function<void(FieldValue)> apply_;
  bool found_ = false;
};

template <class T>
void SetField(Component& c, std::string_view name, T value) {
  FieldSetter setter(name, [&](FieldValue v) {
    if constexpr (std::is_pointer_v<T>) {
      ASSERT_EQ(v.kind, FieldKind::Ref) << name;
      ASSERT_TRUE(v.RefTarget().assign(v.ptr, value)) << name << ": wrong target type";
    } else if constexpr (std::is_same_v<T, std::vector<Object*>>) {
      ASSERT_EQ(v.kind, FieldKind::List) << name;
      v.List().resize(v.ptr, value.size());
      for (size_t i = 0; i < value.size(); ++i) {
        FieldValue e = v.List().at(v.ptr, i);
        ASSERT_TRUE(e.RefTarget().assign(e.ptr, value[i])) << name << "[" << i << "]";
      }
    } else {
      T probe{};
      ASSERT_EQ(v.kind, FieldValue::Of(probe).kind) << name;
      v.template As<T>() = value;
    }
  });
  c.Fields(setter);
  ASSERT_TRUE(setter.Found()) << "no field " << name;
}

// Counts gameplay events of one type on the bus.
class EventCounter final : public IEventSubscribable<GameEventType> {
 public:
  explicit EventCounter(GameEventType type) : type_(type) { InGameEvents::Subscribe(this); }
  ~EventCounter() override { InGameEvents::Dispose(this); }
  EventCounter(const EventCounter&) = delete;
  EventCounter& operator=(const EventCounter&) = delete;
  void OnTriggerEvent(GameEventType e) override { count += e == type_; }
  int count = 0;

 private:
  GameEventType type_;
};

// A particle system that waits to be played.
inline ParticleSystem* AddIdleParticles(SceneObject* o) {
  auto* p = o->AddComponent<ParticleSystem>();
  p->Main().playOnAwake = false;
  p->Main().looping = false;
  return p;
}

inline BoxCollider* AddTrigger(SceneObject* o, Vec3 size = Vec3::One()) {
  auto* box = o->AddComponent<BoxCollider>();
  box->SetSize(size);
  box->SetIsTrigger(true);
  return box;
}

// Something that runs into triggers: a kinematic body with a capsule, and
// the tags of the triggers it entered, in order.
class Runner final : public Behaviour {
 public:
  void OnTriggerEnter(Collider& other) override {
    entered.push_back(other.GetSceneObject().Tag());
    if (onEnter) onEnter(other);
  }
  std::vector<std::string> entered;
  std::function<void(Collider&)> onEnter;
};

// The engine with every system running headless. Settings are unloaded so
// the general setting comes from the current assets (production unless a
// test opens other ones).
class PickupTest : public ::testing::Test {
 protected:
  PickupTest() {
    GameSetting::Unload();
    RegisterPickupComponents();
  }
  ~PickupTest() override { GameSetting::Unload(); }

  Runtime runtime;

  HeadlessPlatform& Platform() { return *runtime.Headless(); }
  int Frames(float seconds) const { return static_cast<int>(seconds * 60.f + 0.5f); }
  void RunSeconds(float seconds) { runtime.RunFrames(Frames(seconds)); }

  // Builds a template tree: nothing wakes until it is instantiated, so its
  // fields can be wired first, as content loading does.
  SceneObject* TemplateObject(std::string name, SceneObject* parent = nullptr) {
    return runtime.GetWorld().CreateTemplateObject(std::move(name), parent ? &parent->GetTransform() : nullptr);
  }
  SceneObject* Clone(SceneObject* templateRoot, Transform* parent = nullptr) {
    return Instantiate(Prefab::FromTemplate(templateRoot), parent);
  }

  // A money pile as the pile template has it: trigger, spinning model, flash
  // plane, burst and glow.
  SceneObject* PileTemplate(int price = 10) {
    SceneObject* root = TemplateObject("MoneyPile");
    root->SetTag("PickableMoney");
    BoxCollider* trigger = AddTrigger(root);
    SceneObject* model = TemplateObject("Model", root);
    auto* seal = TemplateObject("Seal", model)->AddComponent<MeshRenderer>("disc", Material::Create("Band"));
    SceneObject* flash = TemplateObject("Flash", root);
    flash->GetTransform().SetLocalScale({0.1f, 1, 0.05f});
    auto* plane = flash->AddComponent<MeshRenderer>("plane", Material::Create("Flash"));
    ParticleSystem* burst = AddIdleParticles(TemplateObject("Burst", root));
    ParticleSystem* glow = AddIdleParticles(TemplateObject("Glow", root));
    glow->Main().looping = true;
    auto* resource = root->AddComponent<PickableResource>();
    SetField(*resource, "_collider", trigger);
    SetField(*resource, "_resourceModel", &model->GetTransform());
    SetField(*resource, "_fitEffectPlane", plane);
    SetField(*resource, "_dollarExplosionEffect", burst);
    SetField(*resource, "_glowEffect", glow);
    SetField(*resource, "_topDetail", seal);
    SetField(*root->AddComponent<PickableMoney>(), "_priceValue", price);
    return root;
  }

  // A runner on `layer` at `position`.
  Runner* MakeRunner(Vec3 position, int layer = Layers::PLAYER) {
    SceneObject* o = SceneObject::Create("Runner");
    o->SetLayer(layer);
    o->GetTransform().SetPosition(position);
    o->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* capsule = o->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.4f);
    capsule->SetHeight(1.8f);
    capsule->SetCenter({0, 0.9f, 0});
    return o->AddComponent<Runner>();
  }
  // Moves the runner to `position` and lets the physics see it.
  void MoveTo(Runner* runner, Vec3 position, int frames = 2) {
    runner->GetTransform().SetPosition(position);
    runtime.RunFrames(frames);
  }
};

}  // namespace ml::test

/*
 * Supplies the types that the asset tests load, copy and inspect. The records and Marker list
 * their members in a Fields method, and that one list serves reading, writing and inspecting
 * alike. Marker also appends what it sees at Awake to a log shared by the whole process, so a test
 * that reads the log clears it first. RegisterTestComponents has to run before content that uses
 * Marker is loaded, and FixtureDir picks the content set.
 */
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/FieldVisitor.h"

namespace ml::test {

// The values have gaps, so a number in content is not a position in the list: 3 means Sweet, the
// second name.
enum class Flavor { Plain = 0, Sweet = 3, Sour = 7 };
ML_ENUM_NAMES(Flavor, Plain, Sweet, Sour)

struct Entry {
  std::string _name;
  int32_t _count = 1;
  Flavor _flavor = Flavor::Plain;
  void Fields(FieldVisitor& f) {
    f("_name", _name);
    f("_count", _count);
    f("_flavor", _flavor);
  }
};

// One field of every supported kind, with recognisable defaults.
struct SampleRecord {
  bool _flag = false;
  int32_t _count = 5;
  uint32_t _mask = 9;
  int64_t _big = 0;
  float _speed = 1.5f;
  double _ratio = 0.25;
  std::string _label = "default";
  Flavor _flavor = Flavor::Sweet;
  Vec2 _size{1, 1};
  Vec3 _offset;
  Quat _turn = Quat::Identity();
  Color _tint = Color::White();
  std::vector<int32_t> _numbers;
  std::vector<Entry> _entries;
  Entry _main;
  Prefab _piece;
  std::vector<Prefab> _pieces;
  Sprite _icon;
  std::shared_ptr<Material> _material;
  std::shared_ptr<Mesh> _mesh;

  void Fields(FieldVisitor& f) {
    f("_flag", _flag);
    f("_count", _count);
    f("_mask", _mask);
    f("_big", _big);
    f("_speed", _speed);
    f("_ratio", _ratio);
    f("_label", _label);
    f("_flavor", _flavor);
    f("_size", _size);
    f("_offset", _offset);
    f("_turn", _turn);
    f("_tint", _tint);
    f("_numbers", _numbers);
    f("_entries", _entries);
    f("_main", _main);
    f("_piece", _piece);
    f("_pieces", _pieces);
    f("_icon", _icon);
    f("_material", _material);
    f("_mesh", _mesh);
  }
};

// A behaviour with references of each target kind. At Awake it notes what
// it could see, so tests can tell whether the tree was wired first.
class Marker : public Behaviour {
 public:
  struct Seen {
    std::string object;
    int value;
    bool targetSet, peerSet, peerValueSet;
  };
  // A function-local static, so one log serves the whole test program and outlives each test's
  // Runtime.
  static std::vector<Seen>& AwakeLog() {
    static std::vector<Seen> log;
    return log;
  }

  void Fields(FieldVisitor& f) override {
    f("_value", _value);
    f("_target", _target);
    f("_point", _point);
    f("_peer", _peer);
    f("_points", _points);
    f("_entries", _entries);
  }
  void Awake() override {
    // _peer is tested before it is followed, so a missing peer logs false. A peer whose _value is
    // 0 logs false too, so peerValueSet needs content that gives the peer another value.
    AwakeLog().push_back(
        {GetSceneObject().Name(), _value, _target != nullptr, _peer != nullptr, _peer && _peer->_value != 0});
  }

  int32_t _value = 0;
  Ref<SceneObject> _target;
  Ref<Transform> _point;
  Ref<Marker> _peer;
  std::vector<Ref<Transform>> _points;
  std::vector<Entry> _entries;
};

// A component type that content can use but nothing registers.
class Unregistered : public Component {};

// Content and messages use "TestMarker", not the class name.
inline void RegisterTestComponents() { RegisterComponent<Marker>("TestMarker"); }

inline std::filesystem::path FixtureDir(const char* set) {
  return std::filesystem::path(MONEYLANE_SOURCE_DIR) / "tests/engine/assets/fixtures" / set;
}

}  // namespace ml::test

/*
 * Runs two character controllers from the animation library through parameter changes, and feeds
 * the library faulty JSON to check what it reports. The character tests build a capsule rig, set
 * parameters and read back the state after a number of frames. The fault tests write their own
 * files to a temporary directory and open separate AnimationSystem objects on it, so each library
 * there sees just those files.
 */
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/loop/Random.h"
#include "engine/reflect/FieldVisitor.h"
#include "tests/engine/anim/AnimFixture.h"

namespace ml::test {
namespace {

// Stands in for the game's behaviour of the same name.
struct RandomIntBehaviour : StateMachineBehaviour {
  int _animCount = 0;
  std::string _paramName;
  // The upper bound of Range is left out, so a count of 3 gives 0, 1 or 2.
  void OnStateEnter(Animator& a, const AnimatorStateInfo&, int) override {
    a.SetInteger(_paramName, Random::Range(0, _animCount));
  }
  // Exposes both fields by name, since a behaviour made through the registry has no code here that
  // assigns them directly.
  void Fields(FieldVisitor& f) override {
    f("_animCount", _animCount);
    f("_paramName", _paramName);
  }
};

// The capsule rig the clips are authored for.
SceneObject* MakeCapsuleRig(const char* name) {
  SceneObject* model = SceneObject::Create(name);
  Transform& root = model->GetTransform();
  Transform& body = SceneObject::Create("Body", &root)->GetTransform();
  body.SetLocalPosition({0, 0.85f, 0});
  // Head and arms hang from Body and inherit its height of 0.85; the legs hang from the root, so
  // they are given that height themselves. The character test looks up Body/ArmL, so names and
  // nesting must stay as they are.
  for (const char* part : {"Head", "ArmL", "ArmR"}) SceneObject::Create(part, &body);
  for (const char* part : {"LegL", "LegR"})
    SceneObject::Create(part, &root)->GetTransform().SetLocalPosition({0, 0.85f, 0});
  return model;
}

class AnimationContentTest : public AnimTest {
 protected:
  void SetUp() override {
    AnimTest::SetUp();
    // Must come before a controller is loaded: a behaviour type the registry does not know is
    // reported as an issue, and the first test expects none.
    StateMachineBehaviourRegistry::Register<RandomIntBehaviour>("RandomIntBehaviour");
  }
};

TEST_F(AnimationContentTest, CharacterControllerFollowsThePlayerParameters) {
  std::string error;
  ASSERT_TRUE(animation.Library().Controller("Character", &error)) << error;
  ASSERT_TRUE(animation.Library().Controller("CourseCharacter", &error)) << error;
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(animation.Library().Issues().empty()) << animation.Library().Issues().front();
  // A state may have no motion at all, but one that names a motion must have its clip resolved.
  for (const char* name : {"Character", "CourseCharacter"})
    for (const auto& layer : animation.Library().Controller(name)->layers)
      for (const auto& s : layer.states) EXPECT_TRUE(s.motion.empty() || s.clip) << name << "/" << s.name;

  auto* a = MakeCapsuleRig("Player")->AddComponent<Animator>();
  ASSERT_TRUE(a->SetController("Character")) << a->ControllerError();
  Transform* armL = a->GetTransform().Find("Body/ArmL");
  // Turns on the named bool and clears the other four, because strcmp gives 0 on a match. A name
  // outside the list clears all five.
  auto set = [&](const char* on) {
    for (const char* b : {"Idle", "Running", "HappyIdle", "GamblingWin", "GamblingLose"}) a->SetBool(b, !strcmp(b, on));
  };
  // No parameter is touched before this frame, so it shows the state the controller starts in.
  engine.RunFrames(1);
  EXPECT_EQ(StateName(*a), "Idle");
  set("Running");
  a->SetBool("ArmsCarrying", true);
  engine.RunFrames(30);
  EXPECT_EQ(StateName(*a), "Running");
  EXPECT_EQ(StateName(*a, 1), "ArmsCarrying");
  // An arm hanging down has z = 0 here and one pointing straight forward has 1, so 0.9 allows
  // about 26 degrees off forward.
  EXPECT_GT((armL->Rotation() * Vec3::Down()).z, 0.9f) << "arms held out forward";
  set("GamblingLose");
  a->SetBool("ArmsCarrying", false);
  engine.RunFrames(30);
  EXPECT_EQ(StateName(*a), "GamblingLose");
  EXPECT_EQ(StateName(*a, 1), "ArmsFree");
  set("");  // Victory clears every body bool
  a->SetTrigger("Victory");
  engine.RunFrames(30);
  EXPECT_EQ(StateName(*a), "Victory");
  set("HappyIdle");
  engine.RunFrames(30);
  EXPECT_EQ(StateName(*a), "HappyIdle");
  set("Idle");
  engine.RunFrames(30);
  EXPECT_EQ(StateName(*a), "Idle");
  // The variant is drawn at random, so the test can check only its range.
  EXPECT_GE(a->GetInteger("IdleVariant"), 0);
  EXPECT_LT(a->GetInteger("IdleVariant"), 3);
}

TEST_F(AnimationContentTest, CourseCharacterWalksIdlesAndReacts) {
  auto* a = MakeCapsuleRig("Prisoner")->AddComponent<Animator>();
  ASSERT_TRUE(a->SetController("CourseCharacter")) << a->ControllerError();
  engine.RunFrames(1);
  a->SetBool("Idle", false);
  a->SetBool("Walking", true);
  engine.RunFrames(20);
  EXPECT_EQ(StateName(*a), "Walk");
  a->SetBool("Walking", false);
  a->SetBool("Idle", true);
  a->SetTrigger("Angry");
  engine.RunFrames(20);
  EXPECT_EQ(StateName(*a), "Angry");
  // No parameter changes in these 80 frames, so the return to Idle has to come from the reaction
  // ending by itself.
  engine.RunFrames(80);
  EXPECT_EQ(StateName(*a), "Idle") << "a reaction plays once and returns to idle";
}

class ContentFaultTest : public AnimTest {
 protected:
  // The test name keeps the directories of different tests apart. It can be read in a member
  // initializer because gtest sets the current test before it constructs the fixture.
  std::filesystem::path root = std::filesystem::temp_directory_path() /
                               ("ml-anim-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override {
    AnimTest::SetUp();
    // Made first, because opening an ofstream does not create missing directories.
    std::filesystem::create_directories(root / "anim/clips");
    Write("anim/clips/Good.json", R"({"length": 1, "bones": {"Arm": {"rotation": [[0, 0, 0, 0]]}}})");
  }
  void TearDown() override { std::filesystem::remove_all(root); }
  // The temporary stream closes at the end of the statement, so the text is on file before a
  // library reads it.
  void Write(const std::string& file, const std::string& text) { std::ofstream(root / file) << text; }
};

TEST_F(ContentFaultTest, ProblemsNameTheFileAndPlace) {
  struct Case {
    const char* name;
    const char* json;  // null: no file
    const char* expected;
    // Files that are missing or cannot be parsed give no controller; faults in what a readable
    // file refers to still give one and are listed as issues.
    bool loads;
  };
  const char* STATES = R"("states": [{"name": "A", "motion": "Good", "transitions": [%s]}, {"name": "B"}])";
  // STATES is used as a printf format, so its one percent sign must be the %s for the transition.
  // Text in params has to bring its own trailing comma.
  auto withTransition = [&](const char* params, const char* transition) {
    char buf[1024];
    std::snprintf(buf, sizeof buf, STATES, transition);
    return std::string("{") + params + buf + "}";
  };
  // These strings are named variables because the cases keep only their c_str() pointers, which
  // must stay valid through the loop.
  const std::string unknownTo = withTransition("", R"({"to": "Nowhere", "hasExitTime": true})");
  const std::string unknownParam =
      withTransition("", R"({"to": "B", "conditions": [{"parameter": "P", "mode": "If"}]})");
  const std::string wrongMode = withTransition(R"("parameters": [{"name": "P", "type": "Int"}],)",
                                               R"({"to": "B", "conditions": [{"parameter": "P", "mode": "If"}]})");
  const std::string neverFires = withTransition("", R"({"to": "B"})");
  const std::vector<Case> cases = {
      {"Missing", nullptr, "anim/Missing.json: not found", false},
      {"Broken", "{ states: ", "anim/Broken.json: not valid JSON", false},
      {"BadMode",
       R"({"states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "P", "mode": "Sometimes"}]}]}]})",
       "anim/BadMode.json: states[0].transitions[0].conditions[0].mode", false},
      {"NoClip", R"({"states": [{"name": "A", "motion": "Gone"}]})", "anim/clips/Gone.json: not found", true},
      {"UnknownTo", unknownTo.c_str(), "Base Layer/A -> Nowhere: unknown destination state", true},
      {"UnknownParam", unknownParam.c_str(), "unknown parameter \"P\"", true},
      {"WrongMode", wrongMode.c_str(), "condition does not fit parameter \"P\"", true},
      {"NeverFires", neverFires.c_str(), "needs conditions or an exit time", true},
      {"NoType", R"({"states": [{"name": "A", "behaviours": [{"type": "Unheard"}]}]})",
       "unknown state behaviour type \"Unheard\"", true},
      {"../Escape", nullptr, "not a valid asset name", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new system for each case keeps the issues of earlier cases out. The file is written after
    // the system is made, so this also needs the library to read it on request.
    AnimationSystem system(root);
    if (c.json) Write(std::string("anim/") + c.name + ".json", c.json);
    std::string error;
    auto controller = system.Library().Controller(c.name, &error);
    EXPECT_EQ(controller != nullptr, c.loads);
    // Joins the load error with the listed issues, so the expected text may turn up in either.
    std::string all = error;
    for (const auto& issue : system.Library().Issues()) all += "\n" + issue;
    EXPECT_NE(all.find(c.expected), std::string::npos) << all;
  }
}

TEST_F(ContentFaultTest, MalformedClipKeysAreRejectedWithTheirPath) {
  // A key needs four numbers and this one has three. The key in Late is complete, but its time 2
  // lies past the clip length of 1.
  Write("anim/clips/Short.json", R"({"length": 1, "bones": {"Arm": {"rotation": [[0, 1, 2]]}}})");
  Write("anim/clips/Late.json", R"({"length": 1, "bones": {"Arm": {"scale": [[2, 1, 1, 1]]}}})");
  AnimationSystem system(root);
  std::string error;
  EXPECT_FALSE(system.Library().Clip("Short", &error));
  EXPECT_NE(error.find("anim/clips/Short.json: bones.Arm.rotation[0]: expected [time, x, y, z]"), std::string::npos)
      << error;
  EXPECT_FALSE(system.Library().Clip("Late", &error));
  EXPECT_NE(error.find("outside the clip's length"), std::string::npos) << error;
  // Two rejected clips must not stop the same library from loading a good one.
  EXPECT_TRUE(system.Library().Clip("Good"));

  // An animator told to use a missing controller says so and plays nothing.
  SceneObject* o = SceneObject::Create("Model");
  auto* a = o->AddComponent<Animator>();
  EXPECT_FALSE(a->SetController("Absent"));
  EXPECT_NE(a->ControllerError().find("anim/Absent.json: not found"), std::string::npos);
  engine.RunFrames(2);
  EXPECT_EQ(a->LayerCount(), 0);
}

}  // namespace
}  // namespace ml::test

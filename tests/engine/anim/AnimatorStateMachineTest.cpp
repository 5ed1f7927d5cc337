/*
 * Checks how an Animator moves between states: conditions, triggers, exit times, fades, speeds,
 * state callbacks and the event log. The tests build small controllers in code, put them on the
 * fixture's model, then set parameters or ask for a state and run a counted number of engine
 * frames. Such requests show their effect in a later update, not at the call, so a frame has to
 * run before the state is read. A frame is a sixtieth of a second, so 30 frames play half of a 1 s
 * clip.
 */
#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Behaviour.h"
#include "engine/loop/Random.h"
#include "engine/reflect/FieldVisitor.h"
#include "tests/engine/anim/AnimFixture.h"

namespace ml::test {
namespace {

using Mode = AnimatorConditionMode;
using Type = AnimatorParameterType;

// Leaves the other fields at their defaults, under which a transition whose conditions hold
// completes within one update. Tests that need an exit time, a duration or a self-transition rule
// set it on the result.
AnimatorTransition To(std::string state, std::vector<AnimatorCondition> conditions = {}) {
  AnimatorTransition t;
  t.destination = std::move(state);
  t.conditions = std::move(conditions);
  return t;
}

// Two states A -> B with the given transition; A plays a 1 s looping clip.
std::shared_ptr<AnimatorController> TwoStates(AnimatorTransition t, std::vector<std::pair<std::string, Type>> params) {
  auto c = std::make_shared<AnimatorController>();
  for (auto& [name, type] : params) c->AddParameter(name, type);
  auto& layer = c->AddLayer();
  // The transition names B before B is added, so the destination has to exist only by the time
  // Prepare runs.
  layer.AddState("A", AnimTest::RotationClip("Swing", "Arm", {0, 0, 0}, {90, 0, 0})).transitions.push_back(t);
  layer.AddState("B");
  // EXPECT rather than ASSERT, because a fatal gtest assertion needs a function that returns void.
  EXPECT_TRUE(c->Prepare().empty());
  return c;
}

// Logs state callbacks as "Enter A", "Update A", "Exit A".
struct Recorder : StateMachineBehaviour {
  Recorder(std::shared_ptr<std::vector<std::string>> l, std::string s) : log(std::move(l)), state(std::move(s)) {}
  // Held by shared pointer so that copies of a Recorder still write to one list, which keeps the
  // callbacks of both states in the order they happened.
  std::shared_ptr<std::vector<std::string>> log;
  std::string state;
  void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override { log->push_back("Enter " + state); }
  void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) override { log->push_back("Update " + state); }
  void OnStateExit(Animator&, const AnimatorStateInfo&, int) override { log->push_back("Exit " + state); }
};

// Picks a variant each time its state is entered.
struct PickVariant : StateMachineBehaviour {
  int _animCount = 0;
  std::string _paramName;
  void OnStateEnter(Animator& a, const AnimatorStateInfo&, int) override {
    a.SetInteger(_paramName, Random::Range(0, _animCount));
  }
  void Fields(FieldVisitor& f) override {
    f("_animCount", _animCount);
    f("_paramName", _paramName);
  }
};

// Sets a trigger in Update and resets it one frame later, the way gameplay
// code arms a trigger for exactly one frame.
class OneFrameTrigger : public Behaviour {
 public:
  Animator* animator = nullptr;
  bool fire = false;
  void Update() override {
    if (!fire) return;
    // Cleared first, so one request arms the trigger once and not again in every later Update.
    fire = false;
    animator->SetTrigger("Go");
    StartRoutine(ResetNextFrame());
  }

 private:
  Routine ResetNextFrame() {
    // The wait moves the reset to the next frame, so the animator gets one update with the trigger
    // set.
    co_await NextFrame{};
    animator->ResetTrigger("Go");
  }
};

using StateMachineTest = AnimTest;

TEST_F(StateMachineTest, ConditionsOnEachParameterTypeDecideTheTransition) {
  struct Case {
    const char* name;
    Type type;
    Mode mode;
    float threshold;
    std::function<void(Animator&)> set;
    bool fires;
  };
  // Greater and Less are strict: an int of 2 against a threshold of 2 does not fire. Each case has
  // one condition on one parameter, so the outcome depends on that pair alone.
  const std::vector<Case> cases = {
      {"bool If true", Type::Bool, Mode::If, 0, [](Animator& a) { a.SetBool("P", true); }, true},
      {"bool If false", Type::Bool, Mode::If, 0, [](Animator& a) { a.SetBool("P", false); }, false},
      {"bool IfNot false", Type::Bool, Mode::IfNot, 0, [](Animator& a) { a.SetBool("P", false); }, true},
      {"int Greater above", Type::Int, Mode::Greater, 2, [](Animator& a) { a.SetInteger("P", 3); }, true},
      {"int Greater equal", Type::Int, Mode::Greater, 2, [](Animator& a) { a.SetInteger("P", 2); }, false},
      {"int Less below", Type::Int, Mode::Less, 0, [](Animator& a) { a.SetInteger("P", -1); }, true},
      {"int Equals", Type::Int, Mode::Equals, 2, [](Animator& a) { a.SetInteger("P", 2); }, true},
      {"int NotEqual other", Type::Int, Mode::NotEqual, 0, [](Animator& a) { a.SetInteger("P", 5); }, true},
      {"int NotEqual same", Type::Int, Mode::NotEqual, 0, [](Animator& a) { a.SetInteger("P", 0); }, false},
      {"float Greater", Type::Float, Mode::Greater, 0.5f, [](Animator& a) { a.SetFloat("P", 0.6f); }, true},
      {"float Less", Type::Float, Mode::Less, 0.5f, [](Animator& a) { a.SetFloat("P", 0.4f); }, true},
      {"float Less not", Type::Float, Mode::Less, 0.5f, [](Animator& a) { a.SetFloat("P", 0.6f); }, false},
      {"trigger set", Type::Trigger, Mode::If, 0, [](Animator& a) { a.SetTrigger("P"); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Animator* a = MakeAnimated(TwoStates(To("B", {{"P", c.mode, c.threshold}}), {{"P", c.type}}));
    // Hold A until the case sets the parameter.
    if (c.mode == Mode::IfNot) a->SetBool("P", true);
    // A float starts at 0, which is already below the 0.5 threshold and would leave A in the first
    // frame. The int cases need no such step, since 0 fails each of their conditions: it is not
    // above 2, below 0, equal to 2 or different from 0.
    if (c.type == Type::Float && c.mode == Mode::Less) a->SetFloat("P", 1);
    engine.RunFrames(1);
    EXPECT_EQ(StateName(*a), "A");
    c.set(*a);
    engine.RunFrames(1);
    EXPECT_EQ(StateName(*a), c.fires ? "B" : "A");
    if (c.type == Type::Trigger) {
      EXPECT_FALSE(a->IsTriggerSet("P")) << "a transition consumes its trigger";
    }
    // Removes the model at once, so the next case runs with its own animator only.
    DestroyImmediate(&a->GetSceneObject());
  }
}

TEST_F(StateMachineTest, OneFrameTriggerIsConsumedByATransitionOrClearedNextFrame) {
  // Go and Ready must both hold. With Ready off the transition does not fire, and so the trigger
  // is not consumed either. Both runs share this controller, while parameter values belong to each
  // animator.
  auto controller =
      TwoStates(To("B", {{"Go", Mode::If}, {"Ready", Mode::If}}), {{"Go", Type::Trigger}, {"Ready", Type::Bool}});
  for (bool ready : {true, false}) {
    SCOPED_TRACE(ready ? "consumed" : "unconsumed");
    Animator* a = MakeAnimated(controller);
    auto* host = a->GetSceneObject().AddComponent<OneFrameTrigger>();
    host->animator = a;
    a->SetBool("Ready", ready);
    // Lets the animator settle in A before the trigger is armed.
    engine.RunFrames(1);
    host->fire = true;
    engine.RunFrames(1);
    if (ready) {
      EXPECT_EQ(StateName(*a), "B");
      EXPECT_FALSE(a->IsTriggerSet("Go"));
    } else {
      EXPECT_EQ(StateName(*a), "A");
      EXPECT_TRUE(a->IsTriggerSet("Go")) << "still set in the frame it was armed";
      engine.RunFrames(1);
      EXPECT_FALSE(a->IsTriggerSet("Go"));
      // Ready is now on, so a trigger that had survived the reset would complete the pair and move
      // to B within these frames.
      a->SetBool("Ready", true);
      engine.RunFrames(5);
      EXPECT_EQ(StateName(*a), "A") << "a cleared trigger must not fire later";
    }
    DestroyImmediate(&a->GetSceneObject());
  }
}

TEST_F(StateMachineTest, ExitTimeFiresWhenReachedAndOnlyWithItsConditions) {
  AnimatorTransition plain = To("B");
  plain.hasExitTime = true;
  plain.exitTime = 0.5f;
  Animator* a = MakeAnimated(TwoStates(plain, {}));
  engine.RunFrames(27);  // 0.45 s into the 1 s clip
  EXPECT_EQ(StateName(*a), "A");
  // 33 frames make 0.55 s, just past the exit point at 0.5. The two checks leave three frames of
  // room on either side of it.
  engine.RunFrames(6);
  EXPECT_EQ(StateName(*a), "B");

  // Below 1 the exit point comes round each cycle; a condition that was false
  // at one crossing waits for the next.
  AnimatorTransition gated = To("B", {{"Go", Mode::If}});
  gated.hasExitTime = true;
  gated.exitTime = 0.5f;
  Animator* b = MakeAnimated(TwoStates(gated, {{"Go", Type::Bool}}));
  engine.RunFrames(42);  // 0.7 s
  // The crossing at 0.5 s has passed with Go off. The next is at 1.5 s, so the state is still A at
  // 1.4 s and is B at 1.6 s.
  b->SetBool("Go", true);
  engine.RunFrames(42);  // 1.4 s
  EXPECT_EQ(StateName(*b), "A");
  engine.RunFrames(12);  // 1.6 s
  EXPECT_EQ(StateName(*b), "B");
}

TEST_F(StateMachineTest, AnyStateTransitionsReachEveryStateAndMayRefuseToRestartItself) {
  for (bool toSelf : {false, true}) {
    SCOPED_TRACE(toSelf ? "may restart" : "no restart");
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Run", Type::Bool);
    c->AddParameter("Win", Type::Trigger);
    auto& layer = c->AddLayer();
    // Only Idle leads to Run, and no state has its own transition to Victory, so reaching it from
    // Run proves the any-state list is used.
    layer.AddState("Idle").transitions.push_back(To("Run", {{"Run", Mode::If}}));
    layer.AddState("Run");
    layer.AddState("Victory");
    AnimatorTransition win = To("Victory", {{"Win", Mode::If}});
    win.canTransitionToSelf = toSelf;
    layer.anyStateTransitions.push_back(win);
    ASSERT_TRUE(c->Prepare().empty());

    Animator* a = MakeAnimated(c);
    a->SetBool("Run", true);
    engine.RunFrames(2);
    ASSERT_EQ(StateName(*a), "Run");
    a->SetTrigger("Win");
    engine.RunFrames(30);
    ASSERT_EQ(StateName(*a), "Victory");
    // Victory has no clip, yet its normalized time advances. After these 30 frames it is far
    // enough from 0 for a restart to show as a drop, while a refused transition lets it keep
    // growing.
    const float before = a->GetCurrentAnimatorStateInfo(0).normalizedTime;
    a->SetTrigger("Win");
    engine.RunFrames(1);
    EXPECT_EQ(StateName(*a), "Victory");
    if (toSelf) {
      EXPECT_LT(a->GetCurrentAnimatorStateInfo(0).normalizedTime, before) << "restarted";
      EXPECT_FALSE(a->IsTriggerSet("Win"));
    } else {
      EXPECT_GT(a->GetCurrentAnimatorStateInfo(0).normalizedTime, before);
      EXPECT_TRUE(a->IsTriggerSet("Win")) << "a refused transition leaves its trigger";
    }
    DestroyImmediate(&a->GetSceneObject());
  }
}

TEST_F(StateMachineTest, StateBehavioursSeeEnterUpdateExitInOrder) {
  auto log = std::make_shared<std::vector<std::string>>();
  // Each call makes a new controller, but all of them write to the one log.
  auto build = [&](float duration) {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Go", Type::Bool);
    auto& layer = c->AddLayer();
    AnimatorTransition t = To("B", {{"Go", Mode::If}});
    t.duration = duration;
    // The reference is used up before B is added, so nothing depends on it staying valid across
    // another AddState.
    AnimatorState& a = layer.AddState("A");
    a.transitions.push_back(t);
    a.AddBehaviour(Recorder(log, "A"));
    layer.AddState("B").AddBehaviour(Recorder(log, "B"));
    EXPECT_TRUE(c->Prepare().empty());
    return c;
  };

  Animator* instant = MakeAnimated(build(0));
  // The first frame enters A and the second updates it.
  engine.RunFrames(2);
  EXPECT_EQ(*log, (std::vector<std::string>{"Enter A", "Update A"})) << "no update in the entering frame";
  log->clear();
  instant->SetBool("Go", true);
  engine.RunFrames(1);
  // The frame that switches logs no update for either state, and A is left before B is entered.
  EXPECT_EQ(*log, (std::vector<std::string>{"Exit A", "Enter B"}));
  DestroyImmediate(&instant->GetSceneObject());

  // The log still holds Exit A and Enter B from the first animator, and the searches below would
  // find them.
  log->clear();
  Animator* fade = MakeAnimated(build(0.1f));
  engine.RunFrames(1);
  fade->SetBool("Go", true);
  // The fade of 0.1 s lasts about 6 frames, so after this one both states are active.
  engine.RunFrames(1);
  EXPECT_NE(std::find(log->begin(), log->end(), "Enter B"), log->end()) << "entered as the fade starts";
  EXPECT_EQ(std::find(log->begin(), log->end(), "Exit A"), log->end()) << "left only when it ends";
  EXPECT_TRUE(fade->IsInTransition(0));
  log->clear();
  engine.RunFrames(2);
  // Both states are updated in each frame of the fade, the source before the destination.
  EXPECT_EQ(*log, (std::vector<std::string>{"Update A", "Update B", "Update A", "Update B"}));
  // This makes 9 frames since Go was set, past the end of the 6-frame fade. The log was cleared
  // after the fade began, so the one Exit A counted below belongs to its end.
  engine.RunFrames(6);
  EXPECT_FALSE(fade->IsInTransition(0));
  EXPECT_EQ(StateName(*fade), "B");
  EXPECT_EQ(std::count(log->begin(), log->end(), "Exit A"), 1);
}

TEST_F(StateMachineTest, RandomVariantBehaviourSetsItsParameterOnEveryEntry) {
  auto c = std::make_shared<AnimatorController>();
  c->AddParameter("Variant", Type::Int);
  auto& layer = c->AddLayer();
  PickVariant pick;
  pick._animCount = 3;
  pick._paramName = "Variant";
  layer.AddState("Idle").AddBehaviour(pick);
  ASSERT_TRUE(c->Prepare().empty());

  auto run = [&](uint32_t seed) {
    // Seeded before the animator exists, so that the first entry already draws from the known
    // sequence.
    Random::InitState(seed);
    Animator* a = MakeAnimated(c);
    std::vector<int> seen;
    for (int i = 0; i < 40; ++i) {
      // The explicit start time of 0 forces a new entry; without it, playing the current state
      // leaves it alone and no new variant is drawn.
      a->Play("Idle", 0, 0);  // re-enter
      engine.RunFrames(1);
      seen.push_back(a->GetInteger("Variant"));
    }
    DestroyImmediate(&a->GetSceneObject());
    return seen;
  };
  const std::vector<int> first = run(11);
  // 40 entries must give all of 0, 1 and 2 and nothing else, so the count of 3 is never drawn
  // itself. The fixed seed makes this repeatable.
  EXPECT_EQ(std::set<int>(first.begin(), first.end()), (std::set<int>{0, 1, 2}));
  EXPECT_EQ(run(11), first);
}

TEST_F(StateMachineTest, DisabledAnimatorKeepsItsStateAndPoseUntilEnabled) {
  Animator* a = MakeAnimated(TwoStates(To("B", {{"Go", Mode::If}}), {{"Go", Type::Bool}}));
  Transform* arm = a->GetTransform().Find("Arm");
  engine.RunFrames(10);
  const float t = a->GetCurrentAnimatorStateInfo(0).normalizedTime;
  const Quat pose = arm->LocalRotation();

  a->SetEnabled(false);
  // A disabled animator still accepts the parameter. It stays set and is acted on only in the last
  // step of the test.
  a->SetBool("Go", true);
  engine.RunFrames(10);
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, t);
  EXPECT_EQ(arm->LocalRotation(), pose);
  EXPECT_EQ(StateName(*a), "A");

  // The object is deactivated before the component is enabled, so at no point are both on until
  // the final step.
  a->GetSceneObject().SetActive(false);
  a->SetEnabled(true);
  engine.RunFrames(3);
  EXPECT_EQ(StateName(*a), "A") << "an inactive object's animator does not run either";

  a->GetSceneObject().SetActive(true);
  engine.RunFrames(1);
  EXPECT_EQ(StateName(*a), "B");
}

TEST_F(StateMachineTest, SpeedsMultiplyIntoStateTime) {
  struct Case {
    float animatorSpeed, stateSpeed, parameter;
    float expected;  // normalized time after 30 frames of a 1 s clip
  };
  // The expected value is 0.5 s of play times the three speeds: 0.5 * 0.5 * 2 * 0.5 = 0.25 in the
  // last case. It counts whole cycles too, so a factor of 3 gives 1.5 and does not wrap to 0.5.
  for (const Case& c : std::vector<Case>{{1, 1, 1, 0.5f},
                                         {0, 1, 1, 0},
                                         {2, 1, 1, 1.0f},
                                         {1, 0.5f, 1, 0.25f},
                                         {1, 1, 3, 1.5f},
                                         {0.5f, 2, 0.5f, 0.25f}}) {
    SCOPED_TRACE(testing::Message() << c.animatorSpeed << " " << c.stateSpeed << " " << c.parameter);
    auto controller = std::make_shared<AnimatorController>();
    controller->AddParameter("Pace", Type::Float, 1);
    AnimatorState& s = controller->AddLayer().AddState("A", RotationClip("Swing", "Arm", {}, {90, 0, 0}));
    s.speed = c.stateSpeed;
    // The parameter named here multiplies the fixed state speed rather than replacing it.
    s.speedParameter = "Pace";
    ASSERT_TRUE(controller->Prepare().empty());
    Animator* a = MakeAnimated(controller);
    a->SetSpeed(c.animatorSpeed);
    a->SetFloat("Pace", c.parameter);
    engine.RunFrames(30);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, c.expected, 1e-4f);
    if (c.animatorSpeed == 0) {
      EXPECT_EQ(a->GetTransform().Find("Arm")->LocalRotation(), Quat::Identity()) << "frozen at the first pose";
    }
    DestroyImmediate(&a->GetSceneObject());
  }
}

TEST_F(StateMachineTest, PlayAndCrossFadeJumpByNameFromTheNextUpdate) {
  Animator* a = MakeAnimated(TwoStates(To("B", {{"Go", Mode::If}}), {{"Go", Type::Bool}}));
  // An unknown state name is refused at the call, before a frame has run.
  EXPECT_FALSE(a->Play("Nowhere"));
  engine.RunFrames(30);
  const float t = a->GetCurrentAnimatorStateInfo(0).normalizedTime;
  ASSERT_TRUE(a->Play("A"));  // already playing: left alone
  engine.RunFrames(1);
  EXPECT_GT(a->GetCurrentAnimatorStateInfo(0).normalizedTime, t);
  ASSERT_TRUE(a->Play("A", 0, 0));
  engine.RunFrames(1);
  // One frame after a restart the time is about 0.017, against roughly 0.5 had the clip played on.
  EXPECT_LT(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f);

  ASSERT_TRUE(a->CrossFade("B", 0.2f));
  // CrossFade only records the request, so the current state is unchanged until the next update.
  EXPECT_EQ(StateName(*a), "A");
  engine.RunFrames(1);
  EXPECT_TRUE(a->IsInTransition(0));
  EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).IsName("B"));
  // A state answers to its bare name and to the name with its layer in front; Base Layer is what
  // AddLayer uses when given no name.
  EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).IsName("Base Layer.B"));
  // 13 frames in all, one more than the 12 that the 0.2 s fade takes.
  engine.RunFrames(12);
  EXPECT_EQ(StateName(*a), "B");
}

TEST_F(StateMachineTest, EventLogRecordsStateChangesWithFrames) {
  Animator* a = MakeAnimated(TwoStates(To("B", {{"Go", Mode::If}}), {{"Go", Type::Bool}}));
  // Turned on before the first frame so that the entry into A is recorded as well.
  a->SetRecordEvents(true);
  engine.RunFrames(1);
  a->SetBool("Go", true);
  engine.RunFrames(1);
  // Enter A in the first frame, then Exit A and Enter B together in the second. ASSERT stops the
  // test here, because the lines below index into the list.
  ASSERT_EQ(a->Events().size(), 3u);
  EXPECT_EQ(a->Events()[0].type, AnimatorEventType::StateEnter);
  EXPECT_EQ(a->Events()[0].state, "A");
  EXPECT_EQ(a->Events()[1].type, AnimatorEventType::StateExit);
  EXPECT_EQ(a->Events()[2].state, "B");
  EXPECT_EQ(a->Events()[2].frame, a->Events()[0].frame + 1);
}

}  // namespace
}  // namespace ml::test

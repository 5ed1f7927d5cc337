/*
 * Tests the shop at the end of a course: the floor that closes in around the player, the doors,
 * and the items with their boards, effects and saved purchases. Objects are first built as
 * templates with their fields set by name, then cloned, and the tests work on the clones. Buying
 * an item marks it sold, records its key and runs its OnBought listeners; the floor answers
 * ItemBought and announces AllItemBought when none is left. Keys recorded beforehand make items
 * start sold, so they must be set before the floor is made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ContactTag.h"
#include "game/pickups/NotifiableTrigger.h"
#include "game/stage/ShopDoor.h"
#include "game/stage/ShopItemCar.h"
#include "game/stage/ShoppingFloor.h"
#include "game/stage/ShoppingItem.h"
#include "tests/game/stage/ShopFixture.h"

namespace ml {
namespace {

using test::SetField;

// Holds the builders for item, trigger and floor templates, and the lookups that read a placed
// item's state by child name. The names used in the builders and in the lookup paths must match.
class ShopBehaviourTest : public test::ShopTest {
 protected:
  // An item as the templates build it: contact trigger, goods hidden by a
  // car listener, guide effect, price and sold boards, one bought effect.
  SceneObject* ItemTemplate(const std::string& key, int price, SceneObject* parent) {
    SceneObject* root = TemplateObject("Item_" + key, parent);
    SceneObject* contact = TemplateObject("Contact", root);
    contact->SetTag(std::string(TagName(ContactTag::ShoppingItem)));
    BoxCollider* trigger = test::AddTrigger(contact);
    SceneObject* goods = TemplateObject("Goods", root);
    ParticleSystem* nav = test::AddIdleParticles(TemplateObject("Nav", root));
    // Looping and playing on awake, the guide effect runs by itself from the start, so an unsold
    // item is seen emitting and a sold one must have stopped it.
    nav->Main().looping = true;
    nav->Main().playOnAwake = true;
    ParticleSystem* burst = test::AddIdleParticles(TemplateObject("Burst", root));
    SceneObject* priceBoard = TemplateObject("PriceBoard", root);
    SceneObject* priceBase = TemplateObject("Base", priceBoard);
    SceneObject* priceText = TemplateObject("Price", priceBase);
    priceText->AddComponent<RectTransform>();
    auto* label = priceText->AddComponent<Label>();
    SceneObject* soldBoard = TemplateObject("SoldBoard", root);
    SceneObject* soldBase = TemplateObject("Base", soldBoard);

    auto* item = root->AddComponent<ShoppingItem>();
    SetField(*item, "_itemID", key);
    SetField(*item, "_itemPrice", int32_t{price});
    SetField(*item, "_collider", static_cast<Collider*>(trigger));
    SetField(*item, "_buyNavEffect", nav);
    SetField(*item, "_priceBoardCanvas", &priceBoard->GetTransform());
    SetField(*item, "_priceBoardBase", &priceBase->GetTransform());
    SetField(*item, "_priceText", label);
    SetField(*item, "_soldBoardCanvas", &soldBoard->GetTransform());
    SetField(*item, "_soldBoardBase", &soldBase->GetTransform());
    SetField(*item, "_boughtEffects", std::vector<Object*>{burst});
    // The goods are hidden through the OnBought listener list and not by the item itself, so
    // without this entry a sold item would leave its goods standing.
    auto* car = root->AddComponent<ShopItemCar>();
    SetField(*car, "_carParent", goods);
    SetField(*item, "OnBought", std::vector<Object*>{car});
    return root;
  }

  // A trigger for the character's layer; one-shot unless told otherwise.
  SceneObject* TriggerTemplate(const char* name, SceneObject* parent, Vec3 at, bool oneShot = true) {
    SceneObject* o = TemplateObject(name, parent);
    o->GetTransform().SetLocalPosition(at);
    // The box is wide across the path and thin along z, the direction in which the test runners
    // move.
    test::AddTrigger(o, {6, 2, 0.5f});
    auto* t = o->AddComponent<NotifiableTrigger>();
    SetField(*t, "_disableWhenTriggered", oneShot);
    // The field is a mask of layers, so the layer number is turned into its bit.
    SetField(*t, "_detectableLayer", Layers::Bit(Layers::PLAYER));
    return o;
  }

  // A floor with its start trigger 2 m in, walls and the given items.
  ShoppingFloor* MakeFloor(const std::vector<std::pair<std::string, int>>& items, bool oneShotStart = true) {
    // Returns the floor of the clone. The template's own floor is a different object, and tests
    // must not look for items there.
    SceneObject* root = TemplateObject("Floor");
    SceneObject* start = TriggerTemplate("Start", root, {0, 0, 2}, oneShotStart);
    SceneObject* walls = TemplateObject("Walls", root);
    walls->AddComponent<BoxCollider>();
    SceneObject* shelf = TemplateObject("Items", root);
    for (const auto& [key, price] : items) ItemTemplate(key, price, shelf);
    auto* floor = root->AddComponent<ShoppingFloor>();
    SetField(*floor, "_shoppingStartTrigger", start->GetComponent<NotifiableTrigger>());
    SetField(*floor, "_wallColliders", walls);
    return Clone(root)->GetComponent<ShoppingFloor>();
  }

  // An unknown key is reported as a failure and the first item is returned, since a reference has
  // to refer to something. The floor therefore needs at least one item.
  static ShoppingItem& Item(ShoppingFloor& floor, const std::string& key) {
    for (const Ref<ShoppingItem>& item : floor.ShoppingItems())
      if (item->ItemID() == key) return *item.Get();
    ADD_FAILURE() << "no item " << key;
    return *floor.ShoppingItems().front().Get();
  }
  // The path is relative to the item and must exist, because the result of Find is used without a
  // check.
  static SceneObject& Part(ShoppingItem& item, const char* path) {
    return item.GetTransform().Find(path)->GetSceneObject();
  }
  static SceneObject& Walls(ShoppingFloor& floor) { return floor.GetTransform().Find("Walls")->GetSceneObject(); }

  // The sold state as a person sees it on the floor.
  static void ExpectSold(ShoppingItem& item, bool sold) {
    // Adds the item's key to failure messages, which tells apart several calls in one test.
    SCOPED_TRACE(item.ItemID());
    EXPECT_EQ(item.IsSold(), sold);
    EXPECT_EQ(Part(item, "SoldBoard").ActiveSelf(), sold);
    EXPECT_EQ(Part(item, "PriceBoard").ActiveSelf(), !sold);
    EXPECT_EQ(Part(item, "Goods").ActiveSelf(), !sold);
    // A sold item has its contact collider off, so walking into it again starts no second
    // purchase.
    EXPECT_EQ(Part(item, "Contact").GetComponent<Collider>()->IsEnabled(), !sold);
    EXPECT_EQ(Part(item, "Nav").GetComponent<ParticleSystem>()->IsEmitting(), !sold);
  }
};

TEST_F(ShopBehaviourTest, StartTriggerClosesTheFloorInAndAnnouncesTheShopOnce) {
  // The trigger is allowed to fire repeatedly here, so it is the floor's own state that has to
  // keep the shop from being announced twice.
  ShoppingFloor* floor = MakeFloor({{"a", 100}}, /*oneShotStart=*/false);
  test::EventLog log;
  EXPECT_FALSE(Walls(*floor).ActiveSelf()) << "the floor is open until the character enters";

  test::Runner* stranger = MakeRunner({0, 0, -3}, Layers::DEFAULT);
  MoveTo(stranger, {0, 0, 2});
  EXPECT_EQ(log.Count(GameEventType::PlayerEnteredShop), 0) << "only the character's layer counts";
  EXPECT_FALSE(Walls(*floor).ActiveSelf());

  test::Runner* runner = MakeRunner({0, 0, -3});
  // The runner crosses the trigger at z 2, goes on to z 6 and comes back to z 2.
  for (Vec3 at : {Vec3{0, 0, 2}, Vec3{0, 0, 6}, Vec3{0, 0, 2}}) MoveTo(runner, at);
  EXPECT_EQ(log.Count(GameEventType::PlayerEnteredShop), 1) << "walking back over the trigger enters nothing";
  EXPECT_TRUE(Walls(*floor).ActiveSelf());
  EXPECT_EQ(floor->GetState(), ShoppingFloor::State::Entered);
}

TEST_F(ShopBehaviourTest, DoorsSwingOpenTheShortWayWhenTheirTriggerFires) {
  SceneObject* root = TemplateObject("Door");
  SceneObject* left = TemplateObject("Left", root);
  SceneObject* right = TemplateObject("Right", root);
  SceneObject* trigger = TriggerTemplate("OpenTrigger", root, {0, 0, -4});
  auto* door = root->AddComponent<ShopDoor>();
  SetField(*door, "_leftDoor", &left->GetTransform());
  SetField(*door, "_rightDoor", &right->GetTransform());
  SetField(*door, "_openTrigger", trigger->GetComponent<NotifiableTrigger>());
  SceneObject* placed = Clone(root);
  Transform& leftLeaf = *placed->GetTransform().Find("Left");
  Transform& rightLeaf = *placed->GetTransform().Find("Right");

  test::Runner* stranger = MakeRunner({0, 0, -8}, Layers::DEFAULT);
  MoveTo(stranger, {0, 0, -4});
  // Longer than the 0.55 seconds in which the doors are later seen to open fully, so a door set
  // off by the wrong layer would have moved by now.
  RunSeconds(0.6f);
  EXPECT_TRUE(test::SameRotation(leftLeaf.LocalRotation(), Quat::Identity())) << "closed for other layers";

  test::Runner* runner = MakeRunner({0, 0, -8});
  MoveTo(runner, {0, 0, -4}, 1);
  RunSeconds(0.25f);
  // About half way: the short way round passes -81.5, the long way +98.5.
  EXPECT_TRUE(test::SameRotation(leftLeaf.LocalRotation(), Quat::Euler(0, -81.5f, 0), 15.f))
      << leftLeaf.LocalEulerAngles().y;
  // The 15 degree tolerance allows for easing and frame steps. The long way round would be 180
  // degrees off at this point, so it still fails.
  EXPECT_TRUE(test::SameRotation(rightLeaf.LocalRotation(), Quat::Euler(0, 81.5f, 0), 15.f))
      << rightLeaf.LocalEulerAngles().y;
  RunSeconds(0.3f);
  // Minus 163 and plus 197 degrees are the same rotation, so the end position cannot tell which
  // way a door went; the checks in mid-swing do that.
  EXPECT_TRUE(test::SameRotation(leftLeaf.LocalRotation(), Quat::Euler(0, -163, 0)));
  EXPECT_TRUE(test::SameRotation(rightLeaf.LocalRotation(), Quat::Euler(0, 163, 0)));
  EXPECT_TRUE(placed->GetComponent<ShopDoor>()->IsOpen());
}

TEST_F(ShopBehaviourTest, ItemsBoughtInAnEarlierLevelStartSoldAndTheLastOneClearsTheFloor) {
  // Set before the floor is made, so that b and c find their keys when they start.
  BoughtKeys() = {"b", "c"};
  ShoppingFloor* floor = MakeFloor({{"a", 150}, {"b", 200}, {"c", 300}});
  test::EventLog log;
  runtime.RunFrames(1);

  ExpectSold(Item(*floor, "a"), false);
  ExpectSold(Item(*floor, "b"), true);
  ExpectSold(Item(*floor, "c"), true);
  EXPECT_EQ(BoughtKeys(), (std::vector<std::string>{"b", "c"})) << "coming back sold records nothing again";
  EXPECT_EQ(Part(Item(*floor, "a"), "PriceBoard/Base/Price").GetComponent<Label>()->Text(), "150");

  // Item a is the last one unsold, so this purchase also clears the floor. Its key goes to the end
  // of the list, after those already there.
  Purchase(Item(*floor, "a"));
  ExpectSold(Item(*floor, "a"), true);
  EXPECT_EQ(BoughtKeys(), (std::vector<std::string>{"b", "c", "a"}));
  EXPECT_EQ(log.Count(GameEventType::AllItemBought), 1);
  EXPECT_EQ(floor->GetState(), ShoppingFloor::State::Cleared);
}

TEST_F(ShopBehaviourTest, BuyingShowsTheSoldBoardWithAPopAndPlaysTheEffectsOnce) {
  ShoppingFloor* floor = MakeFloor({{"a", 150}, {"b", 200}});
  ShoppingItem& item = Item(*floor, "a");
  int heard = 0;
  // A listener added at run time is called besides the one set in the template, as the hidden
  // goods show.
  item.OnBought().AddListener([&] { ++heard; });
  runtime.RunFrames(1);

  item.Buy();
  ExpectSold(item, true);
  EXPECT_EQ(BoughtKeys(), (std::vector<std::string>{"a"}));
  EXPECT_TRUE(Part(item, "Burst").GetComponent<ParticleSystem>()->IsPlaying());
  EXPECT_EQ(heard, 1);
  Transform& sold = Part(item, "SoldBoard").GetTransform();
  // No frame has passed since Buy, so the board still has the scale from which its pop starts.
  EXPECT_FLOAT_EQ(sold.LocalScale().x, ShoppingItem::SOLD_POP_FROM);
  RunSeconds(0.6f);
  EXPECT_NEAR(sold.LocalScale().x, ShoppingItem::SOLD_POP_TO, 1e-5f);
  EXPECT_NEAR(sold.LocalScale().z, ShoppingItem::SOLD_POP_TO, 1e-5f);

  // The second call must change nothing: no listener runs and no key is added.
  item.Buy();
  EXPECT_EQ(heard, 1) << "a sold item stays sold";
  EXPECT_EQ(BoughtKeys().size(), 1u);
  ExpectSold(Item(*floor, "b"), false);
}

TEST_F(ShopBehaviourTest, AllItemBoughtComesOnceFromInsideTheLastItemBoughtDispatch) {
  ShoppingFloor* floor = MakeFloor({{"a", 150}, {"b", 200}});
  test::EventLog log;  // subscribed after the floor: hears a nested event first
  runtime.RunFrames(1);

  Purchase(Item(*floor, "a"));
  EXPECT_EQ(log.events, (std::vector<GameEventType>{GameEventType::ItemBought}));
  // The floor hears ItemBought first and raises AllItemBought from inside that call, so the log
  // receives AllItemBought before the ItemBought that caused it. The extra ItemBought afterwards
  // adds just itself, since the floor is already cleared.
  Purchase(Item(*floor, "b"));
  InGameEvents::Trigger(GameEventType::ItemBought);
  EXPECT_EQ(log.events, (std::vector<GameEventType>{GameEventType::ItemBought, GameEventType::AllItemBought,
                                                    GameEventType::ItemBought, GameEventType::ItemBought}));
}

TEST_F(ShopBehaviourTest, NotEnoughMoneyPulseRestartsFromTheRestScaleAndEndsThere) {
  ShoppingFloor* floor = MakeFloor({{"a", 500}});
  ShoppingItem& item = Item(*floor, "a");
  Transform& board = Part(item, "PriceBoard").GetTransform();
  // Set before the first frame, so the item takes 0.004 as the rest scale of its pulse.
  board.SetLocalScale({0.004f, 0.004f, 0.004f});
  runtime.RunFrames(1);

  float largest = 0;
  // Steps frame by frame and keeps the largest scale seen over all calls, because a peak between
  // two checks would otherwise go unnoticed.
  auto watch = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      runtime.RunFrames(1);
      largest = std::max(largest, board.LocalScale().x);
    }
  };
  item.PlayNotEnoughMoneyEffect();
  watch(6);
  EXPECT_GT(board.LocalScale().x, 0.0041f) << "the board grows";
  item.PlayNotEnoughMoneyEffect();  // touched again while pulsing
  watch(2);
  item.PlayNotEnoughMoneyEffect();
  watch(60);
  // A pulse that took the already grown board as its base would multiply the growth and pass this
  // limit.
  EXPECT_LE(largest, 0.004f * ShoppingItem::PULSE_FACTOR + 1e-6f) << "repeated hits never compound";
  EXPECT_NEAR(board.LocalScale().x, 0.004f, 1e-6f) << "ends at its rest scale";
  EXPECT_NEAR(board.LocalScale().y, 0.004f, 1e-6f);
  EXPECT_FALSE(item.IsSold());
}

TEST_F(ShopBehaviourTest, BoardsLoseTheirYawAndTiltToTheEndGameCamerasPitch) {
  EndGameCamera().SetLocalRotation(Quat::Euler(27, 12, 0));
  SceneObject* root = TemplateObject("Turned");
  // The parent's turn of 40 degrees adds to the boards' own 25, so the yaw must be taken out in
  // world space and not just in the local rotation.
  root->GetTransform().SetRotation(Quat::Euler(0, 40, 0));
  SceneObject* itemTemplate = ItemTemplate("a", 100, root);
  for (const char* board : {"PriceBoard", "SoldBoard"}) {
    Transform& canvas = *itemTemplate->GetTransform().Find(board);
    canvas.SetLocalRotation(Quat::Euler(10, 25, 5));
    canvas.Find("Base")->SetLocalRotation(Quat::Euler(-8, 15, 4));
  }
  SceneObject* placed = Clone(root);
  auto* item = placed->GetComponentInChildren<ShoppingItem>();
  // Read before the first frame, because that frame turns the boards.
  const Vec3 before = item->GetTransform().Find("PriceBoard")->EulerAngles();
  runtime.RunFrames(1);

  ASSERT_EQ(item->EndGameCamera(), &EndGameCamera());
  for (const char* board : {"PriceBoard", "SoldBoard"}) {
    SCOPED_TRACE(board);
    Transform& canvas = *item->GetTransform().Find(board);
    // The canvas keeps its world pitch and roll and loses its yaw.
    EXPECT_TRUE(test::SameRotation(canvas.Rotation(), Quat::Euler(before.x, 0, before.z), 0.05f));
    // Only the pitch is taken from the camera: the base goes from (-8, 15, 4) to (27, 15, 4), and
    // the camera's yaw of 12 is left out.
    EXPECT_TRUE(test::SameRotation(canvas.Find("Base")->LocalRotation(), Quat::Euler(27, 15, 4), 0.05f));
  }
  EXPECT_EQ(Errors("ShoppingItem"), 0);
}

TEST_F(ShopBehaviourTest, WithoutTheCameraRigTheBoardsKeepTheirTiltAndSaySo) {
  // The manager is removed before the item is cloned, so the item starts with no camera to ask
  // for.
  runtime.GetWorld().DestroyImmediate(rig.manager);
  SceneObject* itemTemplate = ItemTemplate("a", 100, nullptr);
  itemTemplate->GetTransform().Find("PriceBoard/Base")->SetLocalRotation(Quat::Euler(-8, 0, 0));
  auto* item = Clone(itemTemplate)->GetComponent<ShoppingItem>();
  runtime.RunFrames(1);

  EXPECT_TRUE(test::SameRotation(item->GetTransform().Find("PriceBoard/Base")->LocalRotation(), Quat::Euler(-8, 0, 0)));
  // Exactly one error is logged, under CameraManager.
  EXPECT_EQ(Errors("CameraManager"), 1);
  // The missing camera affects only the tilt; the item can still be bought.
  Purchase(*item);
  ExpectSold(*item, true);
}

}  // namespace
}  // namespace ml

/*
 * Builds a working skin shop from JSON written at run time, so a test can choose the number of
 * skins and the cells on a page. Build() writes the catalogue and the templates to temporary
 * assets, opens them, reloads the game settings and then spawns the preview rig and the shop
 * window. The templates refer to one another and to their own children by name, and those names
 * are resolved when the objects are made. Tests reach the result through rig, ui and manager.
 */
#pragma once
#include <string>

#include "game/config/GameSetting.h"
#include "game/player/PlayerComponents.h"
#include "game/skins/SkinComponents.h"
#include "game/ui/windows/UIManager.h"
#include "tests/game/config/StorageTestSupport.h"
#include "tests/game/ui/UiGameFixture.h"

namespace ml::test {

// A small skin shop of its own: a catalogue of any size, bare page and cell
// templates, the shop window with its two tabs under a window manager, and a
// preview rig with a camera and a turntable (one model per skin).
class SkinShopFixture : public UiGameTest {
 protected:
  static std::string Catalogue(int count) {
    std::string skins;
    // The comma goes before every entry but the first, which keeps the array valid JSON; a count
    // of 0 gives an empty list.
    for (int i = 0; i < count; ++i) skins += std::string(i ? "," : "") + R"({"_skinType": "Default"})";
    return R"({"_giftProgressValue": 25, "_keyboardSkins": [)" + skins + "]}";
  }

  // Has to run before a test uses rig, ui or manager, which are null until then.
  void Build(int skinCount, int perPage) {
    // Held by the fixture, so the temporary assets outlast this call and templates can still be
    // read from them during the test.
    content = std::make_unique<TempAssets>();
    content->Config("SkinSetting", Catalogue(skinCount));
    const auto prefabs = content->Root() / "prefabs";
    WriteText(prefabs / "Page.json", R"({"name":"Page","components":[{"type":"RectTransform"}]})");
    // A reference with "@" is a path from the template's root, without the root's own name:
    // "@Button/Lock" is the child Lock of Button inside Cell. Renaming a child means changing its
    // references too.
    WriteText(prefabs / "Cell.json", R"({"name":"Cell","components":[{"type":"RectTransform"},
        {"type":"KeyboardSkinCell","_button":"@Button","_skinImage":"@Button/Emblem","_selectedView":"@Button/Selected",
         "_lockedImage":"@Button/Lock","_picture":"@Button/Picture"}],
      "children":[{"name":"Button","components":[{"type":"RectTransform"},{"type":"Image"},{"type":"Button"},
          {"type":"EventTrigger"}],
        "children":[{"name":"Emblem","components":[{"type":"RectTransform"},{"type":"Image"}]},
                    {"name":"Picture","components":[{"type":"RectTransform"},{"type":"RawImage"}]},
                    {"name":"Lock","components":[{"type":"RectTransform"},{"type":"Image"}]},
                    {"name":"Selected","components":[{"type":"RectTransform"},{"type":"Image"}]}]}]})");
    WriteText(prefabs / "Model.json", R"({"name":"Model","components":[{"type":"SkinWearer"}]})");
    // "prefab:Model" names the template written just above. The models' parent lies inside the
    // turntable, so turning that turns them all.
    WriteText(prefabs / "Rig.json", R"({"name":"Rig","tag":"SkinDisplay","components":[
        {"type":"SkinPreview","_models":"@Turntable","_keyboardModels":"@Turntable/Models","_renderCamera":"@Camera",
         "_modelPrefab":"prefab:Model"}],
      "children":[{"name":"Turntable","children":[{"name":"Models"}]},{"name":"Camera","components":[{"type":"Camera"}]}]})");
    // The literal is cut open to insert perPage as a bare number. Paths start below the root "UI",
    // so the window is "@Shop" for the manager and its parts are "@Shop/..." even in the
    // components of the window itself.
    WriteText(prefabs / "Shop.json", R"({"name":"UI","components":[{"type":"Canvas"},{"type":"CanvasScaler"},
        {"type":"UIManager","_skinShopWindow":"@Shop"}],
      "children":[{"name":"Shop","components":[{"type":"RectTransform"},{"type":"Canvas"},{"type":"CanvasGroup"},
          {"type":"SkinShopWindow","_skinDisplayRawImage":"@Shop/Preview","_charTabButton":"@Shop/CharTab",
           "_guitarTabButton":"@Shop/OtherTab","_charBackground":"@Shop/Background","_closeButton":"@Shop/Close"}],
        "children":[
          {"name":"Background","components":[{"type":"RectTransform"},{"type":"Image"},{"type":"UiGradient"}]},
          {"name":"Preview","components":[{"type":"RectTransform"},{"type":"RawImage"}]},
          {"name":"Close","components":[{"type":"RectTransform"},{"type":"Image"},{"type":"Button"}]},
          {"name":"CharTab","components":[{"type":"RectTransform","_sizeDelta":[300,80]},{"type":"Image"},
             {"type":"Button"},{"type":"KeyboardwSkinTab","_cellCountPerPage":)" +
                                         std::to_string(perPage) + R"(,"_scrollSnap":"@Shop/Pager",
             "_gridPrefab":"prefab:Page","_cellPrefab":"prefab:Cell"}]},
          {"name":"OtherTab","components":[{"type":"RectTransform"},{"type":"Image"},{"type":"Button"},
             {"type":"GuitarSkinTab"}]},
          {"name":"Pager","components":[{"type":"RectTransform","_sizeDelta":[900,600]},
             {"type":"ScrollSnap","_content":"@Shop/Pager/Content"}],
           "children":[{"name":"Content","components":[{"type":"RectTransform"}]}]}]}]})");
    content->Open();
    // The templates name their components by type, so the types must be registered before anything
    // is spawned.
    RegisterPlayerComponents();
    // Drops settings that were loaded earlier, so that LoadSettings() reads the catalogue written
    // above.
    GameSetting::Unload();
    GameSetting::LoadSettings();
    rig = Spawn("Rig");
    ui = Spawn("Shop");
    manager = ui->GetComponent<UIManager>();
    // Lets the new objects go through one frame before the test touches them.
    Frames(1);
  }

  std::unique_ptr<TempAssets> content;
  SceneObject* rig = nullptr;
  SceneObject* ui = nullptr;
  UIManager* manager = nullptr;
};

}  // namespace ml::test

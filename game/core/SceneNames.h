#pragma once

namespace ml {

// The scenes the code loads by name; each is scenes/<name>.json in content.
namespace SceneNames {
inline constexpr const char* LAUNCH = "Launch";
inline constexpr const char* MAIN = "Main";
inline constexpr const char* MAIN_CREATIVE = "Main_Creative";
inline constexpr const char* DEBUG_MENU = "DebugMenu";
inline constexpr const char* SELECT_LANGUAGE = "SelectLanguage";
inline constexpr const char* SELECT_LEVEL = "SelectLevel";
}  // namespace SceneNames

}  // namespace ml

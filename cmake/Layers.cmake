# The layers of the code, lowest first: the one place their order is written.
# A source file may include headers of its own layer and of layers below it,
# never of one above. Folders joined by '|' form one layer; a file belongs to
# the longest folder listed that holds it. tests/ and bench/ stand above all.
# The build checks every include against this list (cmake/CheckLayers.cmake)
# and every engine module's link dependencies too (ml_module).
set(ML_LAYERS
  engine/math
  engine/core
  engine/loop
  engine/reflect
  engine/platform
  engine/platform/headless
  engine/tween
  engine/physics
  engine/anim
  engine/render
  engine/camera
  engine/ui
  engine/audio
  engine/assets
  engine/runtime
  engine/render/gl
  engine/audio/openal
  "engine/platform/sdl|engine/platform/web"
  # The game: core is the base every folder uses (events, logger, singletons,
  # extensions); core/flow is the level flow, above the stage it builds and
  # below the player and the windows that call it back. The files of game/
  # itself (GameContent, the boot) register every folder, so stand above all.
  game/core
  game/config
  game/camera
  game/pickups
  game/stage
  game/core/flow
  game/player
  game/ui/widgets
  game/ui/windows
  game/skins
  game/debug
  game
  app/replay
  "app/sim|app/validate"
  "app/moneylane|app/web"
)

# ml_layer_index(<out> <folder>): the index in ML_LAYERS of the layer that
# holds <folder> (relative to the source root), or -1 when none does.
function(ml_layer_index out folder)
  set(best -1)
  set(best_len 0)
  set(i 0)
  foreach(layer IN LISTS ML_LAYERS)
    string(REPLACE "|" ";" dirs "${layer}")
    foreach(d IN LISTS dirs)
      string(LENGTH "${d}" len)
      if((folder STREQUAL d OR folder MATCHES "^${d}/") AND len GREATER best_len)
        set(best ${i})
        set(best_len ${len})
      endif()
    endforeach()
    math(EXPR i "${i} + 1")
  endforeach()
  set(${out} ${best} PARENT_SCOPE)
endfunction()

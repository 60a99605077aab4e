# The layer checker on a fixture tree that breaks the order in each way it can:
# the check fails and names exactly the broken includes, none of the good ones.
#   cmake -DCHECKER=<CheckLayers.cmake> -DFIXTURE=<fixture folder> -P CheckLayersTest.cmake
execute_process(
  COMMAND ${CMAKE_COMMAND} -DLAYERS=${FIXTURE}/layers.txt -DGAME_DIR=${FIXTURE}/game -DENGINE_DIR=${FIXTURE}/engine
          -P ${CHECKER}
  RESULT_VARIABLE _result OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
if(_result EQUAL 0)
  message(FATAL_ERROR "the checker passed a tree that breaks the order:\n${_out}${_err}")
endif()

string(REGEX MATCHALL "layers: [^\n]*" _found "${_err}")
list(SORT _found)
set(_expected
  "layers: engine/core/Up.h includes engine/ui/Canvas.h: ui is not below core"
  "layers: engine/extra/Lost.h is in a folder that no layer names"
  "layers: engine/platform/Leak.h includes engine/platform/desktop/Window.h: platform/desktop is not below platform"
  "layers: engine/render/Backend.cpp includes engine/platform/desktop/Window.h: platform/desktop is not below render"
  "layers: engine/routine/Peer.cpp includes engine/render/Sprite.h: render is not below routine"
  "layers: engine/ui/Game.cpp includes game/common/Base.h: engine/ stands below game/"
  "layers: game/common/Up.h includes game/data/Store.h: data is not below common"
  "layers: game/data/Ghost.cpp includes game/nowhere/Thing.h: its folder is in no layer"
  "layers: game/data/Sneak.cpp includes ../mine/Miner.h: includes name their folder, not a path out of it"
  "layers: game/data/Sneak.cpp includes tests/support/EngineFixture.h: game/ stands below tests/"
  "layers: game/extra/Lost.h is in a folder that no layer names"
  "layers: game/mine/records/Bad.h includes game/mine/Miner.h: mine is not below mine/records"
  "layers: game/sound/Peer.cpp includes game/server/Client.h: server is not below sound")
list(SORT _expected)
if(NOT _found STREQUAL _expected)
  list(JOIN _found "\n" _foundText)
  list(JOIN _expected "\n" _expectedText)
  message(FATAL_ERROR "the checker reported\n${_foundText}\nwhere it should report\n${_expectedText}\n(full output:\n${_err})")
endif()
if(NOT _err MATCHES "13 include\\(s\\) go against the order")
  message(FATAL_ERROR "the checker's summary is missing:\n${_err}")
endif()

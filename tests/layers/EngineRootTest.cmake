# The engine's include root holds engine/ alone: a source on it cannot include a
# game header, and the same source compiles once the game's root is added.
#   cmake -DCXX=<compiler> -DENGINE_ROOT=<engine include root> -DGAME_ROOT=<repository root>
#         -DWORK=<scratch folder> -P EngineRootTest.cmake
file(GLOB _entries RELATIVE ${ENGINE_ROOT} ${ENGINE_ROOT}/*)
if(NOT _entries STREQUAL "engine")
  message(FATAL_ERROR "the engine's include root ${ENGINE_ROOT} holds '${_entries}', not engine/ alone")
endif()

file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/EngineReachesGame.cpp
  "#include \"engine/core/Object.h\"\n#include \"game/common/FieldTable.h\"\nint main() { return 0; }\n")
set(_compile ${CXX} -std=c++20 -fsyntax-only -I${ENGINE_ROOT})

execute_process(COMMAND ${_compile} ${WORK}/EngineReachesGame.cpp RESULT_VARIABLE _result ERROR_VARIABLE _err)
if(_result EQUAL 0)
  message(FATAL_ERROR "a source on the engine's root included a game header")
endif()
if(NOT _err MATCHES "game/common/FieldTable.h")
  message(FATAL_ERROR "the source failed for another reason than the game header:\n${_err}")
endif()

execute_process(COMMAND ${_compile} -I${GAME_ROOT} ${WORK}/EngineReachesGame.cpp RESULT_VARIABLE _result
                ERROR_VARIABLE _err)
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "with the game's root the source should compile:\n${_err}")
endif()

# The engine: object model, protocol endpoints, message engine, mapping entities,
# presets and timeline, commands and persistence. No window code.
set(QEL_ENGINE_DIRS Patterns Model Program OSC Operations MidiClock Platform)
set(QEL_ENGINE_ROOT_SOURCES SettingsModel.cpp ConsoleEntry.cpp QelFactory.cpp SelfCheckRun.cpp)

# The self-checks and their substitute objects live beside the classes they check, but
# belong to the program: these names never go into an engine library (see
# qel_add_selfchecks). SelfCheckRun, which registers nothing, is the engine's.
set(QEL_SELFCHECK_FILE_REGEX "/(Mock[A-Za-z]+|QEL_OwnerMock|[A-Za-z_]+Tests|SelfChecks?|SelfCheckEnvironment)\\.(h|cpp)$")

function(qel_engine_sources out_var)
  set(sources)
  foreach(dir IN LISTS QEL_ENGINE_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      ${PROJECT_SOURCE_DIR}/Source/${dir}/*.cpp
      ${PROJECT_SOURCE_DIR}/Source/${dir}/*.h)
    list(APPEND sources ${found})
  endforeach()
  list(FILTER sources EXCLUDE REGEX "${QEL_SELFCHECK_FILE_REGEX}")
  foreach(file IN LISTS QEL_ENGINE_ROOT_SOURCES)
    list(APPEND sources ${PROJECT_SOURCE_DIR}/Source/${file})
  endforeach()
  set(${out_var} ${sources} PARENT_SCOPE)
endfunction()

function(qel_selfcheck_sources out_var)
  set(globs ${PROJECT_SOURCE_DIR}/Source/*.cpp ${PROJECT_SOURCE_DIR}/Source/*.h)
  foreach(dir IN LISTS QEL_ENGINE_DIRS)
    list(APPEND globs ${PROJECT_SOURCE_DIR}/Source/${dir}/*.cpp ${PROJECT_SOURCE_DIR}/Source/${dir}/*.h)
  endforeach()
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${globs})
  list(FILTER found INCLUDE REGEX "${QEL_SELFCHECK_FILE_REGEX}")
  set(${out_var} ${found} PARENT_SCOPE)
endfunction()

# The self-checks as an OBJECT library: a target that links it directly gets every
# object file, so the static registrations are never dropped by the linker (as they
# would be from a static archive that nothing references).
function(qel_add_selfchecks target engine_target)
  qel_selfcheck_sources(sources)
  add_library(${target} OBJECT ${sources})
  target_link_libraries(${target}
    PUBLIC ${engine_target}
    PRIVATE juce::juce_recommended_warning_flags)
endfunction()

function(qel_add_engine target juce_target)
  qel_engine_sources(sources)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/Source)
  target_link_libraries(${target}
    PUBLIC ${juce_target} qel_oscpack
    PRIVATE pugixml::pugixml juce::juce_recommended_warning_flags)
  target_compile_definitions(${target} PUBLIC QEL_VERSION_STRING="${PROJECT_VERSION}")
  if(QEL_THREAD_CHECKS)
    target_compile_definitions(${target} PUBLIC QEL_THREAD_CHECKS=1)
  endif()
endfunction()

# The engine: object model, protocol endpoints, message engine, mapping entities,
# presets and timeline, commands and persistence. No window code.
set(QEL_ENGINE_DIRS Patterns Model Program OSC Operations MidiClock Platform)
set(QEL_ENGINE_ROOT_SOURCES SettingsModel.cpp ConsoleEntry.cpp QelFactory.cpp)

function(qel_engine_sources out_var)
  set(sources)
  foreach(dir IN LISTS QEL_ENGINE_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      ${PROJECT_SOURCE_DIR}/Source/${dir}/*.cpp
      ${PROJECT_SOURCE_DIR}/Source/${dir}/*.h)
    list(APPEND sources ${found})
  endforeach()
  foreach(file IN LISTS QEL_ENGINE_ROOT_SOURCES)
    list(APPEND sources ${PROJECT_SOURCE_DIR}/Source/${file})
  endforeach()
  set(${out_var} ${sources} PARENT_SCOPE)
endfunction()

function(qel_add_engine target juce_target)
  qel_engine_sources(sources)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/Source)
  target_link_libraries(${target}
    PUBLIC ${juce_target} qel_oscpack
    PRIVATE pugixml::pugixml juce::juce_recommended_warning_flags)
  target_compile_definitions(${target} PUBLIC QEL_VERSION_STRING="${PROJECT_VERSION}")
endfunction()

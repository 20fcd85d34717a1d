# Compiles the JUCE modules once, as one static library with one set of
# configuration flags, that the engine, the tests and the application link.
function(qel_add_juce_library target)
  cmake_parse_arguments(ARG "" "" "MODULES;OPTIONS;DEFINITIONS" ${ARGN})
  add_library(${target} STATIC)
  set(module_targets)
  foreach(module IN LISTS ARG_MODULES)
    list(APPEND module_targets juce::${module})
  endforeach()
  target_link_libraries(${target}
    PRIVATE ${module_targets}
    PUBLIC juce::juce_recommended_config_flags)
  target_compile_definitions(${target} PUBLIC
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_MODAL_LOOPS_PERMITTED=1
    JUCE_STANDALONE_APPLICATION=1
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_SILENCE_XCODE_15_LINKER_WARNING=1
    JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
    ${ARG_DEFINITIONS})
  if(ARG_OPTIONS)
    target_compile_options(${target} PUBLIC ${ARG_OPTIONS})
    target_link_options(${target} PUBLIC ${ARG_OPTIONS})
  endif()
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_include_directories(${target} INTERFACE $<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>)
  target_compile_definitions(${target} INTERFACE $<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>)
  # Debian's JUCE uses the system image and font libraries; they must follow the archive.
  target_link_libraries(${target} INTERFACE png16 jpeg freetype fontconfig asound GL X11 pthread dl)
endfunction()

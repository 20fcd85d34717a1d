# The GUI library (Source/GUI and the shell's window classes at the root of Source) on
# the engine, its embedded resources, and the program. The JUCE modules come from
# qel_juce: no second module build.
set(QEL_SHELL_ROOT_SOURCES
  DocumentOwner.cpp MainComponent.cpp StartupCommandLine.cpp XandrelApplication.cpp XandrelWindow.cpp)

# One binary-data target for all resources (cmake/QelResources.cmake makes the icon
# archive). JUCE regenerates the data only when its list of inputs is rewritten, at every
# configure step, so editing a resource must re-run it.
set(QEL_RESOURCE_FILES ${PROJECT_SOURCE_DIR}/Resources/XandrelColours.xml ${QEL_ICON_ARCHIVE} ${QEL_LOGO_PNG})
juce_add_binary_data(qel_resources SOURCES ${QEL_RESOURCE_FILES})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/Resources/XandrelColours.xml)
set_target_properties(qel_resources PROPERTIES POSITION_INDEPENDENT_CODE ON)

function(qel_add_gui target engine_target)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/Source/GUI/*.cpp
    ${PROJECT_SOURCE_DIR}/Source/GUI/*.h)
  foreach(file IN LISTS QEL_SHELL_ROOT_SOURCES)
    list(APPEND sources ${PROJECT_SOURCE_DIR}/Source/${file})
  endforeach()
  add_library(${target} STATIC ${sources})
  target_link_libraries(${target}
    PUBLIC ${engine_target} qel_resources
    PRIVATE juce::juce_recommended_warning_flags)
endfunction()

qel_add_gui(qel_gui qel_engine)

# The program. Its self-checks are juce::UnitTest objects that must be linked as objects
# (a static library would lose them): the OBJECT library qel_selfchecks gives it every one.
add_executable(qel ${PROJECT_SOURCE_DIR}/Source/Main.cpp)
target_link_libraries(qel PRIVATE qel_gui qel_selfchecks juce::juce_recommended_warning_flags)

# The window tests (tests/gui) on a GUI library: one GoogleTest binary with the suite's
# main, painting its screenshots into screenshot_dir. The plain build's is qel_gui_tests;
# the sanitizer build (fuzz) makes one on its engine.
function(qel_add_gui_tests target gui_target screenshot_dir)
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/gui/*Test.cpp)
  add_executable(${target} ${sources}
    ${PROJECT_SOURCE_DIR}/tests/gui/GuiTestEnvironment.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/MessageLoop.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/ManualClock.cpp)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE ${gui_target} GTest::gtest GTest::gmock)
  target_compile_definitions(${target} PRIVATE QEL_SCREENSHOT_DIR="${screenshot_dir}")
endfunction()

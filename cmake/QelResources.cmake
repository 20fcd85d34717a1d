# The program's own resources: the icon archive "Icons.zip", made from the SVG files in
# Resources/Icons, and the file panel's logo.
#
# The archive holds exactly the entries below, at the top level, deflate-compressed, in
# this (sorted) order; the program looks icons up by these names, case included. It is
# made at configure time, because juce_add_binary_data wants its inputs to exist then;
# editing an icon re-runs the configure step, which rebuilds it.
set(QEL_ICON_SOURCE_DIR ${PROJECT_SOURCE_DIR}/Resources/Icons)
set(QEL_ICON_NAMES
  ButtonWedgeExportText.svg
  ButtonWedgeExportTextHalf.svg
  ContinuousIcon.svg
  ControllerIcon.svg
  ControllerIconOff.svg
  DisContinuousIcon.svg
  ExpanderIcon.svg
  ExpanderIconOff.svg
  EyeIcon.svg
  EyeIconStrikethrough.svg
  FIlePanelTopLeftCorner.svg
  GroupIcon.svg
  GroupIconOff.svg
  LiveButtonWedgeNormal.svg
  LiveButtonWedgeNormalHalf.svg
  LockGuiButtonNormal.svg
  LockGuiButtonNormalHalf.svg
  LoopIcon.svg
  LoopPointsIconOff.svg
  LoopPointsIconOn.svg
  MatrixIcon.svg
  MatrixIconOff.svg
  MessagesButtonNormal.svg
  MessagesButtonNormalHalf.svg
  MinusIcon.svg
  MonitorButtonNormal.svg
  MultipleCellIcon.svg
  NameBehaviourIcon.svg
  NodeButtonNormal.svg
  PlayRecIcon.svg
  PlayRecIconOff.svg
  PlusIcon.svg
  PropertyPanelItemBackground.svg
  RouterIcon.svg
  RouterIconOff.svg
  SceneButtonNormal.svg
  SettingsButtonNormal.svg
  TitleTopRightDecorationLive.svg
  ZoomInIcon.svg
  ZoomOutIcon.svg)

set(QEL_LOGO_PNG ${PROJECT_SOURCE_DIR}/Resources/LogoForFilePage.png)

# Writes the archive to <output> and sets CMAKE_CONFIGURE_DEPENDS on every icon.
function(qel_make_icon_archive output)
  set(sorted ${QEL_ICON_NAMES})
  list(SORT sorted)
  if(NOT sorted STREQUAL QEL_ICON_NAMES)
    message(FATAL_ERROR "QEL_ICON_NAMES must stay in sorted order")
  endif()

  foreach(name IN LISTS QEL_ICON_NAMES)
    if(NOT EXISTS ${QEL_ICON_SOURCE_DIR}/${name})
      message(FATAL_ERROR "Missing icon ${QEL_ICON_SOURCE_DIR}/${name}")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QEL_ICON_SOURCE_DIR}/${name})
  endforeach()

  # Rewritten only when an icon or the list changed, so that a configure step leaves the
  # archive, and the binary data made from it, as they were.
  set(list_file ${output}.entries)
  set(stale FALSE)
  if(EXISTS ${list_file})
    file(READ ${list_file} previous)
  endif()
  if(NOT EXISTS ${output} OR NOT previous STREQUAL "${QEL_ICON_NAMES}")
    set(stale TRUE)
  endif()
  foreach(name IN LISTS QEL_ICON_NAMES)
    if(${QEL_ICON_SOURCE_DIR}/${name} IS_NEWER_THAN ${output})
      set(stale TRUE)
    endif()
  endforeach()
  if(NOT stale)
    return()
  endif()

  get_filename_component(folder ${output} DIRECTORY)
  file(MAKE_DIRECTORY ${folder})
  file(REMOVE ${output} ${list_file})
  # Names relative to the icon folder keep every entry at the top level; the fixed time
  # keeps the build's clock out of the entries' dates.
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E tar cf ${output} --format=zip "--mtime=2026-01-01 00:00:00 UTC"
            -- ${QEL_ICON_NAMES}
    WORKING_DIRECTORY ${QEL_ICON_SOURCE_DIR}
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0 OR NOT EXISTS ${output})
    file(REMOVE ${output})
    message(FATAL_ERROR "Could not write ${output}")
  endif()
  file(WRITE ${list_file} "${QEL_ICON_NAMES}")
endfunction()

# The icon archive in the build folder, made now; its path is QEL_ICON_ARCHIVE.
set(QEL_ICON_ARCHIVE ${CMAKE_BINARY_DIR}/resources/Icons.zip)
qel_make_icon_archive(${QEL_ICON_ARCHIVE})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QEL_LOGO_PNG})

# Renders the logo's SVG source to the committed PNG; built only on request.
add_executable(qel_render_logo EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/Resources/Logo/RenderLogo.cpp)
target_link_libraries(qel_render_logo PRIVATE qel_juce)

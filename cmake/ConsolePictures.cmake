# The console's own pictures: icons, connectors, logos, textures and fader caps that the screens load by
# resource path, the surface's button pictures, the meter scales' digits, and the backgrounds of the boot
# launcher and the updater. The build draws them in the console look (cmake/console-pictures) and compiles each
# family into its program as a Qt resource bundle; the code calls Q_INIT_RESOURCE(<bundle>) once.
include_guard(GLOBAL)

set(ORU_CONSOLE_PICTURES_DIR "${CMAKE_CURRENT_LIST_DIR}/console-pictures")

# oru_console_pictures(<target> [BUNDLE <name> FAMILY <family>]): draws the pictures of the family (console,
# surface-buttons, meter-digits, launcher or updater; console by default) and adds the compiled bundle (by
# default ConsolePictures) to the target.
function(oru_console_pictures target)
  cmake_parse_arguments(ARG "" "BUNDLE;FAMILY" "" ${ARGN})
  if(NOT ARG_BUNDLE)
    set(ARG_BUNDLE ConsolePictures)
  endif()
  if(NOT ARG_FAMILY)
    set(ARG_FAMILY console)
  endif()
  if(NOT TARGET oru-console-pictures)
    file(GLOB sources CONFIGURE_DEPENDS "${ORU_CONSOLE_PICTURES_DIR}/*.cpp" "${ORU_CONSOLE_PICTURES_DIR}/*.h")
    add_executable(oru-console-pictures ${sources})
    # It runs while the project builds: no sanitizers, also in a sanitizer build.
    oru_target_settings(oru-console-pictures UNSANITIZED)
    target_link_libraries(oru-console-pictures PRIVATE Qt5::Gui)
    # The effect rack's picture list is a header of the source tree.
    target_include_directories(oru-console-pictures PRIVATE ${ORU_SOURCE_DIR})
  endif()

  set(folder "${CMAKE_CURRENT_BINARY_DIR}/${ARG_BUNDLE}")
  set(qrc_file "${folder}/${ARG_BUNDLE}.qrc")
  add_custom_command(
    OUTPUT "${qrc_file}"
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:oru-console-pictures> "${folder}"
            "${ARG_BUNDLE}" "${ARG_FAMILY}"
    DEPENDS oru-console-pictures "${ORU_SOURCE_DIR}/Oru-Core/FXUnits/FXImageCatalogue.h"
    COMMENT "Drawing the pictures of ${ARG_BUNDLE}"
    VERBATIM)
  set(rcc_output "${folder}/qrc_${ARG_BUNDLE}.cpp")
  add_custom_command(
    OUTPUT "${rcc_output}"
    COMMAND Qt5::rcc --name "${ARG_BUNDLE}" --output "${rcc_output}" "${qrc_file}"
    DEPENDS "${qrc_file}"
    WORKING_DIRECTORY "${folder}"
    VERBATIM)
  target_sources(${target} PRIVATE "${rcc_output}")
endfunction()

# The console's own pictures: icons, connectors, logos, textures and fader caps that the screens load by
# resource path. The build draws them in the console look (cmake/console-pictures) and compiles them into the
# library as the Qt resource bundle ConsolePictures; its code calls Q_INIT_RESOURCE(ConsolePictures) once.
include_guard(GLOBAL)

set(ORU_CONSOLE_PICTURES_DIR "${CMAKE_CURRENT_LIST_DIR}/console-pictures")

# oru_console_pictures(<target>): draws the pictures and adds the compiled bundle to the target.
function(oru_console_pictures target)
  file(GLOB sources CONFIGURE_DEPENDS "${ORU_CONSOLE_PICTURES_DIR}/*.cpp" "${ORU_CONSOLE_PICTURES_DIR}/*.h")
  add_executable(oru-console-pictures ${sources})
  # It runs while the project builds: no sanitizers, also in a sanitizer build.
  oru_target_settings(oru-console-pictures UNSANITIZED)
  target_link_libraries(oru-console-pictures PRIVATE Qt5::Gui)
  # The effect rack's picture list is a header of the source tree.
  target_include_directories(oru-console-pictures PRIVATE ${ORU_SOURCE_DIR})

  set(folder "${CMAKE_CURRENT_BINARY_DIR}/ConsolePictures")
  set(qrc_file "${folder}/ConsolePictures.qrc")
  add_custom_command(
    OUTPUT "${qrc_file}"
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:oru-console-pictures> "${folder}"
            ConsolePictures
    DEPENDS oru-console-pictures "${ORU_SOURCE_DIR}/Oru-Core/Common/FXUnits/FXImageCatalogue.h"
    COMMENT "Drawing the console's pictures"
    VERBATIM)
  set(rcc_output "${folder}/qrc_ConsolePictures.cpp")
  add_custom_command(
    OUTPUT "${rcc_output}"
    COMMAND Qt5::rcc --name ConsolePictures --output "${rcc_output}" "${qrc_file}"
    DEPENDS "${qrc_file}"
    WORKING_DIRECTORY "${folder}"
    VERBATIM)
  target_sources(${target} PRIVATE "${rcc_output}")
endfunction()

# Placeholder pictures: the programs name pictures that are not part of the repository. The build draws a
# stand-in of the right size for each one (a light background, with or without dark bands, or a check mark) and
# compiles them into the program as Qt resources, so every resource path resolves and layouts keep their sizes.
# Nothing is written on a stand-in: the screens show only their own texts.
include_guard(GLOBAL)

set(ORU_PLACEHOLDER_GENERATOR_SOURCE "${CMAKE_CURRENT_LIST_DIR}/PlaceholderImages.cpp")

# oru_placeholder_images(<target> <bundle> <resource path>|<width>x<height>|<style> ...)
#   bundle:        the resource bundle's name; code in a static library calls Q_INIT_RESOURCE(<bundle>) once
#   resource path: the name the program loads, without the leading ":/" ("Images/tick.png"); the file suffix
#                  decides the format (bmp, png)
#   style:         frame (a light background between dark bands, for a window background whose texts at the top
#                  and bottom are white), plain (the light background alone, for a panel with dark texts
#                  anywhere) or tick (a check mark)
function(oru_placeholder_images target bundle)
  if(NOT TARGET oru-placeholder-images)
    add_executable(oru-placeholder-images "${ORU_PLACEHOLDER_GENERATOR_SOURCE}")
    # It runs while the project builds: no sanitizers, also in a sanitizer build.
    oru_target_settings(oru-placeholder-images UNSANITIZED)
    target_link_libraries(oru-placeholder-images PRIVATE Qt5::Gui)
  endif()

  set(folder "${CMAKE_CURRENT_BINARY_DIR}/${bundle}")
  set(outputs "")
  set(arguments "")
  set(qrc "<RCC>\n  <qresource prefix=\"/\">\n")
  foreach(entry IN LISTS ARGN)
    if(NOT entry MATCHES "^([^|]+)\\|([0-9]+)x([0-9]+)\\|(frame|plain|tick)$")
      message(FATAL_ERROR "oru_placeholder_images: bad entry '${entry}'")
    endif()
    set(resource "${CMAKE_MATCH_1}")
    set(width "${CMAKE_MATCH_2}")
    set(height "${CMAKE_MATCH_3}")
    set(style "${CMAKE_MATCH_4}")
    # File names on disk carry no blanks; the resource keeps its own name through the alias.
    string(REGEX REPLACE "[^A-Za-z0-9._-]" "_" file_name "${resource}")
    set(file "${folder}/${file_name}")
    list(APPEND outputs "${file}")
    list(APPEND arguments "${file}" "${width}" "${height}" "${style}")
    string(APPEND qrc "    <file alias=\"${resource}\">${file_name}</file>\n")
  endforeach()
  string(APPEND qrc "  </qresource>\n</RCC>\n")

  set(qrc_file "${folder}/${bundle}.qrc")
  file(MAKE_DIRECTORY "${folder}")
  file(GENERATE OUTPUT "${qrc_file}" CONTENT "${qrc}")

  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:oru-placeholder-images> ${arguments}
    DEPENDS oru-placeholder-images
    COMMENT "Drawing placeholder pictures of ${bundle}"
    VERBATIM)

  set(rcc_output "${folder}/qrc_${bundle}.cpp")
  add_custom_command(
    OUTPUT "${rcc_output}"
    COMMAND Qt5::rcc --name "${bundle}" --output "${rcc_output}" "${qrc_file}"
    DEPENDS ${outputs} "${qrc_file}"
    WORKING_DIRECTORY "${folder}"
    VERBATIM)
  target_sources(${target} PRIVATE "${rcc_output}")
endfunction()

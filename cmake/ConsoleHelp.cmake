# The console's stand-in help set: the build writes it from the screens' own help tags and texts
# (cmake/console-help: the topics and the help paths the screens build) in the form the help viewer reads, and
# packs it as the help folder's archive "en_GB.tar.gz" beside the folder's "Version.txt", under
# <build>/stand-ins/home/ubuntu/Help/, the place an installed console has them. The sandboxes copy that folder in.
include_guard(GLOBAL)

set(ORU_CONSOLE_HELP_DIR "${CMAKE_CURRENT_LIST_DIR}/console-help")
set(ORU_HELP_SET_DIR "${ORU_BINARY_DIR}/stand-ins/home/ubuntu/Help" CACHE INTERNAL
    "The stand-in help folder: the help archive and its version file")

function(oru_help_set)
  add_executable(oru-help-set "${ORU_CONSOLE_HELP_DIR}/main.cpp" "${ORU_CONSOLE_HELP_DIR}/HelpSetWriter.cpp"
                              "${ORU_CONSOLE_HELP_DIR}/HelpSetWriter.h")
  # It runs while the project builds: no sanitizers, also in a sanitizer build.
  oru_target_settings(oru-help-set UNSANITIZED)
  target_link_libraries(oru-help-set PRIVATE Qt5::Core)

  set(staging "${ORU_BINARY_DIR}/help-set/en_GB")
  set(archive "${ORU_HELP_SET_DIR}/en_GB.tar.gz")
  set(version "${ORU_HELP_SET_DIR}/Version.txt")
  set(topics "${ORU_CONSOLE_HELP_DIR}/topics.txt")
  set(paths "${ORU_CONSOLE_HELP_DIR}/paths.txt")
  add_custom_command(
    OUTPUT "${archive}" "${version}"
    COMMAND $<TARGET_FILE:oru-help-set> "${staging}" "${topics}" "${paths}" en_GB
            "Stand-in help ${PROJECT_VERSION}, made from the console's screens"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${ORU_HELP_SET_DIR}"
    COMMAND ${CMAKE_COMMAND} -E chdir "${staging}" ${CMAKE_COMMAND} -E tar czf "${archive}" tags.xml map.xml
            HelpLanguage.dat Pages
    COMMAND ${CMAKE_COMMAND} -E copy "${staging}/Version.txt" "${version}"
    DEPENDS oru-help-set "${topics}" "${paths}"
    COMMENT "Writing the stand-in help set"
    VERBATIM)
  add_custom_target(OruHelpSet ALL DEPENDS "${archive}" "${version}")
endfunction()

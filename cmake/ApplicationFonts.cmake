# The application fonts: the console program loads 27 font files from its compiled-in resources (":/arial.ttf"
# and so on). The console's own font files are not part of the repository; free files from Debian's font packages
# (fonts-liberation, fonts-dejavu-core, fonts-wqy-microhei, installed by scripts/install-deps) are copied at build
# time under the resource names, and the shared constants' substitution table maps each family the forms ask for
# to one of the families these files hold.
include_guard(GLOBAL)

set(ORU_SYSTEM_FONT_FOLDER "/usr/share/fonts/truetype" CACHE PATH "Folder of the system's TrueType font files")

# <resource name>|<file below the system font folder>, in the order the program loads them.
set(ORU_APPLICATION_FONTS
  "arial.ttf|liberation/LiberationSans-Regular.ttf"
  "arialbd.ttf|liberation/LiberationSans-Bold.ttf"
  "arialn.ttf|liberation/LiberationSansNarrow-Regular.ttf"
  "arialnb.ttf|liberation/LiberationSansNarrow-Bold.ttf"
  "arlrdbd.ttf|dejavu/DejaVuSans-Bold.ttf"
  "ariblk.ttf|dejavu/DejaVuSans-Bold.ttf"
  "swiss.ttf|liberation/LiberationSans-Regular.ttf"
  "swissb.ttf|liberation/LiberationSans-Bold.ttf"
  "swissi.ttf|liberation/LiberationSans-Italic.ttf"
  "swissbi.ttf|liberation/LiberationSans-BoldItalic.ttf"
  "swissc.ttf|liberation/LiberationSansNarrow-Regular.ttf"
  "swisscb.ttf|liberation/LiberationSansNarrow-Bold.ttf"
  "swisscbi.ttf|liberation/LiberationSansNarrow-BoldItalic.ttf"
  "swissci.ttf|liberation/LiberationSansNarrow-Italic.ttf"
  "swissck.ttf|liberation/LiberationSansNarrow-Bold.ttf"
  "swisscl.ttf|liberation/LiberationSansNarrow-Regular.ttf"
  "EE03014T.ttf|dejavu/DejaVuSans.ttf"
  "ERASMD.ttf|dejavu/DejaVuSans.ttf"
  "hndwr.ttf|dejavu/DejaVuSerif.ttf"
  "GOODTIME.ttf|dejavu/DejaVuSans-Bold.ttf"
  "DymoFontInvers.ttf|dejavu/DejaVuSansMono.ttf"
  "ME25096D.ttf|dejavu/DejaVuSans-Bold.ttf"
  "raavi.ttf|liberation/LiberationSans-Regular.ttf"
  "digital-7.ttf|dejavu/DejaVuSansMono.ttf"
  "digital7mono.ttf|dejavu/DejaVuSansMono.ttf"
  "Bradley_Hand_ITC_TT_Bold.ttf|dejavu/DejaVuSerif-Bold.ttf"
  "wqy-microhei-lite.ttc|wqy/wqy-microhei.ttc"
)

# oru_application_fonts(<target> <bundle>): copies the font files and compiles them into the target as the
# resource bundle <bundle>; code in a static library calls Q_INIT_RESOURCE(<bundle>) once.
function(oru_application_fonts target bundle)
  set(folder "${CMAKE_CURRENT_BINARY_DIR}/${bundle}")
  file(MAKE_DIRECTORY "${folder}")
  set(qrc "<RCC>\n  <qresource prefix=\"/\">\n")
  foreach(entry IN LISTS ORU_APPLICATION_FONTS)
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 resource)
    list(GET fields 1 source)
    set(source "${ORU_SYSTEM_FONT_FOLDER}/${source}")
    if(NOT EXISTS "${source}")
      message(FATAL_ERROR "Font file ${source} is missing: run scripts/install-deps")
    endif()
    add_custom_command(
      OUTPUT "${folder}/${resource}"
      COMMAND ${CMAKE_COMMAND} -E copy_if_different "${source}" "${folder}/${resource}"
      DEPENDS "${source}"
      VERBATIM)
    string(APPEND qrc "    <file>${resource}</file>\n")
  endforeach()
  string(APPEND qrc "  </qresource>\n</RCC>\n")
  # Written at configure time: the resource compiler's rules read the list of files from it.
  file(WRITE "${folder}/${bundle}.qrc.new" "${qrc}")
  configure_file("${folder}/${bundle}.qrc.new" "${folder}/${bundle}.qrc" COPYONLY)
  # The fonts take several megabytes: they go straight into an object file instead of through C++ source.
  qt5_add_big_resources(font_objects "${folder}/${bundle}.qrc")
  target_sources(${target} PRIVATE ${font_objects})
endfunction()

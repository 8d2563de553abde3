# Shared build settings of the project's own targets.

# DSP words must come out bit-exact: no fast-math, no fused multiply-add contraction.
foreach(flags_var CMAKE_CXX_FLAGS CMAKE_C_FLAGS CMAKE_CXX_FLAGS_RELEASE CMAKE_CXX_FLAGS_DEBUG)
  if("${${flags_var}}" MATCHES "fast-math|Ofast")
    message(FATAL_ERROR "${flags_var} asks for fast-math; DSP arithmetic must stay exact")
  endif()
endforeach()

set(ORU_SANITIZER_FLAGS "")
if(ORU_SANITIZE AND ORU_TSAN)
  message(FATAL_ERROR "ORU_SANITIZE and ORU_TSAN cannot be combined")
endif()
if(ORU_FUZZ AND (ORU_SANITIZE OR ORU_TSAN))
  message(FATAL_ERROR "ORU_FUZZ brings its own sanitizers; leave ORU_SANITIZE and ORU_TSAN off")
endif()
if(ORU_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "ORU_FUZZ needs clang (configure with -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang)")
  endif()
  # Every library gets the fuzzer's coverage instrumentation; only the fuzz targets link the fuzzer's main.
  # The stand-ins the product runs on (cmake/FuzzCoverageIgnore.txt) go without the coverage instrumentation.
  set(ORU_SANITIZER_FLAGS -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                          -fno-sanitize-recover=undefined
                          -fsanitize-coverage-ignorelist=${CMAKE_CURRENT_LIST_DIR}/FuzzCoverageIgnore.txt)
elseif(ORU_SANITIZE)
  set(ORU_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
elseif(ORU_TSAN)
  set(ORU_SANITIZER_FLAGS -fsanitize=thread -fno-omit-frame-pointer)
endif()

# Settings for every target of our own code. The sanitizers go into the code under test (libraries, programs,
# tests); UNSANITIZED leaves them out, for what runs while the project builds and for the tools in tools/.
function(oru_target_settings target)
  cmake_parse_arguments(ARG "UNSANITIZED" "" "" ${ARGN})
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -ffp-contract=off)
  # The libraries are built position-independent (Qt asks for it), and gcc then lets another library replace any
  # global function at load time, so it calls a library's own functions rather than inline them (the router's
  # post and delivery paths are such calls). Nothing here replaces them: the optimized builds say so.
  target_compile_options(${target} PRIVATE
                         $<$<OR:$<CONFIG:Release>,$<CONFIG:RelWithDebInfo>>:-fno-semantic-interposition>)
  if(ORU_CONSOLE_BUILD)
    target_compile_definitions(${target} PRIVATE ORU_CONSOLE_BUILD=1)
  endif()
  if(ORU_SANITIZER_FLAGS AND NOT ARG_UNSANITIZED)
    target_compile_options(${target} PRIVATE ${ORU_SANITIZER_FLAGS})
    # Whatever links a sanitized library links the sanitizer's run-time too.
    target_link_options(${target} INTERFACE ${ORU_SANITIZER_FLAGS})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      target_link_options(${target} PRIVATE ${ORU_SANITIZER_FLAGS})
    endif()
  endif()
endfunction()

# The libraries of a list that exist: a folder of the layout that holds no code yet makes no library,
# and the folders above it simply do not link it.
function(oru_existing_libraries out)
  set(result "")
  foreach(lib IN LISTS ARGN)
    if(TARGET ${lib} OR lib MATCHES "::" OR lib MATCHES "^-")
      list(APPEND result ${lib})
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# oru_library(<name> SOURCES ... LIBS ... [PRIVATE_LIBS ...] [FOLDER <folder>]): one library of one folder of the
# layout (the current source folder unless FOLDER names another). LIBS are the libraries its headers expose (linked
# PUBLIC), PRIVATE_LIBS those only its .cpp files include. The library is listed in the global property
# ORU_LIBRARIES with its folder in the target property ORU_FOLDER, for the layer check (oru_layer_table).
function(oru_library name)
  cmake_parse_arguments(ARG "" "FOLDER" "SOURCES;LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  oru_target_settings(${name})
  target_include_directories(${name} PUBLIC ${ORU_SOURCE_DIR})
  oru_existing_libraries(libs ${ARG_LIBS})
  oru_existing_libraries(private_libs ${ARG_PRIVATE_LIBS})
  target_link_libraries(${name} PUBLIC ${libs})
  if(private_libs)
    target_link_libraries(${name} PRIVATE ${private_libs})
  endif()
  if(NOT ARG_FOLDER)
    set(ARG_FOLDER "${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  # ORU_LIBRARY and ORU_LIBS let oru_unsanitized_library make an unsanitized twin of it.
  set_target_properties(${name} PROPERTIES ORU_FOLDER "${ARG_FOLDER}" ORU_LIBRARY TRUE
                                           ORU_LIBS "${libs};${private_libs}")
  set_property(GLOBAL APPEND PROPERTY ORU_LIBRARIES ${name})
endfunction()

# oru_unsanitized_library(<out> <library>): in a sanitizer build, a twin of one of our libraries (and of the
# libraries of ours it uses) built without the sanitizers, named <library>-unsanitized; otherwise the library
# itself. The twin has the same sources, compile definitions and include folders.
function(oru_unsanitized_library out library)
  set(twin ${library})
  if(TARGET ${library})
    get_target_property(ours ${library} ORU_LIBRARY)
    if(ORU_SANITIZER_FLAGS AND ours)
      set(twin ${library}-unsanitized)
    endif()
  endif()
  if(twin STREQUAL library OR TARGET ${twin})
    set(${out} ${twin} PARENT_SCOPE)
    return()
  endif()
  get_target_property(sources ${library} SOURCES)
  add_library(${twin} STATIC ${sources})
  oru_target_settings(${twin} UNSANITIZED)
  target_compile_definitions(${twin} PRIVATE $<TARGET_PROPERTY:${library},COMPILE_DEFINITIONS>)
  target_include_directories(${twin} PRIVATE $<TARGET_PROPERTY:${library},INCLUDE_DIRECTORIES>)
  target_include_directories(${twin} PUBLIC ${ORU_SOURCE_DIR})
  get_target_property(libs ${library} ORU_LIBS)
  oru_unsanitized_libraries(twin_libs ${libs})
  target_link_libraries(${twin} PUBLIC ${twin_libs})
  set(${out} ${twin} PARENT_SCOPE)
endfunction()

# oru_unsanitized_libraries(<out> <library> ...): the list with each library as oru_unsanitized_library gives it.
function(oru_unsanitized_libraries out)
  set(result "")
  foreach(lib IN LISTS ARGN)
    oru_unsanitized_library(twin ${lib})
    list(APPEND result ${twin})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# oru_program(<name> SOURCES ... LIBS ...)
function(oru_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  oru_target_settings(${name})
  oru_existing_libraries(libs ${ARG_LIBS})
  target_link_libraries(${name} PRIVATE ${libs})
endfunction()

# oru_tool(<name> SOURCES ... LIBS ...): a helper program of tools/ in a folder of its own, built without the
# sanitizers also in a sanitizer build (with unsanitized twins of our libraries it uses). Its folder is listed
# with the libraries for the layer check, so that it includes only what it links.
function(oru_tool name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  oru_target_settings(${name} UNSANITIZED)
  oru_existing_libraries(libs ${ARG_LIBS})
  oru_unsanitized_libraries(tool_libs ${libs})
  target_link_libraries(${name} PRIVATE ${tool_libs})
  set_target_properties(${name} PROPERTIES ORU_FOLDER "${CMAKE_CURRENT_SOURCE_DIR}")
  set_property(GLOBAL APPEND PROPERTY ORU_LIBRARIES ${name})
endfunction()

# oru_folder_sources(<folder var> <sources var> [<sub-folder>] [FLAT]): the current source folder (or the sub-folder
# of it) and every .cpp and .h file under it (with FLAT, only the files directly in it); new files are picked up
# when the build runs.
function(oru_folder_sources folder_var sources_var)
  cmake_parse_arguments(ARG "FLAT" "" "" ${ARGN})
  set(folder "${CMAKE_CURRENT_SOURCE_DIR}")
  if(ARG_UNPARSED_ARGUMENTS)
    set(folder "${CMAKE_CURRENT_SOURCE_DIR}/${ARG_UNPARSED_ARGUMENTS}")
  endif()
  if(ARG_FLAT)
    file(GLOB sources CONFIGURE_DEPENDS "${folder}/*.cpp" "${folder}/*.h")
  else()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${folder}/*.cpp" "${folder}/*.h")
  endif()
  set(${folder_var} "${folder}" PARENT_SCOPE)
  set(${sources_var} ${sources} PARENT_SCOPE)
endfunction()

# oru_area_library(<name> [FOLDER <sub-folder>] [FLAT] LIBS ... [PRIVATE_LIBS ...] [EXCLUDE <regex> ...]): the
# library of one folder of the layout (the current source folder, or a sub-folder of it), made of every .cpp file
# under the folder (with FLAT, only of those directly in it; EXCLUDE leaves out the files that match, as the folder
# of a library of its own inside it); LIBS and PRIVATE_LIBS as for oru_library. Nothing is built while the folder
# is empty.
function(oru_area_library name)
  cmake_parse_arguments(ARG "FLAT" "FOLDER" "LIBS;PRIVATE_LIBS;EXCLUDE" ${ARGN})
  set(flat "")
  if(ARG_FLAT)
    set(flat FLAT)
  endif()
  oru_folder_sources(folder sources ${ARG_FOLDER} ${flat})
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  if(NOT sources MATCHES "\\.cpp")
    return()
  endif()
  oru_library(${name} SOURCES ${sources} LIBS ${ARG_LIBS} PRIVATE_LIBS ${ARG_PRIVATE_LIBS} FOLDER "${folder}")
endfunction()

# The project libraries <target> links directly; an interface library of the project (as the CommonAudio
# umbrella) stands for the libraries it links.
function(oru_linked_libraries out target)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
  else()
    get_target_property(links ${target} LINK_LIBRARIES)
  endif()
  set(result "")
  foreach(lib IN LISTS links)
    # An unsanitized twin stands for the library it was made from.
    string(REGEX REPLACE "-unsanitized$" "" lib "${lib}")
    if(NOT TARGET ${lib})
      continue()
    endif()
    get_target_property(imported ${lib} IMPORTED)
    if(imported)
      continue()
    endif()
    get_target_property(lib_type ${lib} TYPE)
    if(lib_type STREQUAL "INTERFACE_LIBRARY")
      oru_linked_libraries(inner ${lib})
      list(APPEND result ${inner})
    else()
      list(APPEND result ${lib})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES result)
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# oru_layer_table(<file>): writes the table the layer check (scripts/check-layers) reads, taken from the
# libraries' own links: one line per library (and tool) of the project, "<name> <folder from the project root> <linked
# library> ...". Call it once every library has been added.
function(oru_layer_table file)
  get_property(libraries GLOBAL PROPERTY ORU_LIBRARIES)
  set(text "")
  foreach(lib IN LISTS libraries)
    get_target_property(folder ${lib} ORU_FOLDER)
    file(RELATIVE_PATH folder "${ORU_SOURCE_DIR}" "${folder}")
    oru_linked_libraries(links ${lib})
    list(JOIN links " " links)
    string(STRIP "${lib} ${folder} ${links}" line)
    string(APPEND text "${line}\n")
  endforeach()
  file(WRITE "${file}" "${text}")
endfunction()

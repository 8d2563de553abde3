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
  set(ORU_SANITIZER_FLAGS -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                          -fno-sanitize-recover=undefined)
elseif(ORU_SANITIZE)
  set(ORU_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
elseif(ORU_TSAN)
  set(ORU_SANITIZER_FLAGS -fsanitize=thread -fno-omit-frame-pointer)
endif()
if(ORU_SANITIZER_FLAGS)
  add_compile_options(${ORU_SANITIZER_FLAGS})
  add_link_options(${ORU_SANITIZER_FLAGS})
endif()

# Settings for every target of our own code.
function(oru_target_settings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -ffp-contract=off)
  if(ORU_CONSOLE_BUILD)
    target_compile_definitions(${target} PRIVATE ORU_CONSOLE_BUILD=1)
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

# oru_library(<name> SOURCES ... LIBS ...): one library of one folder of the layout.
function(oru_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  oru_target_settings(${name})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  oru_existing_libraries(libs ${ARG_LIBS})
  target_link_libraries(${name} PUBLIC ${libs})
endfunction()

# oru_program(<name> SOURCES ... LIBS ...)
function(oru_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  oru_target_settings(${name})
  oru_existing_libraries(libs ${ARG_LIBS})
  target_link_libraries(${name} PRIVATE ${libs})
endfunction()

# oru_area_library(<name> LIBS ...): the library of one folder of the layout, made of every .cpp file under
# the folder (new files are picked up when the build runs). Nothing is built while the folder is empty.
function(oru_area_library name)
  cmake_parse_arguments(ARG "" "" "LIBS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  if(NOT sources MATCHES "\\.cpp")
    return()
  endif()
  oru_library(${name} SOURCES ${sources} LIBS ${ARG_LIBS})
endfunction()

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
if(ORU_SANITIZE)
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

# oru_library(<name> SOURCES ... LIBS ...): one library of one folder of the layout.
function(oru_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  oru_target_settings(${name})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# oru_program(<name> SOURCES ... LIBS ...)
function(oru_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  oru_target_settings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
endfunction()

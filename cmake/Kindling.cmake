# Shared build rules: every folder is one library whose sources are the .cpp files beside its headers.

set(KINDLING_COMMON_FLAGS -Wall -Wextra -ffp-contract=off)
# GCC 12 at -O3 reports -Wrestrict on plain string concatenation that is fine.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND KINDLING_COMMON_FLAGS -Wno-restrict)
endif()
if(KINDLING_WERROR)
  list(APPEND KINDLING_COMMON_FLAGS -Werror)
endif()
if(KINDLING_FUZZ)
  # Coverage for the fuzzer in every library; clang-14's function-type check trips on this tree's callbacks.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function
                      -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=address,undefined)
elseif(KINDLING_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# kindling_library(<target> [DEPS <targets>...])
# Builds the folder's .cpp files into <target>; headers are included as "folder/Header.h" from the root.
function(kindling_library target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_compile_options(${target} PRIVATE ${KINDLING_COMMON_FLAGS})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# kindling_test(<name> DEPS <targets>...)
# One GoogleTest executable from the .cpp files of the current tests folder, on the shared test main (which
# finds the assets wherever the test is started).
function(kindling_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(test_${name} ${sources})
  target_compile_options(test_${name} PRIVATE ${KINDLING_COMMON_FLAGS})
  target_link_libraries(test_${name} PRIVATE ${ARG_DEPS} kindling_test_main)
  add_test(NAME ${name} COMMAND test_${name})
endfunction()

# kindling_bench(<name> DEPS <targets>...) from bench/<name>.cpp
function(kindling_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(bench_${name} ${CMAKE_CURRENT_SOURCE_DIR}/${name}.cpp)
  target_compile_options(bench_${name} PRIVATE ${KINDLING_COMMON_FLAGS})
  target_link_libraries(bench_${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()

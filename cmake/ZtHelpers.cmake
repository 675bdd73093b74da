# zt_add_library(<subsystem> [DEPS external-lib ...])
# (every library links all external libraries through zt_external; DEPS documents which
# ones the folder really uses)
# One static library per src/ folder, named zt_<subsystem>, made of every .cpp file in
# the folder (globbed, so adding a file needs no edit here). Headers are included as
# "<subsystem>/Header.h" from the src/ root. DEPS names external libraries only: the
# subsystem libraries reach each other through zt_all (below), since some of them call
# each other both ways (start-up calls everything; everything reads the preferences).
function(zt_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(zt_${name} STATIC ${sources})
  target_include_directories(zt_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(zt_${name} PUBLIC zt_external ${ARG_DEPS})
  target_compile_options(zt_${name} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  zt_use_library_pch(zt_${name})
  set_property(GLOBAL APPEND PROPERTY ZT_LIBRARIES zt_${name})
endfunction()

# zt_all: every subsystem library in one linker group, for the program, tests and
# benchmarks. Call once, after src/ has been added.
function(zt_define_all_target)
  get_property(libs GLOBAL PROPERTY ZT_LIBRARIES)
  list(JOIN libs "," joined)
  add_library(zt_all INTERFACE)
  target_link_libraries(zt_all INTERFACE "$<LINK_GROUP:RESCAN,${joined}>")
endfunction()

# zt_add_test(<name> LABEL unit|gui|media SOURCES ... [DEPS ...])
# A GoogleTest program; every test case becomes its own ctest entry with the label.
# unit: no display; gui: a real wx application on a private Xvfb display;
# media: real libvlc/ffmpeg (also gets the wx application, for event delivery).
function(zt_add_test name)
  cmake_parse_arguments(ARG "" "LABEL" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_LABEL STREQUAL "unit")
    target_link_libraries(${name} PRIVATE zt_testmain_unit zt_all ${ARG_DEPS})
  else()
    target_link_libraries(${name} PRIVATE zt_testmain_gui zt_all ${ARG_DEPS})
  endif()
  target_compile_options(${name} PRIVATE -Wall -Wno-unused-parameter)
  target_compile_definitions(${name} PRIVATE ZT_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
  target_precompile_headers(${name} REUSE_FROM zt_pch_test)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS ${ARG_LABEL} TIMEOUT 300 ENVIRONMENT "LANG=C.UTF-8")
endfunction()

# zt_add_benchmark(<name> SOURCES ... [DEPS ...]): a Google Benchmark program in bench/.
function(zt_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE zt_benchsupport zt_all ${ARG_DEPS})
endfunction()

# zt_add_fuzzer(<name> SOURCES ... [DEPS ...]): a libFuzzer target, built with clang only.
# DEPS names the few subsystem libraries it needs (wrap several in
# "$<LINK_GROUP:RESCAN,zt_a,zt_b>"), so the fuzz build compiles only those.
function(zt_add_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  add_dependencies(fuzzers ${name})
  # New inputs go to a corpus in the build tree; the committed seeds are only read.
  set(work_corpus ${CMAKE_CURRENT_BINARY_DIR}/corpus-${name})
  file(MAKE_DIRECTORY ${work_corpus})
  set(seeds)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${name})
    set(seeds ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${name})
  endif()
  add_test(NAME ${name}
           COMMAND ${name} -max_total_time=${ZT_FUZZ_SECONDS} -rss_limit_mb=2048 -timeout=10
                   ${work_corpus} ${seeds})
  set_tests_properties(${name} PROPERTIES LABELS fuzz ENVIRONMENT "LANG=C.UTF-8")
endfunction()

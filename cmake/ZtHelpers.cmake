# zt_add_library(<subsystem> [USES subsystem ...] [DEPS external-lib ...])
# One static library per src/ folder, named zt_<subsystem>, made of every .cpp file in
# the folder (globbed, so adding a file needs no edit here). Headers are included as
# "<subsystem>/Header.h" from the src/ root. USES names every subsystem library whose
# headers the folder includes; each must stand below it in ZT_SUBSYSTEMS (the layer
# check of the test command enforces both). DEPS names external libraries; every
# library also gets zt_external, so all share one set of definitions and the
# precompiled toolkit headers.
function(zt_add_library name)
  cmake_parse_arguments(ARG "" "" "USES;DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(zt_${name} STATIC ${sources})
  target_include_directories(zt_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  set(uses)
  foreach(used IN LISTS ARG_USES)
    list(APPEND uses zt_${used})
  endforeach()
  target_link_libraries(zt_${name} PUBLIC zt_external ${uses} ${ARG_DEPS})
  target_compile_options(zt_${name} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  zt_use_library_pch(zt_${name})
  list(JOIN ARG_USES " " used_names)
  set_property(GLOBAL APPEND PROPERTY ZT_LAYER_LINES "${name}: ${used_names}")
endfunction()

# Writes the layer order and each library's USES list for the layer check
# (scripts/check-layers.py). Call once, after src/ has been added.
function(zt_write_layer_file)
  get_property(lines GLOBAL PROPERTY ZT_LAYER_LINES)
  list(JOIN ZT_SUBSYSTEMS " " order)
  set(text "order: ${order}\n")
  foreach(line IN LISTS lines)
    string(APPEND text "${line}\n")
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/zt_layers.txt "${text}")
endfunction()

# The subsystem library a test, benchmark or fuzz folder stands for: the folder's own
# name, when such a library exists.
function(zt_folder_library out)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  if(TARGET zt_${folder})
    set(${out} zt_${folder} PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# zt_add_test(<name> LABEL unit|gui|media SOURCES ... [DEPS ...])
# A GoogleTest program linking the library of its folder (tests/<subsystem>/) and DEPS;
# every test case becomes its own ctest entry with the label.
# unit: no display; gui: a real wx application on a private Xvfb display;
# media: real libvlc/ffmpeg (also gets the wx application, for event delivery).
function(zt_add_test name)
  cmake_parse_arguments(ARG "" "LABEL;TIMEOUT" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  zt_folder_library(own)
  if(ARG_LABEL STREQUAL "unit")
    target_link_libraries(${name} PRIVATE zt_testmain_unit ${own} ${ARG_DEPS})
  else()
    target_link_libraries(${name} PRIVATE zt_testmain_gui ${own} ${ARG_DEPS})
  endif()
  target_compile_options(${name} PRIVATE -Wall -Wno-unused-parameter)
  target_compile_definitions(${name} PRIVATE ZT_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
  target_precompile_headers(${name} REUSE_FROM zt_pch_test)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS ${ARG_LABEL} TIMEOUT ${ARG_TIMEOUT} ENVIRONMENT "LANG=C.UTF-8")
endfunction()

# zt_add_benchmark(<name> SOURCES ... [DEPS ...]): a Google Benchmark program in
# bench/<subsystem>/, linking that library and DEPS.
function(zt_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  zt_folder_library(own)
  target_link_libraries(${name} PRIVATE zt_benchsupport ${own} ${ARG_DEPS})
endfunction()

# zt_add_fuzzer(<name> SOURCES ... [DEPS ...] [RUNS n] [KEEPS_MEMORY]): a libFuzzer
# target, built with clang only, linking the library of its folder (tests/fuzz/<subsystem>/)
# and DEPS, so the fuzz build compiles only those and what they use. RUNS (default
# ZT_FUZZ_RUNS) bounds the test command's run of a slow target; KEEPS_MEMORY turns leak
# checking off for code that keeps objects alive until the process ends on purpose.
function(zt_add_fuzzer name)
  cmake_parse_arguments(ARG "KEEPS_MEMORY" "RUNS" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_RUNS)
    set(ARG_RUNS ${ZT_FUZZ_RUNS})
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  zt_folder_library(own)
  target_link_libraries(${name} PRIVATE ${own} ${ARG_DEPS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/fuzz)
  add_dependencies(fuzzers ${name})
  # A bounded, repeatable run: the committed corpus plus a fixed seed for a fixed number of
  # runs, starting from an empty work corpus each time (scripts/fuzz.sh runs open-ended
  # campaigns).
  set(seeds)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${name})
    set(seeds ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${name})
  endif()
  add_test(NAME ${name}
           COMMAND ${CMAKE_COMMAND} -DFUZZER=$<TARGET_FILE:${name}>
                   -DWORK=${CMAKE_CURRENT_BINARY_DIR}/corpus-${name} -DSEEDS=${seeds}
                   -DRUNS=${ARG_RUNS}
                   -P ${PROJECT_SOURCE_DIR}/cmake/RunFuzzer.cmake)
  set(environment "LANG=C.UTF-8")
  if(ARG_KEEPS_MEMORY)
    list(APPEND environment "ASAN_OPTIONS=detect_leaks=0")
  endif()
  set_tests_properties(${name} PROPERTIES LABELS fuzz ENVIRONMENT "${environment}")
endfunction()

# zt_test_under_window_managers(<name> <label>): the cases of the test program <name>
# once more under each further window manager that users meet (xfwm4, metacity), whose
# frames, placement and focus rules differ from openbox's; the window manager's name
# follows the case's name.
function(zt_test_under_window_managers name label)
  foreach(manager xfwm4 metacity)
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      TEST_SUFFIX ".${manager}"
      PROPERTIES LABELS ${label} TIMEOUT 300
                 ENVIRONMENT "LANG=C.UTF-8;ZT_TEST_WINDOW_MANAGER=${manager}")
  endforeach()
endfunction()

# Project-wide helpers: one static library per folder, one test binary per test folder.

set(MIVO_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
# The project's build script turns it on, so a new warning fails the build there (and in CI).
option(MIVO_WERROR "Treat compiler warnings as errors" OFF)
if(MIVO_WERROR)
  list(APPEND MIVO_WARNINGS -Werror)
endif()

# mivo_library(<name> [DEPS ...]) builds the *.cpp/*.h of the current folder.
function(mivo_library name)
  cmake_parse_arguments(A "" "" "DEPS;SOURCES" ${ARGN})
  if(NOT A_SOURCES)
    file(GLOB A_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  endif()
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
  target_compile_options(${name} PRIVATE ${MIVO_WARNINGS})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  # Every library may declare its hooks in the one catalog.
  if(NOT name STREQUAL "mivo_platform_hooks")
    target_link_libraries(${name} PUBLIC mivo_platform_hooks)
  endif()
endfunction()

# mivo_test(<name> [DEPS ...]) builds the *.cpp of the current test folder into one gtest binary.
function(mivo_test name)
  cmake_parse_arguments(A "" "" "DEPS;SOURCES" ${ARGN})
  if(NOT A_SOURCES)
    file(GLOB A_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  endif()
  add_executable(${name} ${A_SOURCES})
  target_compile_options(${name} PRIVATE ${MIVO_WARNINGS})
  target_link_libraries(${name} PRIVATE ${A_DEPS} mivo_test_support GTest::gmock)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    TEST_PREFIX "${name}."
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;MIVO_TEST_BINARY_DIR=${PROJECT_BINARY_DIR}"
               TIMEOUT 300)
endfunction()

# mivo_bench(<name> [DEPS ...]) builds one Google Benchmark binary.
function(mivo_bench name)
  cmake_parse_arguments(A "" "" "DEPS;SOURCES" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_compile_options(${name} PRIVATE ${MIVO_WARNINGS})
  target_link_libraries(${name} PRIVATE ${A_DEPS} benchmark::benchmark)
endfunction()

# mivo_subfolders(<name>...) adds those of the listed subfolders that hold a CMakeLists.txt, so a
# subsystem's folder can be announced before its first file lands.
function(mivo_subfolders)
  foreach(sub IN LISTS ARGN)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/CMakeLists.txt)
      add_subdirectory(${sub})
    endif()
  endforeach()
endfunction()

# dslsetup_test(<name> [SOURCES ...] LIBRARIES ... [LABELS ...] [ENVIRONMENT ...])
# Without SOURCES: every .cpp of the current folder.
# One GoogleTest executable, every case registered with CTest. Every test runs with
# DSLSETUP_LOOPBACK_ONLY=1 so no socket adapter can reach beyond 127.0.0.0/8.
function(dslsetup_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES;LABELS;ENVIRONMENT" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  set(emulator)
  if(WIN32)
    # Files about the POSIX adapters are left out of Windows builds; a test left without files
    # is not built. The rest runs under Wine.
    set(kept)
    foreach(source ${ARG_SOURCES})
      get_filename_component(source ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
      file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR}/tests ${source})
      if(NOT relative IN_LIST DSLSETUP_POSIX_ONLY_TESTS)
        list(APPEND kept ${source})
      endif()
    endforeach()
    if(NOT kept)
      return()
    endif()
    set(ARG_SOURCES ${kept})
    set(emulator ${CMAKE_CROSSCOMPILING_EMULATOR})
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    DSLSETUP_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    DSLSETUP_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # The environment goes through env(1) as the launcher: a list passed as a test property would
  # lose every entry after the first on its way through test discovery.
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
    "/usr/bin/env;DSLSETUP_LOOPBACK_ONLY=1;${ARG_ENVIRONMENT};${emulator}")
  set(properties TIMEOUT 120)
  if(ARG_LABELS)
    list(APPEND properties LABELS "${ARG_LABELS}")
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ${properties})
endfunction()

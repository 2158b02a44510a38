# Install rules: the public headers and the configured version.h, the
# libraries, the CMake package (find_package(zorvik CONFIG) gives zorvik::zorvik,
# zorvik::main, zorvik::benchmark and zorvik::benchmark_main), zorvik.pc,
# zorvik_main.pc, zorvik_benchmark.pc, zorvik_benchmark_main.pc and the
# zorvik-compare tool; and the same CMake package in the build tree.
include(CMakePackageConfigHelpers)

set(ZORVIK_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/zorvik)
set(ZORVIK_PKGCONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

install(TARGETS zorvik zorvik_main zorvik_benchmark zorvik_benchmark_main EXPORT zorvikTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/zorvik DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
# benchmark/benchmark.h in a directory of its own, which zorvik_benchmark's
# users alone search.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/zorvik_benchmark
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES ${PROJECT_BINARY_DIR}/include/zorvik/version.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/zorvik)
if(TARGET zorvik-compare)
  install(TARGETS zorvik-compare RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
if(TARGET zorvik-history)
  install(TARGETS zorvik-history RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

install(EXPORT zorvikTargets NAMESPACE zorvik:: FILE zorvikTargets.cmake
  DESTINATION ${ZORVIK_CMAKE_DIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/zorvikConfig.cmake.in
  ${PROJECT_BINARY_DIR}/zorvikConfig.cmake INSTALL_DESTINATION ${ZORVIK_CMAKE_DIR})
# Before 1.0 a new minor version may change the interface.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/zorvikConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/zorvikConfig.cmake ${PROJECT_BINARY_DIR}/zorvikConfigVersion.cmake
  DESTINATION ${ZORVIK_CMAKE_DIR})
# Beside those two files, so that -Dzorvik_DIR=<build tree> finds zorvik without
# an install.
export(EXPORT zorvikTargets NAMESPACE zorvik:: FILE ${PROJECT_BINARY_DIR}/zorvikTargets.cmake)

# The .pc files find the prefix from their own place, so it stays right whatever
# prefix `cmake --install --prefix` is given.
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_INCLUDEDIR}")
  set(ZORVIK_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
  set(ZORVIK_PC_LIBDIR "${CMAKE_INSTALL_FULL_LIBDIR}")
  set(ZORVIK_PC_INCLUDEDIR "${CMAKE_INSTALL_FULL_INCLUDEDIR}")
else()
  file(RELATIVE_PATH ZORVIK_PC_UP /prefix/${ZORVIK_PKGCONFIG_DIR} /prefix)
  string(REGEX REPLACE "/$" "" ZORVIK_PC_UP "${ZORVIK_PC_UP}")
  set(ZORVIK_PC_PREFIX "\${pcfiledir}/${ZORVIK_PC_UP}")
  set(ZORVIK_PC_LIBDIR "\${prefix}/${CMAKE_INSTALL_LIBDIR}")
  set(ZORVIK_PC_INCLUDEDIR "\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}")
endif()
# A static zorvik needs its users to know it, and brings its thread and store
# libraries along; a shared one carries them itself.
set(ZORVIK_PC_CFLAGS "")
set(ZORVIK_PC_LIBS "")
set(ZORVIK_PC_LIBS_PRIVATE "")
set(ZORVIK_PC_DEPENDENCIES "${CMAKE_THREAD_LIBS_INIT}")
if(ZORVIK_STORE_SQLITE)
  string(APPEND ZORVIK_PC_DEPENDENCIES " -lsqlite3")
endif()
if(ZORVIK_STORE_POSTGRESQL)
  string(APPEND ZORVIK_PC_DEPENDENCIES " -lpq")
endif()
string(STRIP "${ZORVIK_PC_DEPENDENCIES}" ZORVIK_PC_DEPENDENCIES)
if(ZORVIK_LIBRARY_TYPE STREQUAL "STATIC_LIBRARY")
  set(ZORVIK_PC_CFLAGS " -DZORVIK_STATIC_DEFINE")
  if(ZORVIK_PC_DEPENDENCIES)
    set(ZORVIK_PC_LIBS " ${ZORVIK_PC_DEPENDENCIES}")
  endif()
elseif(ZORVIK_PC_DEPENDENCIES)
  set(ZORVIK_PC_LIBS_PRIVATE "\nLibs.private: ${ZORVIK_PC_DEPENDENCIES}")
endif()
configure_file(${PROJECT_SOURCE_DIR}/cmake/zorvik.pc.in ${PROJECT_BINARY_DIR}/zorvik.pc @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/cmake/zorvik_main.pc.in ${PROJECT_BINARY_DIR}/zorvik_main.pc @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/cmake/zorvik_benchmark.pc.in
  ${PROJECT_BINARY_DIR}/zorvik_benchmark.pc @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/cmake/zorvik_benchmark_main.pc.in
  ${PROJECT_BINARY_DIR}/zorvik_benchmark_main.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/zorvik.pc ${PROJECT_BINARY_DIR}/zorvik_main.pc
  ${PROJECT_BINARY_DIR}/zorvik_benchmark.pc ${PROJECT_BINARY_DIR}/zorvik_benchmark_main.pc
  DESTINATION ${ZORVIK_PKGCONFIG_DIR})

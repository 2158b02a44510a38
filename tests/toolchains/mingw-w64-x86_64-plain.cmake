# A toolchain file as most are written: the system, the compilers and the find
# root, and nothing about where packages are found, so that find_package also
# finds the host's. .ci/windows.sh builds with it once.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)

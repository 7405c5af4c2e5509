# Cross-builds the program for 64-bit Windows with Debian's mingw-w64 (the POSIX thread model,
# which std::thread and GoogleTest need). The executables are linked statically, so wibo.exe
# runs on a Windows without any DLL of the toolchain. The tests run under wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(WIBO_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${WIBO_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${WIBO_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${WIBO_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${WIBO_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# The tests run under wine, in a prefix of their own inside the build folder, without its messages
# and without the .NET and HTML engines a new prefix would otherwise offer to install.
# env(1) hands over to wine in the same process, so Ctrl-C typed on a terminal reaches wine alone.
find_program(WIBO_WINE wine)
find_program(WIBO_ENV env)
if(WIBO_WINE AND WIBO_ENV)
  set(CMAKE_CROSSCOMPILING_EMULATOR
      ${WIBO_ENV} WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix WINEDEBUG=-all
      WINEDLLOVERRIDES=mscoree,mshtml=
      ${WIBO_WINE})
endif()

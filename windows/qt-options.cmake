# SPDX-FileCopyrightText: 2026 The Pirolda developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The Qt for Windows the game links: a static qtbase with what a Widgets game
# and its QtTest suites need, built from Debian's own source package. Given to
# Qt's configure as an initial cache (cmake -C); scripts/windows keys its cache
# of the built Qt by this file, the toolchain file and Qt's version.
set(BUILD_SHARED_LIBS OFF CACHE BOOL "")
set(CMAKE_BUILD_TYPE Release CACHE STRING "")
set(QT_BUILD_EXAMPLES OFF CACHE BOOL "")
set(QT_BUILD_TESTS OFF CACHE BOOL "")
set(QT_BUILD_BENCHMARKS OFF CACHE BOOL "")
set(QT_GENERATE_SBOM OFF CACHE BOOL "")

# Modules the game does not use.
foreach(feature network sql dbus printsupport concurrent xml opengl vulkan)
    set(FEATURE_${feature} OFF CACHE BOOL "")
endforeach()
# Debian's source leaves out src/3rdparty/wintab, which tablet events need;
# dynamicgl stays on without OpenGL and breaks qwindowswindow.cpp.
set(FEATURE_tabletevent OFF CACHE BOOL "")
set(FEATURE_dynamicgl OFF CACHE BOOL "")
# Image formats: the game shows only its PNG icon.
set(FEATURE_jpeg OFF CACHE BOOL "")
set(FEATURE_gif OFF CACHE BOOL "")
set(FEATURE_ico ON CACHE BOOL "")
# Everything from Qt's own copies: nothing to install for Windows.
foreach(library zlib libpng harfbuzz pcre2 doubleconversion freetype)
    set(FEATURE_system_${library} OFF CACHE BOOL "")
endforeach()
set(FEATURE_zstd OFF CACHE BOOL "")
set(FEATURE_sql OFF CACHE BOOL "")

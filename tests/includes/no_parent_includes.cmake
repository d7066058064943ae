# SPDX-FileCopyrightText: 2026 The Pirolda developers
# SPDX-License-Identifier: GPL-3.0-or-later

# cmake -DSOURCE_DIR=<source tree> -P no_parent_includes.cmake
# Fails naming every #include, and every promoted widget's <header> in a Designer
# form, that spells a path through "..".
if(NOT IS_DIRECTORY "${SOURCE_DIR}")
    message(FATAL_ERROR "SOURCE_DIR is not a folder: '${SOURCE_DIR}'")
endif()

set(patterns)
foreach(folder app bench forms game tests widgets)
    list(APPEND patterns ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.hpp ${SOURCE_DIR}/${folder}/*.cpp
                         ${SOURCE_DIR}/${folder}/*.ui)
endforeach()
file(GLOB_RECURSE files ${patterns})
file(GLOB top ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
list(APPEND files ${top})
if(NOT files)
    message(FATAL_ERROR "No source files under ${SOURCE_DIR}")
endif()

set(offences)
foreach(file IN LISTS files)
    file(STRINGS ${file} lines REGEX "(^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]*\\.\\./)|(<header>[^<]*\\.\\./)")
    foreach(line IN LISTS lines)
        file(RELATIVE_PATH name ${SOURCE_DIR} ${file})
        string(STRIP "${line}" line)
        list(APPEND offences "${name}: ${line}")
    endforeach()
endforeach()

list(LENGTH files checked)
if(offences)
    list(JOIN offences "\n  " text)
    message(FATAL_ERROR "An include climbs out of its folder; name the header from its library's include "
                        "directory instead:\n  ${text}")
endif()
message(STATUS "${checked} files, no include through \"..\"")

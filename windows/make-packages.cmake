# SPDX-FileCopyrightText: 2026 The Pirolda developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Makes the portable zip, the NSIS installer and the MSI from the Windows
# build's installed files, each signed with osslsigncode when a certificate
# and its key are given (the program, the installer, the uninstaller inside it
# and the MSI); unsigned otherwise. The build runs it; the tests run it again
# to make an older version to upgrade from, or signed packages.
#
#   cmake -DSETTINGS=build/windows/windows/packages-settings.cmake [-DOUTPUT=DIR] [-DVERSION=M.m.p]
#         [-DSIGN_CERT=CERT.pem -DSIGN_KEY=KEY.pem] -P windows/make-packages.cmake [-- FILE]
#
# OUTPUT is the build folder by default; VERSION the project's, which names
# the files and is the installers' version. With -- FILE it signs FILE alone,
# in place (the NSIS compiler calls it so for the installer and its uninstaller).
cmake_minimum_required(VERSION 3.25)

# What the command line gives wins over the build's settings.
foreach(name OUTPUT VERSION SIGN_CERT SIGN_KEY)
    if(DEFINED ${name})
        set(given_${name} "${${name}}")
    endif()
endforeach()
include(${SETTINGS})
foreach(name OUTPUT VERSION SIGN_CERT SIGN_KEY)
    if(DEFINED given_${name})
        set(${name} "${given_${name}}")
    endif()
endforeach()

function(run)
    execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${OUTPUT} RESULT_VARIABLE failed)
    if(failed)
        list(JOIN ARGN " " command)
        message(FATAL_ERROR "failed (${failed}): ${command}")
    endif()
endfunction()

# Signs file in place, with a SHA-256 Authenticode signature.
function(sign file)
    if(NOT SIGN_CERT)
        return()
    endif()
    if(NOT SIGN_KEY)
        message(FATAL_ERROR "SIGN_CERT is given without SIGN_KEY")
    endif()
    file(REMOVE ${file}.signed)
    run(${OSSLSIGNCODE} sign -certs ${SIGN_CERT} -key ${SIGN_KEY} -h sha256 -n Pirolda -in ${file}
        -out ${file}.signed)
    file(RENAME ${file}.signed ${file})
endfunction()

# Called to sign one file.
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
    if(CMAKE_ARGV${i} STREQUAL "--")
        math(EXPR next "${i} + 1")
        sign(${CMAKE_ARGV${next}})
        return()
    endif()
endforeach()

# Windows wants MAJOR.MINOR.PATCH.
string(REGEX MATCH "^([0-9]+)\\.([0-9]+)(\\.([0-9]+))?$" parts "${VERSION}")
if(NOT parts)
    message(FATAL_ERROR "not a version: ${VERSION}")
endif()
set(windows_version ${CMAKE_MATCH_1}.${CMAKE_MATCH_2}.0)
if(CMAKE_MATCH_4)
    set(windows_version ${CMAKE_MATCH_1}.${CMAKE_MATCH_2}.${CMAKE_MATCH_4})
endif()
# A new ProductCode for each version, the same each time that version is built.
string(UUID product_code NAMESPACE ${UPGRADE_CODE} NAME "${windows_version}" TYPE SHA1 UPPER)

set(package pirolda-${VERSION}-windows-x86_64)
set(stage ${OUTPUT}/stage/${package})
set(zip ${OUTPUT}/${package}.zip)
set(setup ${OUTPUT}/pirolda-${VERSION}-setup.exe)
set(msi ${OUTPUT}/${package}.msi)

file(REMOVE_RECURSE ${OUTPUT}/stage)
file(MAKE_DIRECTORY ${OUTPUT}/stage)
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${stage} --strip)
sign(${stage}/pirolda.exe)

file(REMOVE ${zip})
run(${CMAKE_COMMAND} -E chdir ${OUTPUT}/stage ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip ${package})

set(nsis_sign "")
if(SIGN_CERT)
    # makensis runs it on the installer and on the uninstaller it writes.
    set(nsis_sign "-DSIGN=\"${CMAKE_COMMAND}\" \"-DSETTINGS=${SETTINGS}\" \"-DSIGN_CERT=${SIGN_CERT}\" \
\"-DSIGN_KEY=${SIGN_KEY}\" -P \"${CMAKE_CURRENT_LIST_FILE}\" --")
endif()
run(${MAKENSIS} -V2 -INPUTCHARSET UTF8 "-DTITLE=${TITLE}" -DVERSION=${windows_version} -DAPP_ID=${APP_ID}
    -DSTAGE=${stage} -DICON=${ICON} -DOUTFILE=${setup} ${nsis_sign} ${SOURCE_DIR}/installer.nsi)

# wixl reads its variables as ASCII, so the title reaches it in a file, and
# finds files by paths relative to the folder it runs in.
file(WRITE ${OUTPUT}/stage/title.wxi "<?xml version=\"1.0\" encoding=\"utf-8\"?>
<Include><?define Title = \"${TITLE}\" ?></Include>
")
file(COPY_FILE ${ICON} ${OUTPUT}/stage/pirolda.ico)
run(${WIXL} -a x64 -I stage -D Version=${windows_version} -D ProductCode=${product_code}
    -D UpgradeCode=${UPGRADE_CODE} -D Stage=stage/${package} -D Icon=stage/pirolda.ico -o ${msi}
    ${SOURCE_DIR}/pirolda.wxs)
sign(${msi})

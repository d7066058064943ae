# SPDX-FileCopyrightText: 2026 The Pirolda developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows installer: for every user or for the current one (/AllUsers,
# /CurrentUser; silent with /S), a Start-menu entry, an uninstaller that
# removes all it installed. An earlier install for the same users is removed
# first, so one entry and one version's files remain. Built by
# windows/make-packages.cmake, which defines TITLE, VERSION (MAJOR.MINOR.PATCH),
# APP_ID, STAGE (the installed files), ICON and OUTFILE, and SIGN, a command
# that signs the file it is given, when the packages are signed.

# A 64-bit installer for a 64-bit game: it runs where the game can.
Target amd64-unicode
SetCompressor /SOLID lzma

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "Pirolda"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APP_ID}"
# An earlier install's mode and folder are offered again.
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallMode"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!include MultiUser.nsh
!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

Name "${TITLE}"
OutFile "${OUTFILE}"
BrandingText "${TITLE} ${VERSION}"
ManifestDPIAware true

!ifdef SIGN
!finalize '${SIGN} "%1"'
!uninstfinalize '${SIGN} "%1"'
!endif

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "${TITLE}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "${TITLE} ${VERSION}"
VIAddVersionKey /LANG=0 "CompanyName" "The Pirolda developers"
VIAddVersionKey /LANG=0 "LegalCopyright" "© 2026 The Pirolda developers. GPL-3.0-or-later"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION RunGame

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${STAGE}\COPYING.txt"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

# The first is the one for a Windows of any other language.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Hungarian"

Function .onInit
    !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
    !insertmacro MULTIUSER_UNINIT
FunctionEnd

# The installer may run with an administrator's rights; the game is started
# by the desktop's shell instead, with the player's own.
Function RunGame
    Exec '"$WINDIR\explorer.exe" "$INSTDIR\pirolda.exe"'
FunctionEnd

# An earlier install for the same users goes first, through its own
# uninstaller, run from a copy as NSIS itself does but waited for (_?=), so
# that it takes its own file and folder too.
Function RemoveEarlier
    ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != ""
    ${AndIf} ${FileExists} "$0\Uninstall.exe"
        InitPluginsDir
        CopyFiles /SILENT "$0\Uninstall.exe" "$PLUGINSDIR\Uninstall.exe"
        ExecWait '"$PLUGINSDIR\Uninstall.exe" /S /$MultiUser.InstallMode _?=$0'
        Delete "$PLUGINSDIR\Uninstall.exe"
    ${EndIf}
FunctionEnd

# The uninstaller removes exactly these files, by name.
Section
    Call RemoveEarlier
    SetOutPath "$INSTDIR"
    File "${STAGE}\pirolda.exe"
    File "${STAGE}\COPYING.txt"
    File "${STAGE}\README.txt"
    File "${STAGE}\Qt-copyright.txt"
    WriteUninstaller "$INSTDIR\Uninstall.exe"
    CreateShortcut "$SMPROGRAMS\${TITLE}.lnk" "$INSTDIR\pirolda.exe"

    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${TITLE}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\pirolda.exe"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "The Pirolda developers"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallMode" "$MultiUser.InstallMode"
    # Run in place (_?=), the uninstaller returns only once it is done, as deployment tools expect.
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe" /$MultiUser.InstallMode _?=$INSTDIR'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /$MultiUser.InstallMode /S _?=$INSTDIR'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
    # In KiB, as the list of installed programs shows it.
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
    Delete "$SMPROGRAMS\${TITLE}.lnk"
    Delete "$INSTDIR\pirolda.exe"
    Delete "$INSTDIR\COPYING.txt"
    Delete "$INSTDIR\README.txt"
    Delete "$INSTDIR\Qt-copyright.txt"
    Delete "$INSTDIR\Uninstall.exe"
    # Run in place (_?=), the uninstaller cannot delete its own running file,
    # but Windows lets it move the file out of the folder, to be deleted at
    # the next start; where it cannot (Wine, or a temporary folder on another
    # drive), the file and the folder go at the next start.
    ${If} ${FileExists} "$INSTDIR\Uninstall.exe"
        GetTempFileName $0
        Delete $0
        Rename "$INSTDIR\Uninstall.exe" $0
        Delete /REBOOTOK $0
    ${EndIf}
    ${If} ${FileExists} "$INSTDIR\Uninstall.exe"
        Delete /REBOOTOK "$INSTDIR\Uninstall.exe"
    ${EndIf}
    # Only an empty folder goes: whatever the player put there stays.
    RMDir /REBOOTOK "$INSTDIR"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd

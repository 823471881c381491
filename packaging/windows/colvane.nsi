; The Colvane installer for Windows: a per-user install, no administrator
; rights, into %LOCALAPPDATA%\Programs\Colvane, with a Start-menu entry and
; an uninstaller. Jobs never live in the program folder of an installed copy
; (they go to %APPDATA%\colvane), and the uninstaller removes only what it
; installed, so every job folder stays. /S installs and uninstalls silently.
;
; Built by scripts/build-windows.sh:
;   makensis -INPUTCHARSET UTF8 -DVERSION=1.0.0 -DSTAGE=<folder> -DICON=<.ico>
;            -DOUTFILE=<setup.exe> [-DMAIN_PROGRAM=colvane.exe] colvane.nsi
; STAGE holds files.nsh and uninstall.nsh: the File and Delete lines of
; exactly the files of the portable copy. MAIN_PROGRAM is what the
; Start-menu entry starts.

; A 64-bit installer for the 64-bit programs (and for a Wine without its
; 32-bit half).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!define APP "Colvane"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Colvane"

Name "${APP}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${APP}"
; An upgrade goes where the last install went.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
Icon "${ICON}"
UninstallIcon "${ICON}"
BrandingText "${APP} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1041 "ProductName" "${APP}"
VIAddVersionKey /LANG=1041 "FileDescription" "${APP} セットアップ"
VIAddVersionKey /LANG=1041 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1041 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1041 "LegalCopyright" "Copyright (C) 2026 Colvane"

LoadLanguageFile "${NSISDIR}\Contrib\Language files\Japanese.nlf"

; A running program cannot be replaced (Windows keeps its file open), and
; an install or uninstall that went on would leave old and new files side by
; side. So nothing starts while a program of the install folder runs: asked
; to close it, or, silent, the installer ends with exit code 2 having
; changed nothing. A running program is one whose file cannot be opened for
; writing.
!macro CHECK_PROGRAM NAME
  IfFileExists "$INSTDIR\${NAME}" 0 +7
  ClearErrors
  FileOpen $R1 "$INSTDIR\${NAME}" a
  IfErrors +3
  FileClose $R1
  Goto +2
  StrCpy $R0 "${NAME}"
!macroend

!macro RUNNING_CHECK UN
Function ${UN}WaitUntilNotRunning
  check:
  StrCpy $R0 ""
  !insertmacro CHECK_PROGRAM "colvane.exe"
  !insertmacro CHECK_PROGRAM "colvane-cli.exe"
  StrCmp $R0 "" done
  IfSilent 0 ask
  SetErrorLevel 2
  Quit
  ask:
  MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
    "Colvane ($R0) が実行中です。$\r$\nColvane を終了してから「再試行」を押してください。" \
    IDRETRY check
  SetErrorLevel 2
  Quit
  done:
FunctionEnd
!macroend

!insertmacro RUNNING_CHECK ""
!insertmacro RUNNING_CHECK "un."

Function .onInit
  Call WaitUntilNotRunning
FunctionEnd

Function un.onInit
  Call un.WaitUntilNotRunning
FunctionEnd

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Colvane"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  !include "${STAGE}/files.nsh"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  ; A first install starts with the example job ready to run, so the
  ; first window a user sees holds a job; a job folder that already holds
  ; a list is the user's and is left as it is.
  IfFileExists "$APPDATA\colvane\GyoumumeiList.dat" example_done
  CreateDirectory "$APPDATA\colvane"
  CopyFiles /SILENT "$INSTDIR\examples\*.csv" "$APPDATA\colvane"
  CopyFiles /SILENT "$INSTDIR\examples\*.dats" "$APPDATA\colvane"
  CopyFiles /SILENT "$INSTDIR\examples\GyoumumeiList.dat" "$APPDATA\colvane"
  example_done:
  SetOutPath "$INSTDIR"
  ; The guide, one HTML page with its pictures, opens in the browser.
  CreateShortcut "$SMPROGRAMS\${APP} 利用ガイド.lnk" "$INSTDIR\guide.ja.html"
!ifdef MAIN_PROGRAM
  CreateShortcut "$SMPROGRAMS\${APP}.lnk" "$INSTDIR\${MAIN_PROGRAM}" "" "$INSTDIR\${MAIN_PROGRAM}" 0
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${MAIN_PROGRAM},0"
!endif
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${APP}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${APP}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  ; File by file: whatever else is in the folder (an output the example
  ; wrote, a job folder somebody put there) stays, and so do the folders
  ; that still hold it.
  !include "${STAGE}/uninstall.nsh"
  Delete "$INSTDIR\uninstall.exe"
  Delete "$SMPROGRAMS\${APP}.lnk"
  Delete "$SMPROGRAMS\${APP} 利用ガイド.lnk"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  RMDir "$INSTDIR"
SectionEnd

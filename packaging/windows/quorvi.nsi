; The Windows installer of the client: per user, no administrator rights, into
; %LOCALAPPDATA%\Programs\Quorvi. Built with makensis (NSIS 3, Unicode):
;
;   makensis -DPAYLOAD_DIR=<folder with Quorvi.exe, quorvi.dll and what windeployqt collected>
;            -DVERSION=<x.y.z> -DOUTFILE=<installer.exe> packaging/windows/quorvi.nsi
;
; Installer options (also silent, /S): /AUTOSTART starts the client with Windows (the value the
; client's own setting writes). Uninstaller options: /REMOVESETTINGS also removes the user's
; settings and logs, which are kept otherwise.

; The client is for x86-64 Windows only: so is its installer (Wine here has no 32-bit part either).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!ifndef PAYLOAD_DIR
  !error "PAYLOAD_DIR: the folder to install"
!endif
!ifndef VERSION
  !error "VERSION: the client's version"
!endif
!ifndef OUTFILE
  !define OUTFILE "Quorvi-${VERSION}-setup.exe"
!endif

!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "Sections.nsh"

!define APP "Quorvi"
!define PUBLISHER "Quorvi"
!define EXE "Quorvi.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quorvi"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define SCHEME_KEY "Software\Classes\quorvi"
; What the client keeps per user: QSettings (organisation and application "Quorvi") and the
; engine's log folder.
!define SETTINGS_KEY "Software\Quorvi"
!define DATA_DIR "$LOCALAPPDATA\quorvi"

Name "${APP}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Quorvi"
ShowInstDetails nevershow
ShowUninstDetails nevershow

Page components
Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

; A running client would keep its files open.
!macro StopClient
  ; Asked to close first (WM_CLOSE to its windows); a client that stays (in the tray, say) is ended.
  ; taskkill says 0 when it found one.
  nsExec::Exec '"$SYSDIR\taskkill.exe" /im ${EXE}'
  Pop $0
  ${If} $0 == 0
    Sleep 1500
    nsExec::Exec '"$SYSDIR\taskkill.exe" /f /im ${EXE}'
    Pop $0
    Sleep 500
  ${EndIf}
!macroend

Section "Quorvi" SecClient
  SectionIn RO
  ; Every file goes into a folder of the client's own, which the uninstaller removes whole.
  ${GetFileName} "$INSTDIR" $0
  ${If} $0 != "Quorvi"
    StrCpy $INSTDIR "$INSTDIR\Quorvi"
  ${EndIf}
  !insertmacro StopClient
  SetOutPath "$INSTDIR"
  File /r "${PAYLOAD_DIR}\*.*"
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  CreateShortCut "$SMPROGRAMS\Quorvi.lnk" "$INSTDIR\${EXE}" "" "$INSTDIR\${EXE}" 0

  ; quorvi:// links, for this user.
  WriteRegStr HKCU "${SCHEME_KEY}" "" "URL:Quorvi"
  WriteRegStr HKCU "${SCHEME_KEY}" "URL Protocol" ""
  WriteRegStr HKCU "${SCHEME_KEY}\DefaultIcon" "" '"$INSTDIR\${EXE}",0'
  WriteRegStr HKCU "${SCHEME_KEY}\shell\open\command" "" '"$INSTDIR\${EXE}" "%1"'

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${APP}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" '"$INSTDIR\${EXE}",0'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Off unless chosen: on the components page or with /AUTOSTART.
Section /o "Start with Windows" SecAutostart
  WriteRegStr HKCU "${RUN_KEY}" "Quorvi" '"$INSTDIR\${EXE}"'
SectionEnd

Function .onInit
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/AUTOSTART" $1
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${SecAutostart}
  ${EndIf}
FunctionEnd

Section "Uninstall"
  !insertmacro StopClient
  Delete "$SMPROGRAMS\Quorvi.lnk"
  DeleteRegValue HKCU "${RUN_KEY}" "Quorvi"
  DeleteRegKey HKCU "${SCHEME_KEY}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ; The folder is the client's own (the installer makes sure of it).
  RMDir /r "$INSTDIR"

  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/REMOVESETTINGS" $1
  ${IfNot} ${Errors}
    DeleteRegKey HKCU "${SETTINGS_KEY}"
    RMDir /r "${DATA_DIR}"
  ${ElseIfNot} ${Silent}
    MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 \
      "Also remove your Quorvi settings and logs?" IDNO keep
    DeleteRegKey HKCU "${SETTINGS_KEY}"
    RMDir /r "${DATA_DIR}"
    keep:
  ${EndIf}
SectionEnd

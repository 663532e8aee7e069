; Inkover's per-user installer: no administrator rights, the program folder under the user's local
; programs folder (the program writes downloaded GIFs into its own Data folder), a Start-menu shortcut,
; an optional start-up shortcut, an uninstall entry under HKCU and an uninstaller.
;
; Defined by the build: VERSION (x.y.z), IMAGE (the install image folder), ICON, PUBLISHER, COPYRIGHT,
; OUTFILE.
;
; Command line (besides NSIS's own /S and /D=): the installer takes /STARTUP to tick the start-up shortcut,
; the uninstaller /DELETEDATA to tick "設定とデータも削除する".

Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh
!include Sections.nsh
!include WinMessages.nsh

!define PRODUCT "Inkover"
!define UNINST_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define MAIN_CLASS "TInkoverMainForm"
!define LOOPSTER_CLASS "TLoopsterForm"
!define HOOK_DLL "Snoopwire.dll"
; Seconds the program gets to write its settings and end, as at the end of a Windows session.
!define END_TIMEOUT_MS 30000

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${UNINST_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1041 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1041 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1041 "LegalCopyright" "${COPYRIGHT}"
VIAddVersionKey /LANG=1041 "FileDescription" "${PRODUCT} セットアップ"
VIAddVersionKey /LANG=1041 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1041 "ProductVersion" "${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_WELCOMEPAGE_TEXT "Inkover ${VERSION} をこのユーザーのためにインストールします。管理者の権限は要りません。$\r$\n$\r$\nInkoverが実行中なら、設定を保存して終了させてからインストールします。$\r$\n$\r$\n「次へ」をクリックし続行します。"
!define MUI_FINISHPAGE_RUN "$INSTDIR\Inkover.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Inkoverを起動する"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "Japanese"

LangString ENDING ${LANG_JAPANESE} "実行中のInkoverを終了しています..."
LangString NOT_ENDED ${LANG_JAPANESE} "実行中のInkoverを終了できませんでした。$\r$\nInkoverを終了してからもう一度実行してください。"

; Ends a running Inkover the way the end of the Windows session does (so it writes its settings and ends
; Loopster), then waits until both processes are gone and their files can be replaced.
!macro END_INKOVER un
Function ${un}WaitForProcessOf
  ; $0: a window; waits until the process that owns it has ended.
  System::Call 'user32::GetWindowThreadProcessId(p r0, *i .r2) i'
  System::Call 'kernel32::OpenProcess(i 0x00100000, i 0, i r2) p .r3'
  ${If} $3 P<> 0
    System::Call 'kernel32::WaitForSingleObject(p r3, i ${END_TIMEOUT_MS}) i'
    System::Call 'kernel32::CloseHandle(p r3)'
  ${EndIf}
FunctionEnd

Function ${un}EndInkover
  Push $0
  Push $1
  Push $2
  Push $3
  Push $4
  FindWindow $0 "${MAIN_CLASS}"
  ${If} $0 <> 0
    DetailPrint "$(ENDING)"
    ; Loopster ends with Inkover: remember its process before its windows go.
    FindWindow $4 "${LOOPSTER_CLASS}"
    SendMessage $0 ${WM_QUERYENDSESSION} 0 0 $1 /TIMEOUT=${END_TIMEOUT_MS}
    ${If} $1 = 0
      SendMessage $0 ${WM_ENDSESSION} 0 0 $1 /TIMEOUT=${END_TIMEOUT_MS}
      MessageBox MB_OK|MB_ICONEXCLAMATION "$(NOT_ENDED)" /SD IDOK
      Abort
    ${EndIf}
    ; The process id is read before the window is destroyed.
    System::Call 'user32::GetWindowThreadProcessId(p r0, *i .r2) i'
    System::Call 'kernel32::OpenProcess(i 0x00100000, i 0, i r2) p .r3'
    SendMessage $0 ${WM_ENDSESSION} 1 0 $1 /TIMEOUT=${END_TIMEOUT_MS}
    ${If} $3 P<> 0
      System::Call 'kernel32::WaitForSingleObject(p r3, i ${END_TIMEOUT_MS}) i'
      System::Call 'kernel32::CloseHandle(p r3)'
    ${EndIf}
    ${If} $4 <> 0
      StrCpy $0 $4
      Call ${un}WaitForProcessOf
    ${EndIf}
    FindWindow $0 "${MAIN_CLASS}"
    ${If} $0 <> 0
      MessageBox MB_OK|MB_ICONEXCLAMATION "$(NOT_ENDED)" /SD IDOK
      Abort
    ${EndIf}
  ${EndIf}
  ; While Inkover's window-event hook was set, the system loaded its library into this process too, and
  ; keeps it there after the hook is gone: let it go, or the file cannot be replaced or removed.
  ${For} $1 1 8
    System::Call 'kernel32::GetModuleHandleW(w "${HOOK_DLL}") p .r0'
    ${If} $0 P= 0
      ${Break}
    ${EndIf}
    System::Call 'kernel32::FreeLibrary(p r0) i'
  ${Next}
  Pop $4
  Pop $3
  Pop $2
  Pop $1
  Pop $0
FunctionEnd
!macroend
!insertmacro END_INKOVER ""
!insertmacro END_INKOVER "un."

Section "Inkover" SecMain
  SectionIn RO
  Call EndInkover
  SetOutPath "$INSTDIR"
  File /r "${IMAGE}/*"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\Inkover.exe"

  WriteRegStr HKCU "${UNINST_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINST_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINST_KEY}" "DisplayIcon" "$INSTDIR\Inkover.exe,0"
  WriteRegStr HKCU "${UNINST_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINST_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINST_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKCU "${UNINST_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINST_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINST_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINST_KEY}" "EstimatedSize" $0
SectionEnd

; The same shortcut the main menu's "スタートアップに登録" makes, so that the item finds and removes it.
Section /o "スタートアップに登録" SecStartUp
  SetOutPath "$INSTDIR"
  CreateShortcut "$SMSTARTUP\${PRODUCT}.lnk" "$INSTDIR\Inkover.exe"
SectionEnd

Function .onInit
  SetShellVarContext current
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/STARTUP" $R1
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${SecStartUp}
  ${EndIf}
FunctionEnd

Section "un.Inkover" SecUnMain
  SectionIn RO
  Call un.EndInkover
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  Delete "$SMSTARTUP\${PRODUCT}.lnk"
  DeleteRegKey HKCU "${UNINST_KEY}"
SectionEnd

; The user's memos, boards, stamps and Config.ini are kept unless asked for.
Section /o "un.設定とデータも削除する" SecUnData
  RMDir /r "$DOCUMENTS\Quillhaven\InkoverData"
  RMDir "$DOCUMENTS\Quillhaven"
SectionEnd

; The program folder goes last: the shipped files and what the program downloaded into Data.
Section "-un.ProgramFolder"
  RMDir /r "$INSTDIR\Data"
  RMDir /r "$INSTDIR\Help"
  Delete "$INSTDIR\Inkover.exe"
  Delete "$INSTDIR\${HOOK_DLL}"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
SectionEnd

Function un.onInit
  SetShellVarContext current
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/DELETEDATA" $R1
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${SecUnData}
  ${EndIf}
FunctionEnd

@echo off
rem Registers Verbarium's spelling server for this machine (run as administrator): the 32-bit
rem library for 32-bit programs, and on 64-bit Windows the 64-bit library for 64-bit programs.
rem Each is registered by the regsvr32 of its own bitness. The word list that came with them is
rem recorded where Verbarium.Orthavel.2 looks for its main list: the machine's 64-bit registry
rem view (the only one on 32-bit Windows), written by the reg of that bitness.
setlocal
set HERE=%~dp0
set SYS64=
if exist "%SystemRoot%\Sysnative\regsvr32.exe" set SYS64=%SystemRoot%\Sysnative
if not defined SYS64 if exist "%SystemRoot%\SysWOW64\regsvr32.exe" set SYS64=%SystemRoot%\System32
set REG=%SystemRoot%\System32\reg.exe
if defined SYS64 set REG=%SYS64%\reg.exe
if defined SYS64 (
  "%SystemRoot%\SysWOW64\regsvr32.exe" /s "%HERE%x86\Lexivox.dll"
  if errorlevel 1 goto failed
  "%SYS64%\regsvr32.exe" /s "%HERE%x64\Lexivox.dll"
  if errorlevel 1 goto failed
) else (
  "%SystemRoot%\System32\regsvr32.exe" /s "%HERE%x86\Lexivox.dll"
  if errorlevel 1 goto failed
)
if exist "%HERE%Dictionaries\ru_RU.dic" (
  "%REG%" add "HKLM\SOFTWARE\Verbarium" /v MainDictionary /t REG_SZ /d "%HERE%Dictionaries\ru_RU.dic" /f >nul
  if errorlevel 1 goto failed
)
echo Verbarium.Orthavel and Verbarium.Orthavel.2 are registered.
exit /b 0
:failed
echo Registration failed: run this script as administrator, from the folder it came in.
exit /b 1

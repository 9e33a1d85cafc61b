@echo off
rem Removes the registration of Verbarium's spelling server (run as administrator): the 32-bit
rem library for 32-bit programs, and on 64-bit Windows the 64-bit library for 64-bit programs.
rem Each is unregistered by the regsvr32 of its own bitness. The record of the word list that came
rem with them goes too, when it still names that list (an installed copy may have replaced it).
setlocal
set HERE=%~dp0
set SYS64=
if exist "%SystemRoot%\Sysnative\regsvr32.exe" set SYS64=%SystemRoot%\Sysnative
if not defined SYS64 if exist "%SystemRoot%\SysWOW64\regsvr32.exe" set SYS64=%SystemRoot%\System32
set REG=%SystemRoot%\System32\reg.exe
if defined SYS64 set REG=%SYS64%\reg.exe
set LIST=%HERE%Dictionaries\ru_RU.dic
set RECORDED=
for /f "tokens=2,*" %%a in ('call "%REG%" query "HKLM\SOFTWARE\Verbarium" /v MainDictionary 2^>nul') do set RECORDED=%%b
if /i "%RECORDED%"=="%LIST%" "%REG%" delete "HKLM\SOFTWARE\Verbarium" /f >nul
if defined SYS64 (
  "%SystemRoot%\SysWOW64\regsvr32.exe" /s /u "%HERE%x86\Lexivox.dll"
  if errorlevel 1 goto failed
  "%SYS64%\regsvr32.exe" /s /u "%HERE%x64\Lexivox.dll"
  if errorlevel 1 goto failed
) else (
  "%SystemRoot%\System32\regsvr32.exe" /s /u "%HERE%x86\Lexivox.dll"
  if errorlevel 1 goto failed
)
echo Verbarium.Orthavel and Verbarium.Orthavel.2 are no longer registered.
exit /b 0
:failed
echo Unregistration failed: run this script as administrator, from the folder it came in.
exit /b 1

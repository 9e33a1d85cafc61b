// Automation types of the host: on Windows, the system's own.
#pragma once

#include <windows.h>
// after windows.h
#include <ole2.h>
#include <oleauto.h>

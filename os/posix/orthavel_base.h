// What the spelling object stands on where there is no automation runtime: its interface
// alone. (On Windows the module's AutomationObject takes this place.)
#pragma once

#include "Verbarium_TLB.h"

using OrthavelBase = IOrthavel;

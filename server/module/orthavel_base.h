// What the spelling object stands on in the automation server: the module's AutomationObject,
// which implements IUnknown, IDispatch, IProvideClassInfo and ISupportErrorInfo and leaves the
// nine IOrthavel members to the class on top.
#pragma once

#include "automation_object.h"

using OrthavelBase = vb::AutomationObject;

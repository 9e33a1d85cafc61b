// The spelling object as the tests hold it, on the stack or as a member. Where there is an
// automation runtime, TOrthavel leaves IUnknown and IDispatch to the server's automation
// object, so the tests hold that, default-constructed: it belongs to no factory and is not
// counted. Elsewhere TOrthavel stands alone.
#pragma once

#include "Orthavel.h"

#if defined(_WIN32)
#include "automation_object.h"
using LocalOrthavel = vb::AutomationObject<TOrthavel, IID_IOrthavel>;
#else
using LocalOrthavel = TOrthavel;
#endif

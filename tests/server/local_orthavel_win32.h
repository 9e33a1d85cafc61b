// The spelling object as the tests hold it where there is an automation runtime: TOrthavel
// leaves IUnknown and IDispatch to the server's automation object, so the tests hold that,
// default-constructed; it belongs to no factory and is not counted.
#pragma once

#include "com_object.h"
#include "orthavel.h"

using LocalOrthavel = vb::AutomationObject<vb::TOrthavel, IID_IOrthavel>;

// The spelling object as the tests hold it where there is no automation runtime: TOrthavel
// stands alone.
#pragma once

#include "orthavel.h"

using LocalOrthavel = vb::TOrthavel;

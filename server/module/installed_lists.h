// Where the installer recorded the word lists it installed: read by the OS layer, which the
// word-list tool shares.
#pragma once

#include "installed_list.h"

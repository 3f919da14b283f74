#pragma once

// The pool lives with the user interface, whose lists need it; this keeps the includes of its older users building.
#include "framework/ui/pools/ObjectPool.h"

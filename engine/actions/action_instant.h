#pragma once

// The instant actions in one include.

#include "engine/actions/action.h"
#include "engine/actions/call_func.h"
#include "engine/actions/instant_actions.h"

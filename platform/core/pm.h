// The whole platform core.
#pragma once

#include "platform/core/pm_dos.h"
#include "platform/core/pm_services.h"
#include "platform/core/pm_types.h"
#include "platform/core/pm_win.h"

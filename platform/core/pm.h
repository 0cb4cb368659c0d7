// The whole platform core.
#pragma once

#include "platform/core/pm_dlg.h"
#include "platform/core/pm_dos.h"
#include "platform/core/pm_gpi.h"
#include "platform/core/pm_help.h"
#include "platform/core/pm_input.h"
#include "platform/core/pm_menu.h"
#include "platform/core/pm_params.h"
#include "platform/core/pm_services.h"
#include "platform/core/pm_surface.h"
#include "platform/core/pm_types.h"
#include "platform/core/pm_win.h"

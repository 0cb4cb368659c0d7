// placeholder until the resources are written
#include "resources/resources.h"

// placeholder until the shell is written
#include "shell/shell.h"

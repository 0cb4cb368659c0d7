// Arranging the translation windows inside the main client.
#include "shell/shell.h"

// Window arrangement is not part of this build yet: the commands are on the
// menu and leave the windows where they are.
SHORT CascadeWindows(HWND) {
  return 0;
}

SHORT TileWindows(HWND) {
  return 0;
}

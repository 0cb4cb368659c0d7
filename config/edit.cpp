// The translation configuration editor.
#include "config/config.h"

// The configuration editor is not part of this build yet: "~Edit..." leaves
// the configuration as it is.
SHORT fnEditTranslation(HWND, PCSZ) {
  return 0;
}

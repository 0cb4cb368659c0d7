// Registers the reader's resources with the platform.
#include "resources/resources.h"
#include "resources/resources_internal.h"

namespace qv {

// Registering replaces a resource with the same id, so a second call leaves
// the same resources behind (and restores any a test replaced).
void RegisterResources() {
  resources::RegisterMenus();
  resources::RegisterAccelTables();
  resources::RegisterDialogs();
  resources::RegisterFilePickDialog();
  resources::RegisterSearchDialogs();
  resources::RegisterPictures();
  resources::RegisterSearchResults();
  resources::RegisterFolderDialog();
  resources::RegisterConfigDialog();
  resources::RegisterAddTranslationDialog();
  resources::RegisterHelp();
}

}  // namespace qv

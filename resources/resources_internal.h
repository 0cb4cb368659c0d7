// The parts of RegisterResources, one per kind of resource.
#pragma once

namespace qv::resources {

void RegisterMenus();
void RegisterAccelTables();
void RegisterDialogs();
void RegisterPictures();

}  // namespace qv::resources

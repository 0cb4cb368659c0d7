// ListSwordBibles in a build without libsword (QV_SWORD off).
#include "builder/module_list.h"

namespace qv::build {

Status ListSwordBibles(std::vector<InstalledBible>* /*out*/, const std::string& /*library_path*/) {
  return Status::Error(StatusCode::kNotFound,
                       "this quorvela-build was built without SWORD support: it finds no modules");
}

}  // namespace qv::build

// ReadSwordModule in a build without libsword (QV_SWORD off): the builder
// still reads TSV sources and says plainly why a module cannot be read.
#include <string>

#include "builder/source.h"

namespace qv::build {

Status ReadSwordModule(std::string_view module_name, SourceBible* /*out*/,
                       const std::string& /*library_path*/, BuildControl* /*control*/) {
  std::string message = "SWORD module \"";
  message.append(module_name);
  message.append("\": this quorvela-build was built without SWORD support");
  return Status::Error(StatusCode::kNotFound, std::move(message));
}

}  // namespace qv::build

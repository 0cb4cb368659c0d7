// The SWORD libraries a module is looked for in. libsword's own search
// takes SWORD_PATH instead of the system library when it is set; the
// builder looks in both, SWORD_PATH (and ~/.sword) first, so that --list
// shows every installed Bible and --sword reads each one it shows.
#pragma once

#include <swmgr.h>

#include <memory>
#include <string>
#include <vector>

namespace qv::build {

// `library_path` non-empty: that library alone (a directory holding mods.d/
// and modules/), without ~/.sword. Empty: libsword's usual search, then the
// system library named by /etc/sword.conf (else /usr/share/sword) when
// that search did not already read it.
std::vector<std::unique_ptr<sword::SWMgr>> OpenSwordLibraries(const std::string& library_path);

}  // namespace qv::build

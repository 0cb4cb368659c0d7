// The rules of the "Add Translation" dialog that need no window: what kind
// of Bible a chosen file is, the abbreviation proposed for a source, whether
// an abbreviation would clash with an installed translation, and the line a
// module has in the list.
#pragma once

#include <optional>
#include <string>

#include "builder/build_job.h"
#include "builder/module_list.h"
#include "builder/source.h"

namespace qv::addtrans {

// `s` in ASCII capitals: translation files are matched without regard to case.
std::string Upper(std::string s);

// By the name's extension (.xml and .osis: OSIS; .usfm and .sfm: USFM;
// .tsv and .txt: tab-separated), else by how the file begins (an XML
// declaration or "<osis": OSIS; "\id": USFM); nullopt for anything else.
std::optional<build::SourceKind> KindOfFile(const std::string& path);

// "OSIS", "USFM", "tab-separated", "SWORD".
const char* KindName(build::SourceKind kind);

// The source's own abbreviation when the reader can open it, else the
// letters and digits of the module's or file's name (a USFM folder's name)
// in capitals, at most 9; "NEW" when none are left.
std::string ProposeAbbreviation(const build::SourceBible& source,
                                const build::SourceChoice& choice);

// Empty when a build under `abbreviation` may go into `dir`; else why not,
// as the user is told: an installed translation has its prefix (its first
// three characters) or files of that abbreviation are there.
std::string ClashOf(const std::string& dir, const std::string& abbreviation);

// "engKJV2006eb   en   King James Version  (prepared as KJV)".
std::string ModuleLine(const build::InstalledBible& bible);

// The list's line of a chosen file: "File: kjv.xml (OSIS)".
std::string FileLine(const std::string& path, build::SourceKind kind);

}  // namespace qv::addtrans

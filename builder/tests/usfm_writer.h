// Writes a Bible as a folder of USFM files the way published USFM Bibles
// look (one book a file; headings, paragraphs, words tagged with Strong's
// numbers, footnotes, cross references, added words, divine names, psalm
// titles), built so that the USFM reader must give back each verse's text
// exactly. For the test that reads a whole Bible so written and for the
// measurement of the reader's speed (make_usfm_bible).
#pragma once

#include <string>

#include "builder/source.h"
#include "textstore/status.h"

namespace qv::build::testing {

// One file per book in `dir` (which must exist), "NN-CODE.usfm". A verse
// whose dropped_text is not 0 gets a \d title before it (one place of
// dropped text, as the SWORD module's canonical titles are). Fails for a
// book without a USFM code or a text the markup would change (a backslash,
// '|', '~' or "//").
[[nodiscard]] Status WriteUsfmBible(const SourceBible& bible, const std::string& dir);

}  // namespace qv::build::testing

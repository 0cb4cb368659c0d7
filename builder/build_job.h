// A whole build as a library call, for the command line and for a dialog
// that runs it on a thread of its own: read a source (any of the four
// kinds), see what it will lose before building (CountAlphabetLosses),
// compile, write and read back, with progress by books and a cancel
// (BuildControl), and a short summary of the report at the end.
//
//   SourceBible source;
//   ReadSource({SourceKind::kOsis, "kjv.xml"}, &source, &monitor);   // stage kReading
//   AlphabetTally before = CountAlphabetLosses(source);
//   BuildResult result;
//   RunBuild(std::move(source), request, &monitor, &result);         // the other stages
//   BuildSummary summary = SummarizeBuild(result);
//
// A cancel is honoured up to the start of writing; a cancelled or failed
// build leaves the directory as it was (WriteTranslationFiles). The
// read-back opens the written translation straight from its directory
// (ReaderSession over qv::Translation): no window, none of the reader's
// slots, no change of the process's current directory. Its files and
// memory come from the platform's base services, whose tables are locked,
// so a build may run on a thread of its own while the reader's windows read
// their translations; such a build gives the request a notice sink, so that
// it shows nothing itself (a tone or a message box belongs to the windows'
// thread).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "builder/alphabet.h"
#include "builder/build_control.h"
#include "builder/compile.h"
#include "builder/fidelity.h"
#include "builder/report.h"
#include "builder/source.h"

namespace qv::build {

enum class SourceKind { kSword, kTsv, kOsis, kUsfm };

struct SourceChoice {
  SourceKind kind = SourceKind::kSword;
  std::string location;  // the module's name, or the file's (USFM: or folder's) path
};

// How the report names the source: "SWORD module engKJV2006eb", "file
// kjv.tsv", "OSIS file kjv.xml", "USFM folder web/" or "USFM file gen.usfm".
std::string DescribeSource(const SourceChoice& choice);

// Reads the source with its kind's reader; progress in the reading stage.
[[nodiscard]] Status ReadSource(const SourceChoice& choice, SourceBible* out,
                                BuildControl* control = nullptr);

struct BuildRequest {
  std::string source;     // DescribeSource of what was read
  BuildOptions options;   // checked by CompileTranslation
  std::string directory;  // an existing directory
  bool verify = false;    // compare with the files already there instead of writing
  // Where the read-back's notices go (it must outlive the build); nullptr:
  // shown at once, as the reader shows them.
  NoticeSink* notices = nullptr;
};

struct BuildResult {
  CompiledTranslation compiled;
  Fidelity fidelity;
  // With verify: each file's name and whether it is what this build writes.
  std::vector<std::pair<std::string, bool>> files_identical;
  SourceRepairs repairs;   // the source's, kept for the report
  AlphabetTally alphabet;  // of the source
};

// Compiles `source`, writes the five files into the directory (or, with
// verify, compares them) and reads them back for the fidelity. The messages
// say how far it got: "nothing written: ...", "written, but cannot be read
// back: ...", "cannot verify: ...". `out` is filled on success.
[[nodiscard]] Status RunBuild(SourceBible source, const BuildRequest& request,
                              BuildControl* control, BuildResult* out);

// The report of a finished build (borrows `result`).
ReportInput MakeReportInput(const BuildRequest& request, const BuildResult& result);

// What a dialog shows when the build is done.
struct BuildSummary {
  size_t books = 0;
  size_t verses = 0;
  size_t exact = 0;   // verses read back exactly as the source
  size_t folded = 0;  // the same with typographic marks folded to ASCII
  // Each kind of loss that happened, with its places and verses, in the
  // report's order: "folded", 2093, 1856.
  struct Loss {
    std::string kind;
    size_t places = 0;
    size_t verses = 0;
  };
  std::vector<Loss> losses;
  size_t repairs = 0;    // places of the source read around
  std::string alphabet;  // DescribeAlphabetLosses
  // A few lines of plain text: verses and fidelity, then each loss.
  std::string text;
};

BuildSummary SummarizeBuild(const BuildResult& result);

}  // namespace qv::build

/*
 * Runs a build from source to summary. ReadSource fills a SourceBible, which RunBuild takes over,
 * compiles, then writes or compares, and finally reads back from the directory to measure
 * fidelity. Each step needs the one before it, and the first failing status ends the run. Results
 * gather in a local BuildResult that reaches the caller only at the very end; MakeReportInput and
 * SummarizeBuild then work from that result alone, without the source.
 */
#include "builder/build_job.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "builder/osis_file.h"
#include "builder/session.h"
#include "builder/usfm_file.h"
#include "builder/writer.h"
#include "textstore/codec.h"

namespace qv::build {
namespace {

// A regular file only, as every file the builder reads: a pipe put in the
// place of a data file is not waited on.
bool ReadFileBytes(const std::filesystem::path& p, std::vector<std::uint8_t>* bytes) {
  // On failure `bytes` keeps whatever it held before, so a caller must look at the return value
  // before using it.
  std::string contents;
  if (!ReadSourceFile(p.string(), &contents).ok()) return false;
  bytes->assign(contents.begin(), contents.end());
  return true;
}

// Reads the translation in `dir` back and compares it with the source.
Status ReadBack(const std::string& dir, const CompiledTranslation& c,
                const std::string& abbreviation, NoticeSink* notices, Fidelity* fidelity) {
  std::unique_ptr<ReaderSession> session;
  if (Status s = ReaderSession::Open(dir, TranslationPrefix(abbreviation), &session, notices);
      !s.ok()) {
    return s;
  }
  return MeasureFidelity(*session, c, fidelity);
}

// "1 verse", "2 verses".
std::string Counted(size_t n, const std::string& noun) {
  // Only exactly 1 is singular, so an empty count reads "0 verses".
  return std::to_string(n) + " " + noun + (n == 1 ? "" : "s");
}

}  // namespace

std::string DescribeSource(const SourceChoice& choice) {
  switch (choice.kind) {
    case SourceKind::kSword:
      return "SWORD module " + choice.location;
    case SourceKind::kTsv:
      return "file " + choice.location;
    case SourceKind::kOsis:
      return "OSIS file " + choice.location;
    case SourceKind::kUsfm: {
      // The error_code overload does not throw: a path that is missing or cannot be examined
      // counts as no directory and is described as a file.
      std::error_code ec;
      return (std::filesystem::is_directory(choice.location, ec) ? "USFM folder " : "USFM file ") +
             choice.location;
    }
  }
  return choice.location;
}

Status ReadSource(const SourceChoice& choice, SourceBible* out, BuildControl* control) {
  switch (choice.kind) {
    case SourceKind::kSword:
      return ReadSwordModule(choice.location, out, {}, control);
    case SourceKind::kTsv: {
      // ReadTsv takes no control, so the whole file counts as one unit: 0 of 1 before, 1 of 1
      // after. A failed read leaves the progress at 0 of 1.
      Report(control, BuildStage::kReading, 0, 1);
      Status s = ReadTsv(choice.location, out);
      if (s.ok()) Report(control, BuildStage::kReading, 1, 1);
      return s;
    }
    case SourceKind::kOsis:
      return ReadOsisFile(choice.location, out, control);
    case SourceKind::kUsfm:
      return ReadUsfm(choice.location, out, control);
  }
  return Status::Error(StatusCode::kBadValue, "unknown kind of source");
}

Status RunBuild(SourceBible source, const BuildRequest& request, BuildControl* control,
                BuildResult* out) {
  if (Cancelled(control)) return CancelledStatus();
  BuildResult r;
  // The book count, the alphabet losses and the repairs are all taken here because the source is
  // emptied once it has been compiled.
  const size_t books = BooksOf(source);
  r.alphabet = CountAlphabetLosses(source);
  r.repairs = std::move(source.repairs);
  Report(control, BuildStage::kCompiling, 0, books);
  if (Cancelled(control)) return CancelledStatus();
  // Reports each book compiled, the last one `books` of `books`.
  if (Status s = CompileTranslation(source, request.options, &r.compiled, control); !s.ok()) {
    return s;
  }
  source = SourceBible();  // the compiled form keeps what the report needs
  // The last poll of the control in this function; a cancel that arrives later has no effect on
  // the result.
  if (Cancelled(control)) return CancelledStatus();

  const std::string& abbreviation = request.options.abbreviation;
  Report(control, BuildStage::kWriting, 0, books);
  if (request.verify) {
    const std::vector<std::string> names = TranslationFileNames(abbreviation);
    const TranslationImage& image = r.compiled.image;
    // Compared by index with `names`, so this order must match the one TranslationFileNames gives.
    // The pointers look into `r`, which must not be moved while they are in use.
    const std::vector<const std::vector<std::uint8_t>*> contents = {
        &image.cnf, &image.dat, &image.inx, &image.conc_dat, &image.conc_inx};
    std::vector<std::uint8_t> bytes;
    for (size_t i = 0; i < names.size(); ++i) {
      // A file that cannot be read counts as different and does not end the build. Testing `read`
      // first also keeps the previous file's bytes, still in the buffer, from being compared.
      const bool read = ReadFileBytes(std::filesystem::path(request.directory) / names[i], &bytes);
      r.files_identical.emplace_back(names[i], read && bytes == *contents[i]);
    }
  } else if (Status s = WriteTranslationFiles(request.directory, abbreviation, r.compiled.image);
             !s.ok()) {
    return Status::Error(s.code(), "nothing written: " + s.message());
  }
  Report(control, BuildStage::kWriting, books, books);

  Report(control, BuildStage::kChecking, 0, books);
  // Runs in both modes, and with verify even when some files differ, so a result can hold both the
  // comparison and the fidelity.
  if (Status s =
          ReadBack(request.directory, r.compiled, abbreviation, request.notices, &r.fidelity);
      !s.ok()) {
    return Status::Error(
        s.code(),
        (request.verify ? "cannot verify: " : "written, but cannot be read back: ") + s.message());
  }
  Report(control, BuildStage::kChecking, books, books);
  *out = std::move(r);
  return Status::Ok();
}

// The compiled translation, fidelity, repairs and alphabet are passed as pointers into `result`,
// so it must outlive the report; the strings and the file list are copied.
ReportInput MakeReportInput(const BuildRequest& request, const BuildResult& result) {
  ReportInput report;
  report.source = request.source;
  report.name = request.options.name;
  report.abbreviation = request.options.abbreviation;
  report.directory = request.directory;
  report.verify = request.verify;
  report.files_identical = result.files_identical;
  report.compiled = &result.compiled;
  report.fidelity = &result.fidelity;
  report.repairs = &result.repairs;
  report.alphabet = &result.alphabet;
  return report;
}

BuildSummary SummarizeBuild(const BuildResult& result) {
  BuildSummary s;
  s.books = result.compiled.books.size();
  s.verses = result.fidelity.verses;
  s.exact = result.fidelity.exact;
  s.folded = result.fidelity.folded;
  for (LossKind k : kAllLossKinds) {
    // The tallies are indexed by the enum's value. Kinds with no places are left out, so a build
    // without losses gives an empty list.
    const LossTally& t = result.compiled.losses[static_cast<size_t>(k)];
    if (t.places != 0) s.losses.push_back({std::string(LossKindName(k)), t.places, t.verses});
  }
  s.repairs = result.repairs.total_places();
  s.alphabet = DescribeAlphabetLosses(result.alphabet);
  // One book of 25 verses starts the text with "1 book, 25 verses". Loss lines follow only for the
  // kinds kept above and the repairs line only when there are any, while the alphabet line is
  // always added.
  s.text = Counted(s.books, "book") + ", " + Counted(s.verses, "verse") + "\n" +
           "Fidelity: " + ShareOfVerses(s.exact, s.verses) + " read back exactly\n" +
           "With typographic marks folded: " + ShareOfVerses(s.folded, s.verses) + "\n";
  for (const BuildSummary::Loss& l : s.losses) {
    s.text += "Lost (" + l.kind + "): " + Counted(l.places, "place") + " in " +
              Counted(l.verses, "verse") + "\n";
  }
  if (s.repairs != 0)
    s.text += "Faults of the source read around: " + std::to_string(s.repairs) + "\n";
  s.text += s.alphabet + "\n";
  return s;
}

}  // namespace qv::build

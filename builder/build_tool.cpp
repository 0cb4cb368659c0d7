// quorvela-build: reads a source, compiles the translation, writes its five
// files atomically, reads them back through the reader's own conversion and
// prints the build report. --verify does the reading back only.
#include <filesystem>
#include <memory>
#include <optional>

#include "builder/build_job.h"
#include "builder/common_words.h"
#include "builder/module_list.h"
#include "builder/tools.h"
#include "platform/core/pm_services.h"

namespace qv::build {
namespace {

// Goes to standard output for --help, and to the error stream with exit code 2 when the arguments
// are malformed or no abbreviation can be found.
constexpr const char* kUsage =
    "usage: quorvela-build --sword MODULE | --tsv FILE | --osis FILE | --usfm PATH\n"
    "                      --abbrev ABBR [--name NAME] [--common-words LIST] --out DIR\n"
    "                      [--verify]\n"
    "       quorvela-build --list [--out DIR]\n"
    "\n"
    "Builds the five data files of one translation for the Quorvela reader.\n"
    "  --sword MODULE       read an installed SWORD module (e.g. engKJV2006eb)\n"
    "  --tsv FILE           read a tab-separated Bible (book, chapter, verse, text)\n"
    "  --osis FILE          read an OSIS XML Bible\n"
    "  --usfm PATH          read a USFM Bible: a folder of .usfm/.sfm files, or one file\n"
    "  --list               list the installed SWORD Bible modules; with --out DIR,\n"
    "                       say which are prepared there\n"
    "  --abbrev ABBR        abbreviation, 1 to 9 characters; names the data files, and\n"
    "                       its first three characters, letters or digits, name the\n"
    "                       .CNF file\n"
    "                       (default: the module's abbreviation)\n"
    "  --name NAME          full name, at most 79 characters\n"
    "                       (default: the module's description, else the abbreviation)\n"
    "  --common-words LIST  comma-separated words whose verses are not listed in the\n"
    "                       concordance; replaces the default list; \"\" for none\n"
    "  --out DIR            existing directory for the files\n"
    "  --verify             read the files already in DIR back and report the\n"
    "                       fidelity for this source; writes nothing\n"
    "  --help               this text\n";

// An optional tells an option that was not given from one given an empty value; --common-words ""
// depends on this to mean no words instead of the default list.
struct Arguments {
  std::optional<std::string> sword, tsv, osis, usfm, abbrev, name, common_words, out;
  bool verify = false;
  bool help = false;
  bool list = false;
};

// Empty when the arguments are well formed, otherwise the complaint.
std::string Parse(const std::vector<std::string>& args, Arguments* a) {
  for (size_t i = 0; i < args.size(); ++i) {
    std::string opt = args[i];
    std::optional<std::string> inline_value;
    // Splits at the first '=' only, so "--name=a=b" gives the option "--name" and the value "a=b".
    // Arguments without leading dashes are left whole.
    if (const size_t eq = opt.find('='); opt.rfind("--", 0) == 0 && eq != std::string::npos) {
      inline_value = opt.substr(eq + 1);
      opt.resize(eq);
    }
    if (opt == "--help" || opt == "-h") {
      a->help = true;
      continue;
    }
    if (opt == "--verify") {
      a->verify = true;
      continue;
    }
    if (opt == "--list") {
      a->list = true;
      continue;
    }
    // Stays null when no name matches, which is how an unknown argument is recognised; the
    // complaint quotes the argument as typed, with any "=value".
    std::optional<std::string>* target = nullptr;
    if (opt == "--sword") target = &a->sword;
    if (opt == "--tsv") target = &a->tsv;
    if (opt == "--osis") target = &a->osis;
    if (opt == "--usfm") target = &a->usfm;
    if (opt == "--abbrev") target = &a->abbrev;
    if (opt == "--name") target = &a->name;
    if (opt == "--common-words") target = &a->common_words;
    if (opt == "--out") target = &a->out;
    if (target == nullptr) return "unknown argument \"" + args[i] + "\"";
    // An empty value counts as given too, so "--out=" followed by "--out DIR" is refused.
    if (target->has_value()) return opt + " given twice";
    // An inline value wins; otherwise the next argument is consumed, whatever it looks like, and
    // the loop steps past it.
    if (inline_value) {
      *target = *inline_value;
    } else if (i + 1 < args.size()) {
      *target = args[++i];
    } else {
      return opt + " needs a value";
    }
  }
  // Help skips the checks on combinations below, but not those in the loop: "--help --foo" is
  // still a complaint.
  if (a->help) return {};
  // Each has_value() adds 0 or 1, so the sum is the number of sources named.
  const int sources =
      a->sword.has_value() + a->tsv.has_value() + a->osis.has_value() + a->usfm.has_value();
  if (a->list) {
    if (sources != 0 || a->abbrev || a->name || a->common_words || a->verify) {
      return "--list takes only --out DIR";
    }
    return {};
  }
  if (sources != 1) return "give exactly one of --sword, --tsv, --osis and --usfm";
  if (!a->out) return "--out DIR is required";
  return {};
}

// Needs arguments that Parse accepted for a build, with exactly one source set: the last line
// dereferences `usfm` without a test.
SourceChoice SourceOf(const Arguments& a) {
  if (a.sword) return {SourceKind::kSword, *a.sword};
  if (a.tsv) return {SourceKind::kTsv, *a.tsv};
  if (a.osis) return {SourceKind::kOsis, *a.osis};
  return {SourceKind::kUsfm, *a.usfm};
}

// --list [--out DIR]
int ListBibles(const std::optional<std::string>& dir, std::ostream& out, std::ostream& err) {
  std::vector<InstalledBible> bibles;
  if (Status s = ListSwordBibles(&bibles); !s.ok()) {
    err << "quorvela-build: " << s.message() << "\n";
    return 1;
  }
  // Without a directory the entries stay as listed, and the flag passed below tells the writer
  // that no preparation was looked up.
  if (dir) FindPreparedBibles(*dir, &bibles);
  WriteBibleList(out, bibles, dir.has_value());
  return 0;
}

}  // namespace

// Returns 0 on success, 1 when listing, reading, building, reporting or verifying fails, and 2
// when the arguments or the abbreviation must be changed.
int RunBuildTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Installed before any other work, so that the services are in place for whatever the build
  // calls.
  pm::SetUserServices(&pm::StderrServices());
  Arguments a;
  if (const std::string complaint = Parse(args, &a); !complaint.empty()) {
    err << "quorvela-build: " << complaint << "\n" << kUsage;
    return 2;
  }
  if (a.help) {
    out << kUsage;
    return 0;
  }
  const auto fail = [&err](const std::string& message) {
    err << "quorvela-build: " << message << "\n";
    return 1;
  };
  // An abbreviation the reader could not open is refused before any work.
  const auto bad_abbreviation = [&err](const std::string& abbreviation, const Status& s) {
    err << "quorvela-build: \"" << abbreviation << "\": " << s.message()
        << "; give another with --abbrev\n";
    return 2;
  };
  // Checked here so that a bad --abbrev fails before a long read. An abbreviation taken from the
  // source is known only after reading, hence the second check below.
  if (a.abbrev) {
    if (Status s = CheckAbbreviation(*a.abbrev); !s.ok()) return bad_abbreviation(*a.abbrev, s);
  }

  if (a.list) return ListBibles(a.out, out, err);

  SourceBible source;
  const SourceChoice choice = SourceOf(a);
  if (Status s = ReadSource(choice, &source); !s.ok()) return fail(s.message());

  BuildOptions options;
  options.abbreviation = a.abbrev.value_or(source.abbrev);
  if (options.abbreviation.empty()) {
    err << "quorvela-build: --abbrev ABBR is required for this source\n" << kUsage;
    return 2;
  }
  if (Status s = CheckAbbreviation(options.abbreviation); !s.ok()) {
    return bad_abbreviation(options.abbreviation, s);
  }
  // The order is --name, then the source's name, then the abbreviation, which must therefore be
  // settled first.
  options.name = a.name.value_or(source.name.empty() ? options.abbreviation : source.name);
  if (a.common_words) {
    if (Status s = ParseCommonWords(*a.common_words, &options.common_words); !s.ok()) {
      err << "quorvela-build: " << s.message() << "\n";
      return 2;
    }
  } else {
    options.common_words = DefaultCommonWords();
  }

  // `options` is moved into the request and must not be used afterwards. The notice sink is left
  // null.
  BuildRequest request{DescribeSource(choice), std::move(options), *a.out, a.verify};
  BuildResult result;
  // The source is given away here, so its abbreviation and name had to be taken before. The null
  // control means no progress and no cancel.
  if (Status s = RunBuild(std::move(source), request, nullptr, &result); !s.ok()) {
    return fail(s.message());
  }
  // The report points into `result`, which stays alive to the end of this function.
  const ReportInput report = MakeReportInput(request, result);
  const Fidelity& fidelity = result.fidelity;
  WriteBuildReport(out, report);
  // Flushing first brings out write errors still hidden in the buffer, such as a full disk, so
  // that the test below sees them.
  out.flush();
  if (!out.good()) return fail("cannot write the build report to standard output");
  // Comes after the report is printed, so a failed verification still shows its details. Differing
  // files are named before unexplained verses, and only the first is named.
  if (a.verify) {
    // Verification fails when the files are not what this source builds, or
    // read back differently where no loss explains it.
    for (const auto& [name, identical] : report.files_identical) {
      if (!identical) return fail("verification failed: " + name + " differs from this build");
    }
    // Affects the exit code only with --verify; after a normal build the count does not change the
    // 0 returned.
    if (fidelity.unexplained != 0) {
      return fail("verification failed: " + std::to_string(fidelity.unexplained) +
                  " verses read back differently with no loss counted");
    }
  }
  return 0;
}

}  // namespace qv::build

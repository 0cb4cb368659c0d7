// quorvela-build: reads a source, compiles the translation, writes its five
// files atomically, reads them back through the reader's own conversion and
// prints the build report. --verify does the reading back only.
#include <filesystem>
#include <memory>
#include <optional>

#include "builder/common_words.h"
#include "builder/compile.h"
#include "builder/fidelity.h"
#include "builder/report.h"
#include "builder/session.h"
#include "builder/source.h"
#include "builder/tools.h"
#include "builder/writer.h"
#include "platform/core/pm_services.h"
#include "textstore/codec.h"

namespace qv::build {
namespace {

constexpr const char* kUsage =
    "usage: quorvela-build --sword MODULE | --tsv FILE  --abbrev ABBR [--name NAME]\n"
    "                      [--common-words LIST] --out DIR [--verify]\n"
    "\n"
    "Builds the five data files of one translation for the Quorvela reader.\n"
    "  --sword MODULE       read an installed SWORD module (e.g. engKJV2006eb)\n"
    "  --tsv FILE           read a tab-separated Bible (book, chapter, verse, text)\n"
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

struct Arguments {
  std::optional<std::string> sword, tsv, abbrev, name, common_words, out;
  bool verify = false;
  bool help = false;
};

// Empty when the arguments are well formed, otherwise the complaint.
std::string Parse(const std::vector<std::string>& args, Arguments* a) {
  for (size_t i = 0; i < args.size(); ++i) {
    std::string opt = args[i];
    std::optional<std::string> inline_value;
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
    std::optional<std::string>* target = nullptr;
    if (opt == "--sword") target = &a->sword;
    if (opt == "--tsv") target = &a->tsv;
    if (opt == "--abbrev") target = &a->abbrev;
    if (opt == "--name") target = &a->name;
    if (opt == "--common-words") target = &a->common_words;
    if (opt == "--out") target = &a->out;
    if (target == nullptr) return "unknown argument \"" + args[i] + "\"";
    if (target->has_value()) return opt + " given twice";
    if (inline_value) {
      *target = *inline_value;
    } else if (i + 1 < args.size()) {
      *target = args[++i];
    } else {
      return opt + " needs a value";
    }
  }
  if (a->help) return {};
  if (a->sword.has_value() == a->tsv.has_value()) return "give exactly one of --sword and --tsv";
  if (!a->out) return "--out DIR is required";
  return {};
}

// A regular file only, as every file the builder reads: a pipe put in the
// place of a data file is not waited on.
bool ReadFileBytes(const std::filesystem::path& p, std::vector<std::uint8_t>* bytes) {
  std::string contents;
  if (!ReadSourceFile(p.string(), &contents).ok()) return false;
  bytes->assign(contents.begin(), contents.end());
  return true;
}

// Reads the translation in `dir` back and compares it with the source.
Status ReadBack(const std::string& dir, const CompiledTranslation& c,
                const std::string& abbreviation, Fidelity* fidelity) {
  ScopedCurrentDir here(dir);
  if (!here.ok()) return Status::Error(StatusCode::kIoError, "cannot enter directory " + dir);
  std::unique_ptr<ReaderSession> session;
  if (Status s = ReaderSession::Open(TranslationPrefix(abbreviation), &session); !s.ok()) return s;
  return MeasureFidelity(*session, c, fidelity);
}

}  // namespace

int RunBuildTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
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
  if (a.abbrev) {
    if (Status s = CheckAbbreviation(*a.abbrev); !s.ok()) return bad_abbreviation(*a.abbrev, s);
  }

  SourceBible source;
  const std::string described = a.sword ? "SWORD module " + *a.sword : "file " + *a.tsv;
  if (Status s = a.sword ? ReadSwordModule(*a.sword, &source) : ReadTsv(*a.tsv, &source); !s.ok()) {
    return fail(s.message());
  }

  BuildOptions options;
  options.abbreviation = a.abbrev.value_or(source.abbrev);
  if (options.abbreviation.empty()) {
    err << "quorvela-build: --abbrev ABBR is required for this source\n" << kUsage;
    return 2;
  }
  if (Status s = CheckAbbreviation(options.abbreviation); !s.ok()) {
    return bad_abbreviation(options.abbreviation, s);
  }
  options.name = a.name.value_or(source.name.empty() ? options.abbreviation : source.name);
  if (a.common_words) {
    if (Status s = ParseCommonWords(*a.common_words, &options.common_words); !s.ok()) {
      err << "quorvela-build: " << s.message() << "\n";
      return 2;
    }
  } else {
    options.common_words = DefaultCommonWords();
  }

  CompiledTranslation compiled;
  if (Status s = CompileTranslation(source, options, &compiled); !s.ok()) return fail(s.message());
  source = SourceBible();  // the compiled form keeps what the report needs

  ReportInput report;
  report.source = described;
  report.name = options.name;
  report.abbreviation = options.abbreviation;
  report.directory = *a.out;
  report.verify = a.verify;
  report.compiled = &compiled;

  if (a.verify) {
    const std::vector<std::string> names = TranslationFileNames(options.abbreviation);
    const std::vector<const std::vector<std::uint8_t>*> contents = {
        &compiled.image.cnf, &compiled.image.dat, &compiled.image.inx, &compiled.image.conc_dat,
        &compiled.image.conc_inx};
    std::vector<std::uint8_t> bytes;
    for (size_t i = 0; i < names.size(); ++i) {
      const bool read = ReadFileBytes(std::filesystem::path(*a.out) / names[i], &bytes);
      report.files_identical.emplace_back(names[i], read && bytes == *contents[i]);
    }
  } else if (Status s = WriteTranslationFiles(*a.out, options.abbreviation, compiled.image);
             !s.ok()) {
    return fail("nothing written: " + s.message());
  }

  Fidelity fidelity;
  if (Status s = ReadBack(*a.out, compiled, options.abbreviation, &fidelity); !s.ok()) {
    return fail((a.verify ? "cannot verify: " : "written, but cannot be read back: ") +
                s.message());
  }
  report.fidelity = &fidelity;
  WriteBuildReport(out, report);
  out.flush();
  if (!out.good()) return fail("cannot write the build report to standard output");
  if (a.verify) {
    // Verification fails when the files are not what this source builds, or
    // read back differently where no loss explains it.
    for (const auto& [name, identical] : report.files_identical) {
      if (!identical) return fail("verification failed: " + name + " differs from this build");
    }
    if (fidelity.unexplained != 0) {
      return fail("verification failed: " + std::to_string(fidelity.unexplained) +
                  " verses read back differently with no loss counted");
    }
  }
  return 0;
}

}  // namespace qv::build

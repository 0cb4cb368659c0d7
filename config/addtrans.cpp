// The "Add Translation" dialog. Choosing a source (a line of the list: an
// installed module, or a file chosen with the file-open dialog) reads it in
// the background and says what its words lose; Build prepares it under the
// abbreviation and name of the two fields. A timer polls the job: the
// progress bar shows the books done of all in each stage, Cancel stops the
// job, and the end shows the build's summary. The window thread never waits
// for the job.
#include "config/addtrans.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "builder/common_words.h"
#include "builder/module_list.h"
#include "config/addtrans_job.h"
#include "config/addtrans_rules.h"
#include "config/config.h"
#include "config/filepick.h"
#include "resources/addtrans_ids.h"
#include "shell/shell.h"
#include "textstore/encoder.h"
#include "textstore/notice_show.h"

namespace {

using qv::addtrans::Step;
using qv::addtrans::TranslationJob;
namespace build = qv::build;

constexpr const char* kModule = "addtrans";
constexpr const char* kFilePattern = "*.*";
constexpr SHORT kPathChars = 1023;
constexpr LONG kAbbreviationChars = 9;
constexpr LONG kNameChars = 79;

struct DialogState {
  std::string dir;                             // where translations go: the reader's directory
  std::vector<build::InstalledBible> modules;  // the list's first lines
  std::vector<build::SourceChoice> sources;    // one a line of the list
  std::optional<size_t> file_line;             // the chosen file's line
  std::string file;                            // its path
  build::SourceKind file_kind = build::SourceKind::kTsv;
  std::optional<build::SourceChoice> reading;  // what the job reads or has read
  std::optional<build::SourceChoice> pending;  // to read once a cancelled read has ended
  TranslationJob job;
};

DialogState* StateOf(HWND hwnd) {
  return static_cast<DialogState*>(WinQueryWindowPtr(hwnd, QWL_USER));
}

std::string FieldText(HWND hwnd, USHORT id) {
  char text[256] = {};
  WinQueryDlgItemText(hwnd, id, sizeof text, text);
  std::string s = text;
  const size_t first = s.find_first_not_of(' ');
  const size_t last = s.find_last_not_of(' ');
  return first == std::string::npos ? std::string() : s.substr(first, last - first + 1);
}

void SetStatus(HWND hwnd, const std::string& text) {
  WinSetDlgItemText(hwnd, IDC_ADD_STATUS, text.c_str());
}

void SetDetails(HWND hwnd, const std::string& text) {
  WinSetDlgItemText(hwnd, IDC_ADD_DETAILS, text.c_str());
}

void SetProgress(HWND hwnd, size_t done, size_t total) {
  const HWND bar = WinWindowFromID(hwnd, IDC_ADD_PROGRESS);
  const auto increments = static_cast<USHORT>(std::min<size_t>(total, 0xFFFE) + 1);
  WinSendMsg(bar, SLM_SETSLIDERINFO, MPFROM2SHORT(SMA_SHAFTINCREMENTS, 0), MPFROMSHORT(increments));
  WinSendMsg(bar, SLM_SETSLIDERINFO, MPFROM2SHORT(SMA_SLIDERARMPOSITION, SMA_INCREMENTVALUE),
             MPFROMSHORT(static_cast<USHORT>(std::min<size_t>(done, increments - 1))));
}

void Box(HWND hwnd, const std::string& text, PCSZ caption, ULONG icon) {
  WinMessageBox(HWND_DESKTOP, hwnd, text.c_str(), caption, 0, MB_OK | MB_MOVEABLE | icon);
}

// The buttons and fields follow the job: nothing can change while a build
// runs; Build needs a source read and an abbreviation.
void UpdateControls(HWND hwnd) {
  DialogState* s = StateOf(hwnd);
  const bool building = s->job.step() == Step::kBuilding;
  const bool ready =
      !s->job.busy() && s->job.has_source() && !FieldText(hwnd, IDC_ADD_ABBREV).empty();
  WinEnableControl(hwnd, IDC_ADD_BUILD, ready ? TRUE : FALSE);
  for (const USHORT id : {IDC_ADD_SOURCES, IDC_ADD_CHOOSEFILE, IDC_ADD_ABBREV, IDC_ADD_NAME}) {
    WinEnableControl(hwnd, id, building ? FALSE : TRUE);
  }
  const bool usfm_file = s->file_line && s->file_kind == build::SourceKind::kUsfm;
  WinEnableControl(hwnd, IDC_ADD_WHOLEFOLDER, usfm_file && !building ? TRUE : FALSE);
  WinSetDlgItemText(hwnd, IDC_ADD_CLOSE, s->job.busy() ? "Cancel" : "Close");
}

const char* StageName(build::BuildStage stage) {
  switch (stage) {
    case build::BuildStage::kReading:
      return "Reading the source";
    case build::BuildStage::kCompiling:
      return "Compiling";
    case build::BuildStage::kWriting:
      return "Writing the files";
    case build::BuildStage::kChecking:
      return "Checking what was written";
  }
  return "";
}

void ShowProgress(HWND hwnd, build::BuildProgress p) {
  // A build begins by compiling; until it says so, its progress is the
  // monitor's first, empty one.
  if (StateOf(hwnd)->job.step() == Step::kBuilding && p.stage == build::BuildStage::kReading) {
    p = {build::BuildStage::kCompiling, 0, 0};
  }
  char line[128];
  if (p.total == 0) {
    std::snprintf(line, sizeof line, "%s...", StageName(p.stage));
  } else {
    std::snprintf(line, sizeof line, "%s: %zu of %zu books", StageName(p.stage), p.done, p.total);
  }
  SetStatus(hwnd, line);
  SetProgress(hwnd, p.done, p.total);
}

// ---- reading ----------------------------------------------------------------------

// The source of the chosen file's line: with the check box, a USFM file's
// whole folder.
build::SourceChoice FileChoice(HWND hwnd, const DialogState& s) {
  if (s.file_kind == build::SourceKind::kUsfm &&
      WinSendDlgItemMsg(hwnd, IDC_ADD_WHOLEFOLDER, BM_QUERYCHECK, 0, 0) != 0) {
    return {build::SourceKind::kUsfm, std::filesystem::path(s.file).parent_path().string()};
  }
  return {s.file_kind, s.file};
}

bool SameChoice(const build::SourceChoice& a, const build::SourceChoice& b) {
  return a.kind == b.kind && a.location == b.location;
}

void StartReading(HWND hwnd, const build::SourceChoice& choice) {
  DialogState* s = StateOf(hwnd);
  if (s->job.busy()) {  // a read of another source: it ends first
    s->pending = choice;
    s->job.Cancel();
    return;
  }
  s->pending.reset();
  s->reading = choice;
  SetDetails(hwnd, "");
  s->job.StartReading(choice);
  ShowProgress(hwnd, s->job.progress());
  UpdateControls(hwnd);
}

void ReadSelected(HWND hwnd) {
  DialogState* s = StateOf(hwnd);
  const SHORT line = SHORT1FROMMR(WinSendDlgItemMsg(
      hwnd, IDC_ADD_SOURCES, LM_QUERYSELECTION, MPFROMSHORT(static_cast<USHORT>(LIT_FIRST)), 0));
  if (line < 0 || static_cast<size_t>(line) >= s->sources.size()) return;
  const build::SourceChoice choice =
      s->file_line == static_cast<size_t>(line) ? FileChoice(hwnd, *s) : s->sources[line];
  if (s->reading && SameChoice(*s->reading, choice) && (s->job.busy() || s->job.has_source())) {
    if (!s->pending) return;  // already read, or being read
  }
  StartReading(hwnd, choice);
}

std::string SourceDetails(const TranslationJob& job) {
  const build::SourceBible& source = job.source();
  size_t books = 0;
  for (size_t i = 0; i < source.verses.size(); ++i) {
    if (i == 0 || source.verses[i].book != source.verses[i - 1].book) ++books;
  }
  std::string text = std::to_string(books) + (books == 1 ? " book, " : " books, ") +
                     std::to_string(source.verses.size()) + " verses\n" +
                     build::DescribeAlphabetLosses(job.alphabet()) + "\n";
  if (const size_t repairs = source.repairs.total_places(); repairs != 0) {
    text += "Faults of the source read around: " + std::to_string(repairs) + "\n";
  }
  return text;
}

void OnReadEnded(HWND hwnd) {
  DialogState* s = StateOf(hwnd);
  if (s->pending) return;  // superseded: the next read starts
  const TranslationJob& job = s->job;
  if (!job.status().ok()) {
    SetProgress(hwnd, 0, 0);
    SetStatus(hwnd, job.cancelled() ? "Reading cancelled." : "This source cannot be read.");
    if (!job.cancelled()) SetDetails(hwnd, job.status().message());
    return;
  }
  const build::BuildProgress last = job.progress();  // every book read
  SetProgress(hwnd, last.done, last.total);
  const std::string abbreviation = qv::addtrans::ProposeAbbreviation(job.source(), *s->reading);
  WinSetDlgItemText(hwnd, IDC_ADD_ABBREV, abbreviation.c_str());
  const std::string name = job.source().name.empty() ? abbreviation : job.source().name;
  WinSetDlgItemText(hwnd, IDC_ADD_NAME, name.substr(0, kNameChars).c_str());
  SetStatus(hwnd, "Read: " + job.description() + ". Build prepares it.");
  SetDetails(hwnd, SourceDetails(job));
}

// ---- building ---------------------------------------------------------------------

// Refused with a message box: an abbreviation the reader cannot open, or
// one whose prefix is taken.
bool AbbreviationTaken(HWND hwnd, const std::string& abbreviation) {
  const DialogState* s = StateOf(hwnd);
  if (qv::Status st = qv::CheckAbbreviation(abbreviation); !st.ok()) {
    Box(hwnd, "The abbreviation \"" + abbreviation + "\" cannot be used: " + st.message() + ".",
        "Error", MB_WARNING);
    return true;
  }
  if (const std::string clash = qv::addtrans::ClashOf(s->dir, abbreviation); !clash.empty()) {
    Box(hwnd, clash, "Error", MB_WARNING);
    return true;
  }
  return false;
}

void StartBuilding(HWND hwnd) {
  DialogState* s = StateOf(hwnd);
  if (s->job.busy() || !s->job.has_source()) return;
  const std::string abbreviation = FieldText(hwnd, IDC_ADD_ABBREV);
  if (AbbreviationTaken(hwnd, abbreviation)) return;
  std::string name = FieldText(hwnd, IDC_ADD_NAME);
  if (name.empty()) name = abbreviation;
  build::BuildRequest request;
  request.options.name = name;
  request.options.abbreviation = abbreviation;
  request.options.common_words = build::DefaultCommonWords();
  request.directory = s->dir;
  s->job.StartBuilding(std::move(request));
  SetDetails(hwnd, "");
  ShowProgress(hwnd, s->job.progress());
  UpdateControls(hwnd);
}

// After a build the module lines say anew what is prepared there (the
// modules as listed when the dialog opened); the lines and the selection
// stay where they are.
void RefreshModuleLines(HWND hwnd, DialogState* s) {
  build::FindPreparedBibles(s->dir, &s->modules);
  const HWND list = WinWindowFromID(hwnd, IDC_ADD_SOURCES);
  for (size_t i = 0; i < s->modules.size(); ++i) {
    const std::string line = qv::addtrans::ModuleLine(s->modules[i]);
    WinSendMsg(list, LM_SETITEMTEXT, MPFROMSHORT(static_cast<USHORT>(i)), MPFROMP(line.c_str()));
  }
}

void OnBuildEnded(HWND hwnd) {
  DialogState* s = StateOf(hwnd);
  const TranslationJob& job = s->job;
  for (const qv::Notice& notice : job.notices()) qv::ShowNotice(notice, s->dir);
  if (job.cancelled()) {
    SetProgress(hwnd, 0, 0);
    SetStatus(hwnd, "Cancelled: nothing was added.");
    return;
  }
  if (!job.status().ok()) {
    SetProgress(hwnd, 0, 0);
    SetStatus(hwnd, "The build failed: nothing was added.");
    SetDetails(hwnd, job.status().message());
    Box(hwnd,
        "The translation cannot be built: " + job.status().message() + ".\nNothing was added.",
        "Error", MB_WARNING);
    return;
  }
  const build::BuildProgress last = job.progress();  // every book checked
  SetProgress(hwnd, last.done, last.total);
  // The selection dialog reads the list anew; so does the translation list here.
  fnBuildSelectArray();
  RefreshModuleLines(hwnd, s);
  SetStatus(hwnd, "Added: " + FieldText(hwnd, IDC_ADD_ABBREV) +
                      " is in Select a Translation (Open Translation).");
  SetDetails(hwnd, job.summary().text);
}

// ---- messages ---------------------------------------------------------------------

MRESULT OnTimer(HWND hwnd) {
  DialogState* s = StateOf(hwnd);
  if (s == nullptr || !s->job.busy()) return 0;
  switch (s->job.Finish()) {
    case Step::kNone:
      ShowProgress(hwnd, s->job.progress());
      return 0;
    case Step::kReading:
      OnReadEnded(hwnd);
      break;
    case Step::kBuilding:
      OnBuildEnded(hwnd);
      break;
  }
  if (s->pending) StartReading(hwnd, *s->pending);
  UpdateControls(hwnd);
  return 0;
}

void FillSources(HWND hwnd, DialogState* s) {
  std::vector<build::InstalledBible>& bibles = s->modules;
  const qv::Status listed = build::ListSwordBibles(&bibles);
  build::FindPreparedBibles(s->dir, &bibles);
  const HWND list = WinWindowFromID(hwnd, IDC_ADD_SOURCES);
  for (const build::InstalledBible& bible : bibles) {
    const std::string line = qv::addtrans::ModuleLine(bible);
    WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)),
               MPFROMP(line.c_str()));
    s->sources.push_back({build::SourceKind::kSword, bible.module});
  }
  if (!listed.ok()) WriteDebug(listed.message().c_str(), kModule, __LINE__);
  SetStatus(hwnd, bibles.empty() ? "No SWORD module is installed: choose a file."
                                 : "Choose a module or a file.");
}

MRESULT OnInitDlg(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  auto* s = static_cast<DialogState*>(PVOIDFROMMP(mp2));
  WinSetWindowPtr(hwnd, QWL_USER, s);
  WinSendDlgItemMsg(hwnd, IDC_ADD_ABBREV, EM_SETTEXTLIMIT, MPFROMSHORT(kAbbreviationChars), 0);
  WinSendDlgItemMsg(hwnd, IDC_ADD_NAME, EM_SETTEXTLIMIT, MPFROMSHORT(kNameChars), 0);
  WinSendDlgItemMsg(hwnd, IDC_ADD_WHOLEFOLDER, BM_SETCHECK, MPFROMSHORT(1), 0);
  FillSources(hwnd, s);
  UpdateControls(hwnd);
  WinStartTimer(qv::Shell().hab, hwnd, qv::addtrans::kPollTimer, qv::addtrans::kPollMs);
  return WinDefDlgProc(hwnd, WM_INITDLG, mp1, mp2);
}

// The chosen file takes the list's last line (one file at a time) and is
// selected, which reads it.
void ChooseFile(HWND hwnd) {
  DialogState* s = StateOf(hwnd);
  CHAR path[kPathChars + 1] = {};
  fnFilePick(hwnd, kFilePattern, path, kPathChars);
  if (path[0] == '\0') return;
  const std::optional<build::SourceKind> kind = qv::addtrans::KindOfFile(path);
  if (!kind) {
    Box(hwnd,
        std::string("Quorvela cannot tell what kind of Bible ") + path +
            " is. Choose an OSIS file (.xml), a USFM file (.usfm, .sfm) or a tab-separated "
            "file (.tsv).",
        "Error", MB_WARNING);
    return;
  }
  const HWND list = WinWindowFromID(hwnd, IDC_ADD_SOURCES);
  const std::string line = qv::addtrans::FileLine(path, *kind);
  s->file = path;
  s->file_kind = *kind;
  if (!s->file_line) {
    s->file_line = s->sources.size();
    s->sources.push_back({*kind, path});
    WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)),
               MPFROMP(line.c_str()));
  } else {
    s->sources[*s->file_line] = {*kind, path};
    WinSendMsg(list, LM_SETITEMTEXT, MPFROMSHORT(static_cast<USHORT>(*s->file_line)),
               MPFROMP(line.c_str()));
  }
  s->reading.reset();  // a file chosen again is read again
  UpdateControls(hwnd);
  WinSendMsg(list, LM_SELECTITEM, MPFROMSHORT(static_cast<USHORT>(*s->file_line)),
             MPFROMSHORT(TRUE));
  ReadSelected(hwnd);
}

MRESULT OnControl(HWND hwnd, MPARAM mp1) {
  DialogState* s = StateOf(hwnd);
  if (s == nullptr) return 0;
  const USHORT id = SHORT1FROMMP(mp1);
  const USHORT code = SHORT2FROMMP(mp1);
  if (id == IDC_ADD_SOURCES && code == LN_SELECT) {
    ReadSelected(hwnd);
  } else if (id == IDC_ADD_WHOLEFOLDER && code == BN_CLICKED) {
    s->reading.reset();
    ReadSelected(hwnd);
  } else if (id == IDC_ADD_ABBREV && code == EN_CHANGE) {
    UpdateControls(hwnd);
  }
  return 0;
}

MRESULT OnCommand(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  DialogState* s = StateOf(hwnd);
  switch (SHORT1FROMMP(mp1)) {
    case IDC_ADD_BUILD:
      StartBuilding(hwnd);
      return 0;
    case IDC_ADD_CHOOSEFILE:
      ChooseFile(hwnd);
      return 0;
    case IDC_ADD_CLOSE:
      // Esc, the window's close and the button: a running job is cancelled
      // and the dialog stays; else it ends.
      if (s != nullptr && s->job.busy()) {
        s->pending.reset();
        s->job.Cancel();
        SetStatus(hwnd, "Cancelling...");
        return 0;
      }
      WinDismissDlg(hwnd, DID_CANCEL);
      return 0;
    default:
      return WinDefDlgProc(hwnd, WM_COMMAND, mp1, mp2);
  }
}

}  // namespace

SHORT fnAddTranslation(HWND hwnd) {
  DialogState state;
  std::error_code ec;
  state.dir = std::filesystem::current_path(ec).string();
  const ULONG result = WinDlgBox(HWND_DESKTOP, hwnd, fnAddTransDlgProc, 0, IDD_ADDTRANS, &state);
  return static_cast<SHORT>(result);
}

MRESULT fnAddTransDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_INITDLG:
      return OnInitDlg(hwnd, mp1, mp2);
    case WM_TIMER:
      if (SHORT1FROMMP(mp1) == qv::addtrans::kPollTimer) return OnTimer(hwnd);
      return WinDefDlgProc(hwnd, msg, mp1, mp2);
    case WM_CONTROL:
      return OnControl(hwnd, mp1);
    case WM_COMMAND:
      return OnCommand(hwnd, mp1, mp2);
    case WM_DESTROY:
      WinStopTimer(qv::Shell().hab, hwnd, qv::addtrans::kPollTimer);
      return WinDefDlgProc(hwnd, msg, mp1, mp2);
    case HM_ERROR:
      LogHelpError(mp1, kModule, __LINE__);
      return WinDefDlgProc(hwnd, msg, mp1, mp2);
    default:
      return WinDefDlgProc(hwnd, msg, mp1, mp2);
  }
}

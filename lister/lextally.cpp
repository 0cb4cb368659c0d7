#include "lister/lextally.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/core/pm_dos.h"
#include "textstore/codec.h"
#include "textstore/status.h"

namespace qv::lextally {
namespace {

constexpr const char* kModule = "LEXTALLY";
constexpr const char* kDebugLog = "DEBUG.LOG";
constexpr const char* kListingLog = "LEXTALLY.LOG";
constexpr const char* kUsage = "\nLEXTALLY conc_filename conc_index_filename\n";
constexpr const char* kListingFormat = "%-20.20s %6d %8ld\n";

struct StdioCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using StdioFile = std::unique_ptr<std::FILE, StdioCloser>;

// A file opened through the base services, closed when the owner goes.
class BaseFile {
 public:
  BaseFile() = default;
  ~BaseFile() {
    if (handle_ != 0) (void)DosClose(handle_);
  }
  BaseFile(const BaseFile&) = delete;
  BaseFile& operator=(const BaseFile&) = delete;

  // An existing file only, read-only, others may read and write it.
  APIRET OpenExisting(const char* name) {
    ULONG action = 0;
    return DosOpen(name, &handle_, &action, 0, FILE_NORMAL,
                   OPEN_ACTION_OPEN_IF_EXISTS | OPEN_ACTION_FAIL_IF_NEW,
                   OPEN_ACCESS_READONLY | OPEN_SHARE_DENYNONE, nullptr);
  }
  HFILE handle() const { return handle_; }

 private:
  HFILE handle_ = 0;
};

// What one run of the tool holds: the names from the command line and the
// two open files.
struct ListerRun {
  CHAR szConcFilename[kNameChars] = {};
  CHAR szConcInxFilename[kNameChars] = {};
  // A name longer than its buffer is not opened at all: its cut form could
  // name another file that happens to exist.
  bool fConcNameTooLong = false;
  bool fConcInxNameTooLong = false;
  BaseFile hfConcData;
  BaseFile hfConcIndex;
};

// The tool's error log: one line per message, the file opened and closed
// each time. A message that cannot be written is lost.
void WriteDebugLog(const char* message, int line) {
  StdioFile log(std::fopen(kDebugLog, "a"));
  if (!log) return;
  std::fprintf(log.get(), "%s[%d]%s\n", kModule, line, message);
}

// Copies the name as far as the buffer holds it; false when it was cut.
bool CopyName(const char* arg, CHAR (&name)[kNameChars]) {
  std::strncpy(name, arg, kNameChars - 1);
  name[kNameChars - 1] = '\0';
  return std::strlen(arg) < kNameChars;
}

Status OpenOne(BaseFile* file, const char* name, bool too_long, int line) {
  const APIRET rc = too_long ? ERROR_FILENAME_EXCED_RANGE : file->OpenExisting(name);
  if (rc == NO_ERROR) return Status::Ok();
  (void)pm::Beep(pm::kToneFailed);
  char message[kNameChars + 40];
  std::snprintf(message, sizeof message, "Error #%d opening %s", static_cast<int>(rc), name);
  WriteDebugLog(message, line);
  return Status::Error(StatusCode::kIoError, message);
}

// The index first, then the data file; the first failure ends the opening.
Status fnOpenFiles(ListerRun* run) {
  if (Status s =
          OpenOne(&run->hfConcIndex, run->szConcInxFilename, run->fConcInxNameTooLong, __LINE__);
      !s.ok()) {
    return s;
  }
  return OpenOne(&run->hfConcData, run->szConcFilename, run->fConcNameTooLong, __LINE__);
}

// Lists the index from its start until a read fails or comes back short; a
// trailing partial entry is therefore never listed.
void fnLoadConcIndex(ListerRun* run) {
  StdioFile log(std::fopen(kListingLog, "a"));
  if (!log) return;
  std::uint8_t raw[kConcordIndexBytes];
  CHAR szWord[kWordChars] = {};
  for (;;) {
    ULONG got = 0;
    if (DosRead(run->hfConcIndex.handle(), raw, sizeof raw, &got) != NO_ERROR) break;
    if (got < sizeof raw) break;
    CONCORD_INDEX entry{};
    if (!DecodeConcordIndex(Bytes(raw, got), &entry).ok()) break;
    (void)fnExpandWord(entry.wWord, szWord);
    if (entry.usNumOcc == 0) continue;
    std::fprintf(log.get(), kListingFormat, szWord, static_cast<int>(entry.usNumOcc),
                 static_cast<long>(entry.lOffset));
  }
  // A full disk is only seen when the buffered lines are written out; the
  // listing is then incomplete, which the error log says (lines already in
  // the log stay as they were: it is only ever appended to).
  const bool failed = std::ferror(log.get()) != 0 || std::fclose(log.release()) != 0;
  if (failed) WriteDebugLog("Error writing LEXTALLY.LOG", __LINE__);
}

void fnMakeBible(ListerRun* run) {
  if (fnOpenFiles(run).ok()) fnLoadConcIndex(run);
}

}  // namespace

SHORT fnExpandWord(const COMPACT_WORD& wWord, CHAR* szCurrentWord) {
  std::memset(szCurrentWord, 0, kWordLetters + 1);
  for (int i = 1; i <= kWordLetters; ++i) {
    const int code = CompactWordLetter(wWord, i);
    // The first letter is written whatever its code.
    if (i > 1 && code == kLetterEnd) break;
    szCurrentWord[i - 1] = code == kLetterApostrophe ? '\'' : static_cast<CHAR>('a' + code - 1);
  }
  return 0;
}

}  // namespace qv::lextally

int LextallyMain(int argc, char** argv) {
  using namespace qv::lextally;
  if (argc != 3) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  ListerRun run;
  run.fConcNameTooLong = !CopyName(argv[1], run.szConcFilename);
  run.fConcInxNameTooLong = !CopyName(argv[2], run.szConcInxFilename);
  fnMakeBible(&run);
  // Both files close as the run goes out of scope.
  return 0;
}

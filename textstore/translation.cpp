/*
 * Opening runs in stages: the directory is tested, the record is read and its byte count compared,
 * then the file set is loaded. Each stage that fails returns its own status and message, and the
 * caller's pointer is assigned after the last one succeeds, so a failed open leaves it as it was.
 */
#include "textstore/translation.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/pm.h"
#include "textstore/codec.h"
#include "textstore/file_io.h"
#include "textstore/textstore.h"

namespace qv {
namespace {

Status NoTranslation(const std::string& message) {
  return Status::Error(StatusCode::kNotFound, message);
}

// As the process could make it its current directory.
bool CanEnter(const std::string& dir) {
  struct stat st;
  return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && ::access(dir.c_str(), X_OK) == 0;
}

// Why the record could not be opened: a missing file is no translation; one
// that is there but cannot be opened (access, a directory, a pipe) says so.
Status CannotOpen(const std::string& path, const std::string& cnf) {
  // The failed load gives no reason, so the file is opened a second time for its return code and
  // closed again at once.
  HFILE hf = 0;
  const APIRET rc = OpenReadOnly(path.c_str(), &hf);
  if (hf != 0) (void)DosClose(hf);
  if (rc == ERROR_OPEN_FAILED || rc == ERROR_FILE_NOT_FOUND || rc == ERROR_PATH_NOT_FOUND) {
    return NoTranslation("no such translation: " + cnf + " not found");
  }
  // NO_ERROR means this second open worked although the load had failed, so the message blames the
  // reading.
  const std::string why =
      rc == NO_ERROR ? "it cannot be read" : pm::FileErrorText(path.c_str(), rc);
  return Status::Error(StatusCode::kIoError, cnf + " cannot be opened: " + why);
}

std::string LoadFailure(const std::string& prefix, const FILESET& fs, Translation::Contents c) {
  if (c == Translation::Contents::kSearch) {
    return "the concordance of " + prefix + " (" + fs.szConcIndexFilename + ", " +
           fs.szConcordanceFilename + ") does not load";
  }
  return "the data files of " + prefix + " (" + fs.szBibleFilename + ", " +
         fs.szBibleIndexFilename + ", " + fs.szConcIndexFilename + ", " + fs.szConcordanceFilename +
         ") do not load";
}

}  // namespace

Status Translation::Open(const std::string& dir, const std::string& prefix, Contents contents,
                         NoticeSink& notices, std::unique_ptr<Translation>* out) {
  if (!CanEnter(dir)) return NoTranslation("cannot enter directory " + dir);
  std::unique_ptr<Translation> t(new Translation());
  t->dir_ = dir;
  const std::string cnf = prefix + ".CNF";
  ULONG bytes = 0;
  if (InitializeTr(&t->record_, &t->files_, prefix.c_str(), &bytes, dir) != 0) {
    return CannotOpen(dir + "/" + cnf, cnf);
  }
  if (bytes != kTranslationBytes) {
    return NoTranslation(cnf + " is not a translation record (" + std::to_string(bytes) +
                         " bytes, not " + std::to_string(kTranslationBytes) + ")");
  }
  // On failure the message takes its file names from t->files_, so it has to be built while t
  // still exists.
  if (LoadFileSet(t->record_, t->files_, dir, contents == Contents::kWhole, SoleHolder(),
                  notices) != 0) {
    return Status::Error(StatusCode::kIoError, LoadFailure(prefix, t->files_, contents));
  }
  *out = std::move(t);
  return Status::Ok();
}

// Also runs when Open returns early, so the set released here may be empty or partly loaded.
Translation::~Translation() {
  SoleHolder().ReleaseSet(files_);
}

// The stored count is one past the last verse: 101 gives 100. A count of 0 gives 0, where a plain
// subtraction would wrap to 65535.
USHORT Translation::last_verse() const {
  const USHORT count = record_.sNumVersesInBible;
  return count > 0 ? static_cast<USHORT>(count - 1) : 0;
}

}  // namespace qv

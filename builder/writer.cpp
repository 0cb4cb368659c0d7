#include "builder/writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include "builder/source.h"
#include "platform/core/pm_dos.h"
#include "textstore/codec.h"

namespace qv::build {
namespace {

namespace fs = std::filesystem;

// Writes go out in pieces, so a device that fills up part way through a file
// fails that file's write rather than some later one.
constexpr size_t kWriteChunk = 64 * 1024;

Status IoError(std::string message) {
  return Status::Error(StatusCode::kIoError, std::move(message));
}

std::string DescribeRc(const fs::path& path, APIRET rc) {
  return pm::FileErrorText(path.c_str(), rc);
}

bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

void RemoveQuietly(const fs::path& p) {
  std::error_code ec;
  fs::remove(p, ec);
}

// The bytes of one file, written through the platform's file services.
Status WriteWhole(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  HFILE h = 0;
  ULONG action = 0;
  APIRET rc = DosOpen(path.c_str(), &h, &action, 0, FILE_NORMAL,
                      OPEN_ACTION_CREATE_IF_NEW | OPEN_ACTION_REPLACE_IF_EXISTS,
                      OPEN_ACCESS_WRITEONLY | OPEN_SHARE_DENYREADWRITE, nullptr);
  if (rc != NO_ERROR)
    return IoError("cannot create " + path.string() + ": " + DescribeRc(path, rc));
  size_t done = 0;
  while (done < bytes.size()) {
    const ULONG n = static_cast<ULONG>(std::min(kWriteChunk, bytes.size() - done));
    ULONG written = 0;
    rc = DosWrite(h, bytes.data() + done, n, &written);
    if (rc == NO_ERROR && written != n) rc = ERROR_DISK_FULL;
    if (rc != NO_ERROR) {
      (void)DosClose(h);
      return IoError("cannot write " + path.string() + ": " + DescribeRc(path, rc));
    }
    done += n;
  }
  rc = DosClose(h);
  if (rc != NO_ERROR) return IoError("cannot write " + path.string() + ": " + DescribeRc(path, rc));
  // Flushed before it may replace anything, so that a crash after the rename
  // cannot leave an empty or partial file under the final name.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 || ::fsync(fd) != 0) {
    if (fd >= 0) ::close(fd);
    return IoError("cannot flush " + path.string());
  }
  ::close(fd);
  return Status::Ok();
}

void SyncDirectory(const fs::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

// Keeps the current file under the backup name without moving it.
bool KeepBackup(const fs::path& final_path, const fs::path& backup) {
  std::error_code ec;
  RemoveQuietly(backup);
  fs::create_hard_link(final_path, backup, ec);
  if (!ec) return true;
  return fs::copy_file(final_path, backup, fs::copy_options::overwrite_existing, ec) && !ec;
}

struct Names {
  std::vector<fs::path> finals, news, olds;  // cnf first, as TranslationFileNames
};

Names NamesIn(const std::string& dir, const std::string& abbreviation) {
  Names n;
  for (const std::string& name : TranslationFileNames(abbreviation)) {
    const fs::path p = fs::path(dir) / name;
    n.finals.push_back(p);
    n.news.push_back(fs::path(p.string() + kNewSuffix));
    n.olds.push_back(fs::path(p.string() + kOldSuffix));
  }
  return n;
}

// Puts every kept file back under its final name; new files that had no old
// counterpart are removed, so the directory is as it was before the build.
// A file the commit had not yet replaced is still its own backup's other
// link, where a rename would do nothing: the backup name is then removed.
void RollBack(const Names& n, const std::vector<bool>& had_old) {
  for (size_t i = 0; i < n.finals.size(); ++i) {
    std::error_code ec;
    if (had_old[i]) {
      if (fs::equivalent(n.olds[i], n.finals[i], ec)) {
        RemoveQuietly(n.olds[i]);
      } else {
        fs::rename(n.olds[i], n.finals[i], ec);
      }
    } else {
      RemoveQuietly(n.finals[i]);
    }
    RemoveQuietly(n.news[i]);
  }
}

}  // namespace

Status RecoverInterruptedWrite(const std::string& dir, const std::string& abbreviation) {
  const Names n = NamesIn(dir, abbreviation);
  bool any_old = false, any_new = false;
  for (size_t i = 0; i < n.finals.size(); ++i) {
    any_old = any_old || Exists(n.olds[i]);
    any_new = any_new || Exists(n.news[i]);
  }
  // The .CNF is renamed into place last: with it there and no new file left
  // the commit was complete and the backups are stale.
  const bool complete = Exists(n.finals[0]) && !any_new;
  for (size_t i = 0; i < n.finals.size(); ++i) {
    if (any_old && !complete && Exists(n.olds[i])) {
      std::error_code ec;
      fs::rename(n.olds[i], n.finals[i], ec);
      if (ec) return IoError("cannot restore " + n.finals[i].string() + ": " + ec.message());
    }
    RemoveQuietly(n.olds[i]);
    RemoveQuietly(n.news[i]);
  }
  return Status::Ok();
}

// Two translations whose abbreviations share their first three characters
// share one .CNF name: writing one would silently replace the other's record
// and orphan its data files. Another translation's record is left alone.
Status CheckPrefixIsOurs(const fs::path& cnf, const std::string& abbreviation) {
  if (!Exists(cnf)) return Status::Ok();
  std::string record;
  if (Status s = ReadSourceFile(cnf.string(), &record); !s.ok()) return s;
  const std::vector<std::uint8_t> bytes(
      record.begin(), record.begin() + std::min<size_t>(record.size(), kTranslationBytes));
  auto tr = std::make_unique<TRANSLATION>();
  if (!DecodeTranslation(bytes, tr.get()).ok()) return Status::Ok();  // damaged: replace it
  const std::string theirs(tr->szAbbreviation,
                           strnlen(tr->szAbbreviation, sizeof tr->szAbbreviation));
  if (theirs == abbreviation) return Status::Ok();
  return Status::Error(StatusCode::kBadValue,
                       cnf.string() + " holds the translation " + theirs + " (" +
                           std::string(tr->szName, strnlen(tr->szName, sizeof tr->szName)) +
                           "); choose an abbreviation whose first three characters differ");
}

Status WriteTranslationFiles(const std::string& dir, const std::string& abbreviation,
                             const TranslationImage& image) {
  if (!fs::is_directory(dir)) return IoError("output directory " + dir + " does not exist");
  if (Status s = RecoverInterruptedWrite(dir, abbreviation); !s.ok()) return s;
  const Names n = NamesIn(dir, abbreviation);
  if (Status s = CheckPrefixIsOurs(n.finals[0], abbreviation); !s.ok()) return s;
  const std::vector<const std::vector<std::uint8_t>*> contents = {
      &image.cnf, &image.dat, &image.inx, &image.conc_dat, &image.conc_inx};

  for (size_t i = 0; i < n.news.size(); ++i) {
    if (Status s = WriteWhole(n.news[i], *contents[i]); !s.ok()) {
      for (const fs::path& p : n.news) RemoveQuietly(p);
      return s;
    }
  }

  std::vector<bool> had_old(n.finals.size(), false);
  for (size_t i = 0; i < n.finals.size(); ++i) {
    if (!Exists(n.finals[i])) continue;
    if (!KeepBackup(n.finals[i], n.olds[i])) {
      for (size_t j = 0; j < n.finals.size(); ++j) {
        RemoveQuietly(n.olds[j]);
        RemoveQuietly(n.news[j]);
      }
      return IoError("cannot keep a backup of " + n.finals[i].string());
    }
    had_old[i] = true;
  }

  // The reader sees no translation, never a mixed one, while files change.
  std::error_code ec;
  if (had_old[0]) fs::remove(n.finals[0], ec);
  if (ec) {
    RollBack(n, had_old);
    return IoError("cannot remove the old " + n.finals[0].string() +
                   " to replace it: " + ec.message());
  }
  // Renamed through the platform's file services, as the files were written.
  for (size_t k = 1; k <= n.finals.size(); ++k) {
    const size_t i = k % n.finals.size();  // the data files, then the .CNF
    if (const APIRET rc = DosMove(n.news[i].c_str(), n.finals[i].c_str()); rc != NO_ERROR) {
      const std::string why = DescribeRc(n.finals[i], rc);
      RollBack(n, had_old);
      return IoError("cannot rename " + n.news[i].string() + " to " +
                     n.finals[i].filename().string() + ": " + why);
    }
  }
  SyncDirectory(dir);
  for (const fs::path& p : n.olds) RemoveQuietly(p);
  return Status::Ok();
}

}  // namespace qv::build

/*
 * Reads a whole file into a string in chunks of 64 KiB, closing it on every return and giving the
 * system's reason when opening or reading fails.
 */
#include "builder/source_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace qv::build {

Status ReadSourceFile(const std::string& path, std::string* contents) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                             &std::fclose);
  if (file == nullptr) {
    return Status::Error(StatusCode::kIoError, path + ": cannot open: " + std::strerror(errno));
  }
  struct stat info {};
  if (::fstat(::fileno(file.get()), &info) == 0) {
    // On POSIX systems a directory can be opened for reading and fails only at the first read, so
    // it is refused here as an open error.
    if (S_ISDIR(info.st_mode)) {
      return Status::Error(StatusCode::kIoError, path + ": cannot open: " + std::strerror(EISDIR));
    }
    // The size is only a hint that saves reallocations; the loop reads to the end whatever it
    // says.
    if (info.st_size > 0) contents->reserve(static_cast<size_t>(info.st_size));
  }
  contents->clear();
  char buffer[1 << 16];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) contents->append(buffer, n);
  // A zero from fread means end of file or an error, and only ferror tells them apart. After an
  // error the contents keep what was read so far.
  if (std::ferror(file.get())) {
    return Status::Error(StatusCode::kIoError, path + ": cannot read: " + std::strerror(errno));
  }
  return Status::Ok();
}

}  // namespace qv::build

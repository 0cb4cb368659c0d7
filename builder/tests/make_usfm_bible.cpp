// make_usfm_bible MODULE DIR: writes an installed SWORD module as a folder
// of USFM files (builder/tests/usfm_writer.h), a USFM Bible of the module's
// size for measuring quorvela-build --usfm.
#include <filesystem>
#include <iostream>

#include "builder/source.h"
#include "builder/tests/usfm_writer.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_usfm_bible MODULE DIR\n";
    return 2;
  }
  qv::build::SourceBible bible;
  qv::Status s = qv::build::ReadSwordModule(argv[1], &bible);
  std::error_code ec;
  std::filesystem::create_directories(argv[2], ec);
  if (s.ok()) s = qv::build::testing::WriteUsfmBible(bible, argv[2]);
  if (!s.ok()) {
    std::cerr << "make_usfm_bible: " << s.message() << "\n";
    return 1;
  }
  std::cout << bible.verses.size() << " verses written to " << argv[2] << "\n";
  return 0;
}

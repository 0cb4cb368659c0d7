#include "shell/testing/reader_fixture.h"

#include "config/config.h"
#include "folder/folder.h"
#include "resources/resources.h"
#include "search/search.h"
#include "shell/shell.h"
#include "transwin/transwin.h"

namespace qv::testing {

void ResetReaderWindows() {
  ResetReaderState();
  ResetShellState();
  ResetTranswinState();
  ResetConfigState();
  ResetSearchState();
  ResetFolderState();
  pm::ClearDialogActions();
  RegisterResources();
  RegisterReaderClasses();
}

void ReaderTest::SetUp() {
  ResetReaderWindows();
  // Installed after the reset, which puts the default services back.
  services_ = std::make_unique<pm::RecordingServices>();
  backend_ = std::make_unique<pm::RecordingBackend>();
}

void ReaderTest::TearDown() {
  backend_.reset();
  services_.reset();
  ResetReaderWindows();
}

void ReaderTest::WriteTiny() {
  WriteTranslation(TinyTranslation(), dir_.path());
}

void ReaderTest::WriteTinyAs(const std::string& abbreviation, const std::string& name) {
  ImageInput in = TinyTranslation();
  in.name = name;
  in.abbreviation = abbreviation;
  WriteTranslation(in, dir_.path());
}

}  // namespace qv::testing

/*
 * Runs one step at a time on a worker thread and hands its results to the window thread.
 * StartReading and StartBuilding reset the shared state through Start before the thread exists;
 * the thread fills the result fields and sets finished_ last, and Finish joins it and frees the
 * job for the next step. A build needs the source and description that an earlier successful read
 * left, and a file list taken just before the build decides what a failed or cancelled one
 * removes.
 */
#include "config/addtrans_job.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <system_error>
#include <utility>

#include "builder/writer.h"
#include "config/addtrans_rules.h"
#include "textstore/encoder.h"

namespace qv::addtrans {
namespace {

// Removes the files of `abbreviation` in `dir` that `before` does not name.
void RemoveNewFiles(const std::string& dir, const std::string& abbreviation,
                    const std::vector<std::string>& before) {
  const std::set<std::string> kept(before.begin(), before.end());
  for (const std::string& name : FilesOfAbbreviation(dir, abbreviation)) {
    if (kept.count(name) != 0) continue;
    // A file that cannot be removed is passed over, so the remaining ones still go.
    std::error_code ec;
    std::filesystem::remove(std::filesystem::path(dir) / name, ec);
  }
}

}  // namespace

std::vector<std::string> FilesOfAbbreviation(const std::string& dir,
                                             const std::string& abbreviation) {
  std::set<std::string> wanted;
  for (const std::string& name : TranslationFileNames(abbreviation)) {
    for (const char* suffix : {"", build::kNewSuffix, build::kOldSuffix}) {
      wanted.insert(Upper(name + suffix));
    }
  }
  std::vector<std::string> found;
  std::error_code ec;
  // The error_code forms keep a missing directory from throwing; an error on the way ends the loop
  // with the names found so far.
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (wanted.count(Upper(name)) != 0) found.push_back(name);
  }
  // The directory gives no fixed order; ClashOf quotes the first name.
  std::sort(found.begin(), found.end());
  return found;
}

TranslationJob::~TranslationJob() {
  if (monitor_) monitor_->Cancel();
  // A thread that has ended but was not taken back by Finish is still joinable, and destroying it
  // unjoined would end the program.
  if (thread_.joinable()) thread_.join();
}

void TranslationJob::Start(Step step) {
  step_ = step;
  cancel_requested_ = false;
  cancelled_ = false;
  status_ = Status::Ok();
  // Relaxed is enough: the thread that sets it again is created later.
  finished_.store(false, std::memory_order_relaxed);
  // A fresh monitor, so that an earlier step's cancel does not stop this one.
  monitor_ = std::make_unique<build::BuildMonitor>();
}

bool TranslationJob::StartReading(const build::SourceChoice& choice) {
  if (busy()) return false;
  Start(Step::kReading);
  has_source_ = false;
  source_ = build::SourceBible();
  thread_ = std::thread(&TranslationJob::Read, this, choice);
  return true;
}

bool TranslationJob::StartBuilding(build::BuildRequest request) {
  if (busy() || !has_source_) return false;
  Start(Step::kBuilding);
  summary_ = build::BuildSummary();
  notices_.notices.clear();
  request.source = description_;
  // The thread writes into this member; the destructor's join keeps it alive long enough.
  request.notices = &notices_;
  thread_ = std::thread(&TranslationJob::Build, this, std::move(request));
  return true;
}

void TranslationJob::Read(build::SourceChoice choice) {
  build::SourceBible source;
  status_ = build::ReadSource(choice, &source, monitor_.get());
  // ReadSource may succeed although a cancel came late; its source is then dropped.
  if (status_.ok() && monitor_->cancelled()) status_ = build::CancelledStatus();
  if (status_.ok()) {
    alphabet_ = build::CountAlphabetLosses(source);
    description_ = build::DescribeSource(choice);
    source_ = std::move(source);
    has_source_ = true;
  }
  cancelled_ = monitor_->cancelled();
  // Release pairs with the acquire in Finish, which makes the fields written above visible to the
  // window thread.
  finished_.store(true, std::memory_order_release);
}

void TranslationJob::Build(build::BuildRequest request) {
  const std::string& abbreviation = request.options.abbreviation;
  // Must be listed before RunBuild, or the build's own files would count as old and be kept.
  const std::vector<std::string> before = FilesOfAbbreviation(request.directory, abbreviation);
  build::BuildResult result;
  // A copy: after a failure or a cancel the same source can be built again.
  status_ = build::RunBuild(source_, request, monitor_.get(), &result);
  // A cancel that came after the writing began did not stop the build; it
  // is honoured all the same, by taking the new files away.
  cancelled_ = monitor_->cancelled();
  if (cancelled_ || !status_.ok()) {
    RemoveNewFiles(request.directory, abbreviation, before);
    if (cancelled_) status_ = build::CancelledStatus();
  } else {
    summary_ = build::SummarizeBuild(result);
  }
  finished_.store(true, std::memory_order_release);
}

build::BuildProgress TranslationJob::progress() const {
  return monitor_ ? monitor_->progress() : build::BuildProgress{};
}

void TranslationJob::Cancel() {
  if (!busy()) return;
  cancel_requested_ = true;
  monitor_->Cancel();
}

Step TranslationJob::Finish() {
  if (!busy() || !finished_.load(std::memory_order_acquire)) return Step::kNone;
  thread_.join();
  const Step ended = step_;
  step_ = Step::kNone;
  return ended;
}

}  // namespace qv::addtrans

// The work of the "Add Translation" dialog on a thread of its own: reading
// a source (so that the dialog can say what it loses before anything is
// built), then building it into a directory. The window thread starts a
// step, polls its progress from a timer, may cancel it, and takes the
// result once the thread has finished; it never waits for the thread
// except when the job is destroyed.
//
// The thread calls only the builder, which reads and writes through the
// platform's file and memory services (their tables are locked) and hands
// the read-back's notices to the job rather than showing them. A build that
// fails or is cancelled, even after its files were written, leaves nothing
// of the new translation in the directory: the dialog builds only under an
// abbreviation whose files are not there (ClashOf), and the job removes
// every file of it that was not there before.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "builder/alphabet.h"
#include "builder/build_control.h"
#include "builder/build_job.h"
#include "builder/source.h"
#include "textstore/notice.h"
#include "textstore/status.h"

namespace qv::addtrans {

enum class Step { kNone, kReading, kBuilding };

class TranslationJob {
 public:
  TranslationJob() = default;
  // Cancels a running step and waits for its thread.
  ~TranslationJob();
  TranslationJob(const TranslationJob&) = delete;
  TranslationJob& operator=(const TranslationJob&) = delete;

  // Starts reading `choice`; forgets what an earlier read gave. False when
  // a step is still running.
  bool StartReading(const build::SourceChoice& choice);
  // Starts building the source read last with `request` (its source is
  // filled in here). False when a step is running or nothing was read.
  bool StartBuilding(build::BuildRequest request);

  // Whether a step was started whose thread has not yet been taken back.
  bool busy() const { return step_ != Step::kNone; }
  Step step() const { return step_; }
  // The latest progress of the running step.
  build::BuildProgress progress() const;
  // Asks the running step to stop; a build then leaves nothing behind.
  void Cancel();
  bool cancel_requested() const { return cancel_requested_; }

  // On the window thread: once the running step's thread has finished,
  // takes it back and returns the step that ended; kNone while it runs or
  // when none was started.
  Step Finish();

  // What the last finished step gave.
  const Status& status() const { return status_; }
  bool cancelled() const { return cancelled_; }
  bool has_source() const { return has_source_; }
  const build::SourceBible& source() const { return source_; }
  const build::AlphabetTally& alphabet() const { return alphabet_; }
  const std::string& description() const { return description_; }
  const build::BuildSummary& summary() const { return summary_; }
  // The read-back's notices of the last build (to show on the window thread).
  const std::vector<Notice>& notices() const { return notices_.notices; }

 private:
  void Start(Step step);
  void Read(build::SourceChoice choice);
  void Build(build::BuildRequest request);

  Step step_ = Step::kNone;
  std::thread thread_;
  std::atomic<bool> finished_{false};
  std::unique_ptr<build::BuildMonitor> monitor_;
  bool cancel_requested_ = false;

  // Written by the thread, read on the window thread after Finish.
  Status status_ = Status::Ok();
  bool cancelled_ = false;
  bool has_source_ = false;
  build::SourceBible source_;
  build::AlphabetTally alphabet_;
  std::string description_;
  build::BuildSummary summary_;
  NoticeList notices_;
};

// The files a build under `abbreviation` writes into `dir`, with the names
// the writer uses on the way (".qvnew", ".qvold"), that are there now:
// their names as the directory has them, matched without regard to case
// (the platform opens files so). Empty when the directory cannot be read.
std::vector<std::string> FilesOfAbbreviation(const std::string& dir,
                                             const std::string& abbreviation);

}  // namespace qv::addtrans

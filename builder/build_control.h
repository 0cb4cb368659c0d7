// Progress and cancellation of a build that runs on a thread of its own (a
// dialog's, say): the job reports each book it has finished in each stage
// and polls for a cancel between books. Without a control a job runs to its
// end and reports nothing.
#pragma once

#include <atomic>
#include <cstddef>

#include "textstore/status.h"

namespace qv::build {

enum class BuildStage {
  kReading,    // the source, book by book
  kCompiling,  // tokenizing and encoding
  kWriting,    // the five files; not cancellable once started
  kChecking,   // reading the written files back, book by book
};

struct BuildProgress {
  BuildStage stage = BuildStage::kReading;
  size_t done = 0;   // books finished in this stage
  size_t total = 0;  // books of the stage; 0 while not yet known
};

class BuildControl {
 public:
  virtual ~BuildControl() = default;
  // Called on the job's thread, or while compiling on a worker thread of
  // it, one call at a time; keep it short.
  virtual void OnProgress(const BuildProgress& progress) { (void)progress; }
  // Polled on the job's thread between books. Once true, the job stops at
  // the next book, before anything is written, and leaves no file behind.
  virtual bool cancelled() const { return false; }
};

// A control that other threads read and cancel: the latest progress is kept
// in atomics, and Cancel() may be called from any thread.
class BuildMonitor : public BuildControl {
 public:
  void OnProgress(const BuildProgress& progress) override;
  bool cancelled() const override { return cancelled_.load(std::memory_order_relaxed); }
  void Cancel() { cancelled_.store(true, std::memory_order_relaxed); }
  // The latest progress reported (a consistent stage, done and total).
  BuildProgress progress() const;

 private:
  // stage, done and total packed into one word so that a reader never sees
  // a mixture of two reports.
  std::atomic<unsigned long long> packed_{0};
  std::atomic<bool> cancelled_{false};
};

// Reports `progress` when there is a control.
void Report(BuildControl* control, BuildStage stage, size_t done, size_t total);
// Whether the control asks the job to stop.
bool Cancelled(const BuildControl* control);
// The status a stopped job returns: "the build was cancelled".
Status CancelledStatus();

}  // namespace qv::build

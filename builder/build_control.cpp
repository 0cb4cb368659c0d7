/*
 * Squeezes a report's stage, done and total into one atomic word and takes it apart again, so one
 * store pairs with one load. The free functions put the null test in one place, so a job can
 * report and poll without checking its control.
 */
#include "builder/build_control.h"

#include <algorithm>

namespace qv::build {
namespace {

// 4 bits of stage, 30 bits each of done and total (a Bible has at most a
// few hundred books).
constexpr unsigned kCountBits = 30;
constexpr unsigned long long kCountMask = (1ULL << kCountBits) - 1;

}  // namespace

void BuildMonitor::OnProgress(const BuildProgress& p) {
  // Clamping keeps a count out of its neighbour's bits: a done of 2^30, shifted by 30, would set
  // bit 60 and turn stage 0 into stage 1.
  const unsigned long long done = std::min<unsigned long long>(p.done, kCountMask);
  const unsigned long long total = std::min<unsigned long long>(p.total, kCountMask);
  packed_.store(
      (static_cast<unsigned long long>(p.stage) << (2 * kCountBits)) | (done << kCountBits) | total,
      std::memory_order_relaxed);
}

BuildProgress BuildMonitor::progress() const {
  const unsigned long long v = packed_.load(std::memory_order_relaxed);
  BuildProgress p;
  p.stage = static_cast<BuildStage>(v >> (2 * kCountBits));
  p.done = static_cast<size_t>((v >> kCountBits) & kCountMask);
  p.total = static_cast<size_t>(v & kCountMask);
  return p;
}

void Report(BuildControl* control, BuildStage stage, size_t done, size_t total) {
  if (control != nullptr) control->OnProgress(BuildProgress{stage, done, total});
}

bool Cancelled(const BuildControl* control) {
  return control != nullptr && control->cancelled();
}

Status CancelledStatus() {
  return Status::Error(StatusCode::kBadValue, "the build was cancelled");
}

}  // namespace qv::build

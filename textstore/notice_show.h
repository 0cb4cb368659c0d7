// Showing the core's notices the way the reader always has: the tone, the
// warning alarm, the line in ERROR.LOG, the message box (one OK button,
// movable), through the platform's user services.
#pragma once

#include <string>
#include <utility>

#include "textstore/notice.h"

namespace qv {

// The log line goes to ERROR.LOG in log_dir ("": the current directory).
void ShowNotice(const Notice& notice, const std::string& log_dir = {});

// Shows each notice as it arrives.
class ShownNotices final : public NoticeSink {
 public:
  explicit ShownNotices(std::string log_dir = {}) : log_dir_(std::move(log_dir)) {}
  void Tell(Notice notice) override { ShowNotice(notice, log_dir_); }

 private:
  std::string log_dir_;
};

// The reader's: shown at once, logged in the current directory.
NoticeSink& ReaderNotices();

}  // namespace qv

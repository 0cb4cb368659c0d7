// What the text store and the search engine have to tell the user: a tone,
// the warning alarm, a line for the error log, a message box. The core
// operations do none of it themselves; they hand each notice, in the order
// it arises, to a sink their caller gives them. The reader's fn* operations
// show them at once (textstore/notice_show.h), as do the command-line tools;
// a caller that must stay quiet (a build in the background) keeps them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/pm_types.h"

namespace qv {

struct Notice {
  ULONG beep_hz = 0;  // a tone of beep_hz for beep_ms; 0: none
  ULONG beep_ms = 0;
  bool alarm = false;       // the system warning alarm
  bool log = false;         // text goes to the error log
  const char* module = "";  // the reporting module and line of the log line
  int line = 0;
  const char* caption = nullptr;  // a message box with one OK button; nullptr: none
  ULONG icon = 0;                 // the box's icon (MB_WARNING, MB_INFORMATION)
  std::string text;
};

// A line for the error log and nothing else.
inline Notice LogNotice(const char* module, int line, std::string text) {
  Notice n;
  n.log = true;
  n.module = module;
  n.line = line;
  n.text = std::move(text);
  return n;
}

class NoticeSink {
 public:
  virtual void Tell(Notice notice) = 0;

 protected:
  ~NoticeSink() = default;
};

// Keeps the notices, in order.
class NoticeList final : public NoticeSink {
 public:
  void Tell(Notice notice) override { notices.push_back(std::move(notice)); }
  std::vector<Notice> notices;
};

}  // namespace qv

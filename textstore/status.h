// The text store's internal result type. Interfaces named after the reader's
// operations still return their documented 16-bit statuses; this type is
// what the code beneath them passes around.
#pragma once

#include <string>
#include <utility>

namespace qv {

enum class StatusCode {
  kOk,
  kEndOfData,   // nothing more to read: not a failure
  kTruncated,   // fewer bytes than the record needs
  kBadValue,    // a field holds a value the format does not allow
  kOutOfOrder,  // a table or offset list goes backwards
  kOutOfRange,  // a value points outside its file or table
  kIoError,
  kNoMemory,
  kNotFound,
  kTooLarge,  // more than the format can hold
};

class [[nodiscard]] Status {
 public:
  Status() = default;
  static Status Ok() { return Status(); }
  static Status Error(StatusCode code, std::string message) {
    return Status(code, std::move(message));
  }
  static Status EndOfData() { return Status(StatusCode::kEndOfData, "end of data"); }

  bool ok() const { return code_ == StatusCode::kOk; }
  bool end_of_data() const { return code_ == StatusCode::kEndOfData; }
  StatusCode code() const { return code_; }
  const std::string& message() const { return message_; }

 private:
  Status(StatusCode code, std::string message) : code_(code), message_(std::move(message)) {}
  StatusCode code_ = StatusCode::kOk;
  std::string message_;
};

}  // namespace qv

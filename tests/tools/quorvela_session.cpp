// quorvela-session: writes a state file that the reader restores at start,
// for the smoke test and the screenshot script.
//
//   quorvela-session [--out FILE] [--main X Y CX CY] [--font FONT]
//                    --window PREFIX REFERENCE X Y CX CY  (up to three times)
//
// Run in the data directory: each REFERENCE ("John 3:16") is turned into its
// absolute verse number by the translation PREFIX.CNF there, as the reader
// numbers verses. Rectangles are the old coordinates (origin bottom left):
// the main frame on the screen, each translation frame in the main client.
// FILE defaults to the reader's "QUORVELA.PRF" in the current directory.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "builder/session.h"
#include "platform/core/pm_services.h"
#include "shell/saveapp.h"
#include "textstore/codec.h"
#include "textstore/textstore.h"

namespace {

constexpr const char* kUsage =
    "usage: quorvela-session [--out FILE] [--main X Y CX CY] [--font FONT]\n"
    "                        --window PREFIX REFERENCE X Y CX CY ...\n";

constexpr size_t kMaxWindows = 3;
constexpr const char* kDefaultFont = "10.Helv";

struct Window {
  std::string prefix;
  std::string reference;
  RECTL rcl{};
};

struct Request {
  std::string out = kStateFileName;
  RECTL main{};
  std::string font = kDefaultFont;
  std::vector<Window> windows;
};

bool Fail(std::string* error, std::string why) {
  *error = std::move(why);
  return false;
}

bool ParseLong(const std::string& text, LONG* value) {
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || v < -100000 || v > 100000) return false;
  *value = static_cast<LONG>(v);
  return true;
}

// Four numbers X Y CX CY from args[i..i+3] into a rectangle.
bool ParseRect(const std::vector<std::string>& args, size_t i, RECTL* rcl) {
  LONG x, y, cx, cy;
  if (i + 4 > args.size() || !ParseLong(args[i], &x) || !ParseLong(args[i + 1], &y) ||
      !ParseLong(args[i + 2], &cx) || !ParseLong(args[i + 3], &cy) || cx <= 0 || cy <= 0) {
    return false;
  }
  *rcl = RECTL{x, y, x + cx, y + cy};
  return true;
}

bool ParseArgs(const std::vector<std::string>& args, Request* req, std::string* error) {
  for (size_t i = 0; i < args.size();) {
    const std::string& opt = args[i];
    if (opt == "--out" && i + 1 < args.size()) {
      req->out = args[i + 1];
      i += 2;
    } else if (opt == "--font" && i + 1 < args.size()) {
      req->font = args[i + 1];
      i += 2;
    } else if (opt == "--main") {
      if (!ParseRect(args, i + 1, &req->main)) return Fail(error, "--main needs X Y CX CY");
      i += 5;
    } else if (opt == "--window") {
      Window w;
      if (i + 7 > args.size() || !ParseRect(args, i + 3, &w.rcl)) {
        return Fail(error, "--window needs PREFIX REFERENCE X Y CX CY");
      }
      w.prefix = args[i + 1];
      w.reference = args[i + 2];
      req->windows.push_back(w);
      i += 7;
    } else {
      return Fail(error, "unknown argument " + opt);
    }
  }
  if (req->windows.empty() || req->windows.size() > kMaxWindows) {
    return Fail(error, "give one to three windows");
  }
  if (req->font.size() >= sizeof(SAVEAPP::szTrFontname)) return Fail(error, "font too long");
  for (const Window& w : req->windows) {
    if (w.prefix.empty() || w.prefix.size() > 3) return Fail(error, "a prefix has 1 to 3 letters");
  }
  return true;
}

// The absolute verse number of a reference in the translation PREFIX.CNF of
// the current directory; 0 when it names no verse there.
USHORT VerseOf(const Window& w, std::string* error) {
  std::unique_ptr<qv::build::ReaderSession> session;
  if (qv::Status s = qv::build::ReaderSession::Open(".", w.prefix, &session); !s.ok()) {
    *error = w.prefix + ": " + s.message();
    return 0;
  }
  const USHORT verse = session->VerseOf(w.reference);
  if (verse == 0) *error = "\"" + w.reference + "\" names no verse of " + w.prefix;
  return verse;
}

void CopyText(const std::string& text, CHAR* field, size_t size) {
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

}  // namespace

int main(int argc, char** argv) {
  pm::SetUserServices(&pm::StderrServices());
  const std::vector<std::string> args(argv + 1, argv + argc);
  Request req;
  std::string error;
  if (!ParseArgs(args, &req, &error)) {
    std::cerr << "quorvela-session: " << error << "\n" << kUsage;
    return 2;
  }
  SAVEAPP state{};
  state.rclMain = req.main;
  CopyText(req.font, state.szTrFontname, sizeof state.szTrFontname);
  for (size_t n = 0; n < req.windows.size(); ++n) {
    const Window& w = req.windows[n];
    const USHORT verse = VerseOf(w, &error);
    if (verse == 0) {
      std::cerr << "quorvela-session: " << error << "\n";
      return 1;
    }
    state.rclTrWindows[n] = w.rcl;
    state.usTrCurrVerse[n] = verse;
    CopyText(w.prefix, state.szTrPrefix[n], sizeof state.szTrPrefix[n]);
    std::cout << w.prefix << " " << w.reference << ": verse " << verse << "\n";
  }
  std::vector<std::uint8_t> bytes;
  qv::EncodeSaveApp(state, &bytes);
  std::ofstream file(req.out, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  if (!file.flush()) {
    std::cerr << "quorvela-session: cannot write " << req.out << "\n";
    return 1;
  }
  return 0;
}

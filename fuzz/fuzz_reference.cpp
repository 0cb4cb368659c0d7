// Typed references on the tiny translation: ConvertRefToVerse with the input
// as text (and once more behind one of the abbreviation table's entries), and
// the Search Concordance dialog's From and To fields through ValidateRefField
// on a headless entry field. Checks what every caller relies on: verse
// numbers inside the translation, in the book a short name agrees with or
// else the one the abbreviation table names, a rewritten field that reads
// back as the same verse, and a refused field left as typed.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/core/pm.h"
#include "platform/core/pm_testing.h"
#include "textstore/book_abbrev.h"
#include "textstore/state.h"
#include "textstore/testing/fixture.h"
#include "textstore/textstore.h"

namespace {

constexpr LONG kFieldChars = 512;

struct Setup {
  HWND client = NULLHANDLE;
  HWND field = NULLHANDLE;
  pm::RecordingServices* services = nullptr;  // lives for the whole run
};

Setup& Fixture() {
  static Setup setup;
  return setup;
}

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "fuzz_reference: %s\n", what.c_str());
  std::abort();
}

std::string FieldText(HWND field) {
  char buffer[kFieldChars];
  WinQueryWindowText(field, sizeof buffer, buffer);
  return buffer;
}

// The field holds `text`; validates it as From or To and checks the outcome.
void CheckField(const std::string& text, USHORT id) {
  Setup& s = Fixture();
  const USHORT last = static_cast<USHORT>(qv::Slots().Tr[0].sNumVersesInBible - 1);
  WinSetWindowText(s.field, text.c_str());
  const std::string typed = FieldText(s.field);
  const SHORT rc = ValidateRefField(s.client, s.field, id);
  const USHORT limit = id == kFromFieldId ? qv::Slots().Sr.usFromVerse : qv::Slots().Sr.usToVerse;
  if (rc == -1) {
    if (limit != 0) Fail("refused reference left a limit of " + std::to_string(limit));
    if (FieldText(s.field) != typed) Fail("refused reference rewrote the field");
    return;
  }
  if (rc != 0) Fail("ValidateRefField returned " + std::to_string(rc));
  if (typed.empty()) {
    if (limit != 0) Fail("empty field left a limit");
    return;
  }
  // The To limit of a book typed alone in the last book runs one past the end.
  const USHORT highest = id == kFromFieldId ? last : static_cast<USHORT>(last + 2);
  if (limit < 1 || limit > highest) Fail("limit " + std::to_string(limit) + " out of range");
  const std::string rewritten = FieldText(s.field);
  if (rewritten.empty() || rewritten.back() != ' ') Fail("rewritten field \"" + rewritten + "\"");
  if (id == kFromFieldId) {
    const USHORT again = ConvertRefToVerse(s.client, rewritten.c_str());
    if (again != limit) {
      Fail("\"" + rewritten + "\" reads back as " + std::to_string(again) + ", not " +
           std::to_string(limit));
    }
  }
}

// A verse lands in the book a short name agrees with; when none does, in the
// book the abbreviation table names; with neither there is no verse. (A found
// book may still give none when it lacks the chapter.)
void CheckBook(const std::string& text, USHORT verse) {
  const qv::ReferenceParts parts = qv::SplitReference(text);
  int book = qv::MatchBook(qv::Slots().Tr[0], parts.book);
  if (book == 0) book = qv::MatchAbbreviation(qv::Slots().Tr[0], parts.book);
  if (book == 0) {
    if (verse != 0) Fail("\"" + text + "\" names no book but gave verse " + std::to_string(verse));
    return;
  }
  if (verse == 0) return;
  CHAPTER_TABLE at{};
  if (fnCnvtVerseToBook(Fixture().client, verse, &at) != 0) Fail("verse not placed");
  if (at.bBook != book) {
    Fail("\"" + text + "\" landed in book " + std::to_string(at.bBook) + ", not " +
         std::to_string(book));
  }
}

// One of the table's abbreviations, chosen by the input's first byte (each
// of them while the table has at most 256).
std::string_view ChosenAbbreviation(std::uint8_t choice) {
  size_t count = 0;
  for (const qv::AbbreviatedBook& book : qv::BookAbbreviationTable()) {
    count += book.abbreviations.size();
  }
  size_t n = choice % count;
  for (const qv::AbbreviatedBook& book : qv::BookAbbreviationTable()) {
    if (n < book.abbreviations.size()) return book.abbreviations[n];
    n -= book.abbreviations.size();
  }
  return {};
}

void CheckReference(const std::string& text) {
  const USHORT last = static_cast<USHORT>(qv::Slots().Tr[0].sNumVersesInBible - 1);
  const USHORT verse = ConvertRefToVerse(Fixture().client, text.c_str());
  if (verse > last) Fail("verse " + std::to_string(verse) + " past the last");
  CheckBook(text, verse);
  CheckField(text, kFromFieldId);
  CheckField(text, kToFieldId);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qv::testing::KeepSlotStateForRun();
  Setup& s = Fixture();
  // The slot needs only its record: reference parsing reads no data file.
  {
    qv::testing::TempDir dir;
    qv::testing::WriteTranslation(qv::testing::TinyTranslation(), dir.path());
    s.client = qv::testing::OpenTestSlot(0, "TNY");
  }
  if (s.client == NULLHANDLE) Fail("the tiny translation did not open");
  s.field = WinCreateWindow(HWND_DESKTOP, WC_ENTRYFIELD, "", 0, 0, 0, 100, 20, NULLHANDLE, HWND_TOP,
                            kFromFieldId, nullptr, nullptr);
  if (s.field == NULLHANDLE) Fail("no entry field");
  s.services = new pm::RecordingServices();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  Setup& s = Fixture();
  s.services->Clear();
  // Text stops at the first zero byte, as it would in a field.
  const std::string text(reinterpret_cast<const char*>(data),
                         strnlen(reinterpret_cast<const char*>(data), size));
  CheckReference(text);
  if (!text.empty()) {
    CheckReference(std::string(ChosenAbbreviation(data[0])) + " " + text.substr(1));
  }
  if (!s.services->beeps.empty()) Fail("beeped with a live slot");
  return 0;
}

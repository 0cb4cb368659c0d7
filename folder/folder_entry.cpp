// A folder entry read in the open translations: which slot numbers its
// verses, its list line, and the preview text of a verse.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "folder/folder_internal.h"
#include "search/carry.h"
#include "shell/shell.h"
#include "textstore/encoder.h"
#include "textstore/state.h"
#include "textstore/textstore.h"

namespace qv::folder {
namespace {

constexpr size_t kRefChars = 12;

bool LiveSlot(SHORT k) {
  return k >= 0 && k < kNumSlots && qv::Slots().Wn[k].hwndFrame != NULLHANDLE &&
         WinIsWindow(0, qv::Slots().Wn[k].hwndFrame) != 0;
}

bool SameAbbreviation(const TRANSLATION& tr, const FOLDER& entry) {
  return std::strncmp(tr.szAbbreviation, entry.szTransAbbrev, sizeof entry.szTransAbbrev) == 0;
}

// The slot of an open window on the entry's translation, the active one first.
SHORT SourceSlot(const FOLDER& entry) {
  if (LiveSlot(qv::Slots().sActiveTransOffset) &&
      SameAbbreviation(qv::Slots().Tr[qv::Slots().sActiveTransOffset], entry)) {
    return qv::Slots().sActiveTransOffset;
  }
  for (SHORT k = 0; k < kNumSlots; ++k) {
    if (LiveSlot(k) && SameAbbreviation(qv::Slots().Tr[k], entry)) return k;
  }
  return -1;
}

// The record an entry's translation is found by: <prefix>.CNF.
std::string ConfigurationPrefix(const FOLDER& entry) {
  return qv::TranslationPrefix(std::string_view(
      entry.szTransAbbrev, strnlen(entry.szTransAbbrev, sizeof entry.szTransAbbrev)));
}

// The translation record of an entry whose translation no window shows, read
// from its configuration file; the last one read is kept, as a list asks for
// the same translation line after line. Null when there is none under that
// abbreviation.
const TRANSLATION* ClosedSource(const FOLDER& entry) {
  std::unique_ptr<TRANSLATION>& kept = qv::Folder().closed_source;
  if (kept != nullptr && SameAbbreviation(*kept, entry)) return kept.get();
  auto tr = std::make_unique<TRANSLATION>();
  TRANSWIN names{};
  // The record is named by the abbreviation's prefix, as the builder and the
  // saved state name it; an entry read from a file may hold anything.
  const std::string prefix = ConfigurationPrefix(entry);
  if (!qv::IsPlainPrefix(prefix) ||
      qv::InitializeTr(tr.get(), &names, prefix.c_str(), nullptr) != 0 ||
      !SameAbbreviation(*tr, entry)) {
    return nullptr;
  }
  kept = std::move(tr);
  return kept.get();
}

// The reference "%s %2d:%d " of verse v in slot k; empty when k lacks it.
std::string Reference(SHORT k, USHORT v) {
  if (k < 0 || v == 0) return {};
  // Converting a verse notes its chapter as the window's current one; the
  // window's own value is kept.
  const USHORT kept_chapter = qv::Slots().Wn[k].usCurrVerseChapter;
  CHAPTER_TABLE at{};
  const bool found = fnCnvtVerseToBook(qv::Slots().Wn[k].hwndClient, v, &at) == 0 &&
                     at.bBook >= 1 && at.bBook <= kMaxBooks;
  qv::Slots().Wn[k].usCurrVerseChapter = kept_chapter;
  if (!found) return {};
  const BOOK_TABLE& book = qv::Slots().Tr[k].Bk[at.bBook - 1];
  CHAR text[48];
  std::snprintf(text, sizeof text, "%.*s %2d:%d ",
                static_cast<int>(strnlen(book.szShortName, sizeof book.szShortName)),
                book.szShortName, at.bChapter, at.usFirstVerse);
  return text;
}

std::string Fit(std::string text) {
  text.resize(kRefChars, ' ');
  return text;
}

}  // namespace

FOLDER* Entries() {
  return static_cast<FOLDER*>(qv::Shell().pFolder);
}

const TRANSLATION* NumberingOf(const FOLDER& entry) {
  const SHORT source = SourceSlot(entry);
  if (source >= 0) return &qv::Slots().Tr[source];
  if (const TRANSLATION* closed = ClosedSource(entry)) return closed;
  return LiveSlot(qv::Slots().sActiveTransOffset) ? &qv::Slots().Tr[qv::Slots().sActiveTransOffset]
                                                  : nullptr;
}

// An entry added by an earlier version from a range marked backwards holds
// its last verse first; it names the same verses in reading order.
EntryPlace PlaceEntry(const FOLDER& entry) {
  EntryPlace place;
  const qv::MarkedSpan span = qv::VersesBetween(entry.usFirstVerse, entry.usLastVerse);
  const SHORT source = SourceSlot(entry);
  if (source >= 0) {
    place.slot = source;
    place.first = span.first;
    place.last = span.last;
    return place;
  }
  if (!LiveSlot(qv::Slots().sActiveTransOffset)) return place;
  place.slot = qv::Slots().sActiveTransOffset;
  const TRANSLATION* from = ClosedSource(entry);
  if (from == nullptr) {  // no record to read the reference from
    place.installed = false;
    return place;
  }
  place.first = qv::CarryVerse(*from, span.first, qv::Slots().Tr[place.slot]);
  place.last = qv::CarryVerse(*from, span.last, qv::Slots().Tr[place.slot]);
  return place;
}

std::string WhyNotInstalled(const FOLDER& entry) {
  const std::string prefix = ConfigurationPrefix(entry);
  if (!qv::IsPlainPrefix(prefix)) return "its abbreviation names no configuration file";
  const std::string cnf = prefix + ".CNF";
  HFILE hf = 0;
  ULONG action = 0;
  const APIRET rc = DosOpen(cnf.c_str(), &hf, &action, 0, FILE_NORMAL,
                            OPEN_ACTION_OPEN_IF_EXISTS | OPEN_ACTION_FAIL_IF_NEW,
                            OPEN_ACCESS_READONLY | OPEN_SHARE_DENYNONE, nullptr);
  if (hf != 0) (void)DosClose(hf);
  if (rc == NO_ERROR) return cnf + " describes another translation";
  return cnf + ": " + pm::FileErrorText(cnf.c_str(), rc);
}

std::string FolderLine(const FOLDER& entry) {
  const EntryPlace place = PlaceEntry(entry);
  std::string line = Fit(Reference(place.slot, place.first));
  line += " - ";
  line += Fit(Reference(place.slot, place.last));
  line += ' ';
  line.append(entry.szTransAbbrev, strnlen(entry.szTransAbbrev, sizeof entry.szTransAbbrev));
  return line;
}

std::string PreviewText(SHORT slot, USHORT verse) {
  if (slot < 0 || slot >= kNumSlots || verse == 0) return {};
  std::string whole;
  if (fnGetWholeVerseText(qv::Slots().Wn[slot].hwndClient, verse, &whole) != 0) return {};
  std::string lines_dropped;
  lines_dropped.reserve(whole.size());
  for (const char c : whole) {
    if (c != '\r' && c != '\n') lines_dropped += c;
  }
  std::string out;
  out.reserve(lines_dropped.size());
  for (size_t i = 0; i < lines_dropped.size(); ++i) {
    // Of a run of spaces the last is kept.
    if (lines_dropped[i] == ' ' && i + 1 < lines_dropped.size() && lines_dropped[i + 1] == ' ') {
      continue;
    }
    out += lines_dropped[i];
  }
  return out;
}

}  // namespace qv::folder

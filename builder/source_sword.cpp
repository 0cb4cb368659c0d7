// SWORD module reader. It reads each verse's raw entry and cleans the
// markup itself (CleanOsisMarkup) instead of using libsword's plain
// rendering, which glues words that a removed note separated and leaves
// stray USFM codes in the text.
#include <swkey.h>
#include <swmgr.h>
#include <swmodule.h>
#include <versekey.h>
#include <versificationmgr.h>

#include <memory>
#include <string>

#include "builder/books.h"
#include "builder/source.h"
#include "builder/sword_library.h"

namespace qv::build {
namespace {

Status ModuleError(StatusCode code, std::string_view module_name, std::string_view what) {
  std::string message = "SWORD module \"";
  message.append(module_name);
  message.append("\": ");
  message.append(what);
  return Status::Error(code, std::move(message));
}

// A missing entry and an empty one both come back as ""; code that must tell them apart asks
// getConfigEntry itself.
std::string ConfigEntry(const sword::SWModule& module, const char* entry) {
  const char* value = module.getConfigEntry(entry);
  return value != nullptr ? value : "";
}

// Latin-1 bytes → UTF-8; modules without an Encoding entry are Latin-1.
std::string Latin1ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      out.push_back(c);
    } else {
      // A Latin-1 byte equals its code point, so two bytes are enough: E9 becomes C3 A9.
      out.push_back(static_cast<char>(0xC0 | (b >> 6)));
      out.push_back(static_cast<char>(0x80 | (b & 0x3F)));
    }
  }
  return out;
}

// Refuses modules whose entries this reader cannot turn into verse text.
Status CheckReadable(const sword::SWModule& module, std::string_view name) {
  // A CipherKey entry that is present but empty marks a locked module, while no entry at all means
  // there is nothing to unlock, hence the null test before the empty one.
  if (module.getConfigEntry("CipherKey") != nullptr && ConfigEntry(module, "CipherKey").empty()) {
    return ModuleError(StatusCode::kBadValue, name, "is locked (no CipherKey configured)");
  }
  const char markup = module.getMarkup();
  // An unknown markup is let through and goes to CleanOsisMarkup just as OSIS and plain text do.
  if (markup != sword::FMT_OSIS && markup != sword::FMT_PLAIN && markup != sword::FMT_UNKNOWN) {
    return ModuleError(StatusCode::kBadValue, name,
                       "uses a markup other than OSIS or plain text (SourceType " +
                           ConfigEntry(module, "SourceType") + ")");
  }
  const char encoding = module.getEncoding();
  if (encoding != sword::ENC_UTF8 && encoding != sword::ENC_LATIN1 &&
      encoding != sword::ENC_UNKNOWN) {
    return ModuleError(StatusCode::kBadValue, name,
                       "uses an encoding other than UTF-8 or Latin-1 (Encoding " +
                           ConfigEntry(module, "Encoding") + ")");
  }
  return Status::Ok();
}

}  // namespace

// Walks the module verse by verse into a local SourceBible and moves it to *out at the very end,
// so an error or a cancelled run leaves *out as it was.
Status ReadSwordModule(std::string_view module_name, SourceBible* out,
                       const std::string& library_path, BuildControl* control) {
  const std::string name(module_name);
  // Must stay alive for the whole read: destroying a library would take the module and its key
  // along.
  const std::vector<std::unique_ptr<sword::SWMgr>> libraries = OpenSwordLibraries(library_path);
  // Owned by its library.
  sword::SWModule* module = nullptr;
  for (const auto& library : libraries) {
    // The first library that has the module wins.
    if (module == nullptr) module = library->getModule(name.c_str());
  }
  if (module == nullptr) {
    return ModuleError(
        StatusCode::kNotFound, name,
        library_path.empty() ? "is not installed" : "is not installed in " + library_path);
  }
  // The module's own key, owned by the module; positioning the module moves it.
  auto* key = SWDYNAMIC_CAST(sword::VerseKey, module->getKey());
  if (key == nullptr) {
    return ModuleError(StatusCode::kBadValue, name, "is not a Bible text (no verse key)");
  }
  if (Status s = CheckReadable(*module, name); !s.ok()) return s;
  // CheckReadable has left UTF-8, Latin-1 and unknown, and unknown is read as Latin-1.
  const bool latin1 = module->getEncoding() != sword::ENC_UTF8;

  SourceBible bible;
  bible.name = ConfigEntry(*module, "Description");
  if (bible.name.empty()) bible.name = name;
  bible.abbrev = ConfigEntry(*module, "Abbreviation");
  if (bible.abbrev.empty()) bible.abbrev = name;

  // Book and chapter introductions (chapter 0, verse 0) are not verses.
  key->setIntros(false);
  // The previous position, to recognise a verse linked to it: libsword then
  // returns the same entry again, which belongs to the first verse only.
  const std::unique_ptr<sword::SWKey> previous(module->createKey());
  // Until the first pass has copied a position, `previous` holds nothing to compare with.
  bool have_previous = false;
  // These follow verses that have text, and the *_seen pair below follows every position. Starting
  // at -1 makes the first verse with text look like a new book, which sets book_id.
  int current_testament = -1;
  int current_book = -1;
  std::string book_id;
  const sword::VersificationMgr::System* system =
      sword::VersificationMgr::getSystemVersificationMgr()->getVersificationSystem(
          key->getVersificationSystem());
  const size_t books_total = system != nullptr ? static_cast<size_t>(system->getBookCount()) : 0;
  size_t books_done = 0;
  int current_testament_seen = -1;  // of the previous position, verse text or not
  int current_book_seen = -1;
  Report(control, BuildStage::kReading, 0, books_total);
  // Stepping past the last verse sets the module's error, and that ends the loop.
  for (module->setPosition(sword::TOP); !module->popError(); module->increment()) {
    if (have_previous &&
        (key->getTestament() != current_testament_seen || key->getBook() != current_book_seen)) {
      // A book counts as done when the position moves on to the next one, so the last book is not
      // counted here but by the final Report. Cancelling is also noticed just at these changes.
      Report(control, BuildStage::kReading, ++books_done, books_total);
      if (Cancelled(control)) return CancelledStatus();
    }
    current_testament_seen = key->getTestament();
    current_book_seen = key->getBook();
    // Has to come before copyFrom, which overwrites the position being compared with.
    const bool linked = have_previous && module->isLinked(previous.get(), key);
    // Done for linked verses too, so a chain is followed link by link: with verses 1-3 sharing an
    // entry, 3 is compared with 2 and skipped as well.
    previous->copyFrom(*key);
    have_previous = true;
    if (linked) continue;

    const sword::SWBuf& raw = module->getRawEntryBuf();
    int dropped_text = 0;
    MarkupRepairs repairs;
    // The converted Latin-1 string is a temporary that lives to the end of this statement, long
    // enough for the cleaner to read it.
    std::string text =
        latin1
            ? CleanOsisMarkup(Latin1ToUtf8(std::string_view(raw.c_str(), raw.length())),
                              &dropped_text, &repairs)
            : CleanOsisMarkup(std::string_view(raw.c_str(), raw.length()), &dropped_text, &repairs);
    // An entry without text adds no verse, and its repairs and dropped_text are not recorded. The
    // book check comes later, so an unknown book is refused only if it has text.
    if (text.empty()) continue;

    if (key->getTestament() != current_testament || key->getBook() != current_book) {
      current_testament = key->getTestament();
      current_book = key->getBook();
      book_id = key->getOSISBookName();
      // One unknown book fails the whole read instead of being left out.
      if (FindBook(book_id) == nullptr) {
        return ModuleError(StatusCode::kBadValue, name,
                           "book \"" + book_id + "\" is not one the builder knows");
      }
    }
    const int chapter = key->getChapter();
    const int verse = key->getVerse();
    // The limits themselves pass: chapter 255 and verse 65535 are accepted, 256 and 65536 are not.
    if (chapter > 255 || verse > 65535) {
      return ModuleError(StatusCode::kTooLarge, name,
                         std::string(key->getOSISRef()) + " is beyond chapter 255 or verse 65535");
    }
    // An empty string means the size is acceptable; otherwise the text goes into the error after
    // the verse reference. The size is taken before the text is moved away below.
    if (const std::string fault = VerseTextSizeFault(text.size()); !fault.empty()) {
      return ModuleError(StatusCode::kTooLarge, name,
                         std::string(key->getOSISRef()) + ": " + fault);
    }
    if (repairs.total() != 0) {
      // The loop visits verses in module order, which is what SourceRepairs::Add relies on to
      // count each verse once.
      AddMarkupRepairs(repairs, VerseReference(book_id, chapter, verse), &bible.repairs);
    }
    bible.verses.push_back(SourceVerse{book_id, chapter, verse, std::move(text), dropped_text});
  }
  // Reached with no verses when every entry was empty after cleaning or there was no position to
  // read.
  if (bible.verses.empty()) {
    return ModuleError(StatusCode::kBadValue, name, "has no verse text");
  }
  // Brings the progress to its full total, including the last book and any books the module does
  // not contain.
  Report(control, BuildStage::kReading, books_total, books_total);
  *out = std::move(bible);
  return Status::Ok();
}

}  // namespace qv::build

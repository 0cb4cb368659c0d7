// From a source Bible to the translation's five files in memory: book
// names, tokenized verses with their losses, the encoder's image.
#pragma once

#include <array>
#include <set>
#include <string>
#include <vector>

#include "builder/booktable.h"
#include "builder/build_control.h"
#include "builder/source.h"
#include "builder/tokenizer.h"
#include "textstore/encoder.h"
#include "textstore/status.h"

namespace qv::build {

struct BuildOptions {
  std::string name;                    // at most 79 characters
  std::string abbreviation;            // 1 to 9 characters; its first three are the prefix
  std::set<std::string> common_words;  // concordance keys
};

// How many places of one kind were lost, in how many verses, and where first.
struct LossTally {
  size_t places = 0;
  size_t verses = 0;
  std::vector<std::string> first_references;  // at most kFirstReferences
};
inline constexpr size_t kFirstReferences = 5;

struct CompiledTranslation {
  std::vector<BookEntry> books;
  TranslationImage image;
  // Per verse, in order (verse v of the files is index v - 1).
  std::vector<std::string> references;    // "Gen 1:1": short name, source chapter and verse
  std::vector<std::string> source_texts;  // white space normalised (NormalizeSourceText)
  std::vector<bool> has_loss;
  std::array<LossTally, kLossKinds> losses;
  // The words CONC.INX marks as common (configured or forced), as spelled.
  std::vector<std::string> common_words;
  // Verses whose source number is not their position in the chapter (the
  // reader numbers verses by position): count and first references.
  LossTally renumbered;
};

// The books of the source as a build counts them: each run of verses of
// one book.
size_t BooksOf(const SourceBible& source);

// Refuses (with a message for the user) what the format cannot hold: no
// verses, more than 65534 verses, more distinct words than word numbers, a
// book table that fails the reference rules, names that do not fit.
// With a control, reports each book as its verses are tokenized (the stage
// kCompiling, 1 to all books in order); the encoding after it is not split.
[[nodiscard]] Status CompileTranslation(const SourceBible& source, const BuildOptions& options,
                                        CompiledTranslation* out, BuildControl* control = nullptr);

}  // namespace qv::build

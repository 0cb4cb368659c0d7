// Lexical layer of the OSIS cleaner (CleanOsisMarkup, source_osis.cpp):
// characters, entities, stray USFM codes and tags of one raw entry. Every
// scanner takes the whole entry and a position and returns a length, 0 when
// nothing of its kind starts there; results are views into the entry.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qv::build::osis {

bool IsAsciiSpace(char32_t c);

// Whether a word boundary implied by markup needs a space between these two
// characters: yes between words, after closing punctuation, before an
// opening quote or bracket; never next to a hyphen, dash, slash or ASCII
// quote, before closing punctuation or after an opening one.
bool BoundaryNeedsSpace(char32_t before, char32_t after);

// Decodes the UTF-8 sequence at text[i]; returns its length (at least 1). A
// malformed byte is passed through alone as U+FFFD.
size_t DecodeUtf8(std::string_view text, size_t i, char32_t* cp);
void AppendUtf8(char32_t c, std::string* out);

// The entity at text[i] ('&'): &amp; &lt; &gt; &quot; &apos; &#N; &#xH;.
// 0 for any other (the '&' is then literal).
size_t DecodeEntity(std::string_view text, size_t i, char32_t* cp);

// A USFM character code at text[i] ('\\'): \nd, \nd*, \+nd, \+nd*. An
// opening code also takes the one space that ends it.
struct UsfmCode {
  size_t length = 0;  // 0 when the backslash starts no code
  std::string_view name;
  bool closing = false;
};

UsfmCode ScanUsfmCode(std::string_view text, size_t i);

struct Tag {
  std::string_view name;  // without namespace prefix
  std::string_view attrs;
  bool end = false;    // </name>
  bool empty = false;  // <name/>
  bool markup = true;  // false for comments and processing instructions
};

// Scans the tag, comment or processing instruction at text[i] ('<').
// Quoted attribute values may hold '>'. 0 when the '<' starts none (it is
// then literal text).
size_t ScanTag(std::string_view text, size_t i, Tag* tag);

// The raw value of attribute `key` (entities not decoded), empty when absent.
std::string_view Attribute(std::string_view attrs, std::string_view key);

}  // namespace qv::build::osis

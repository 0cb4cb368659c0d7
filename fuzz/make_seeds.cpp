// Writes the fuzz targets' seed corpora, built through the encoder at run
// time so that no binary file lives in the tree:
//   fuzz_seeds DIR   ->  DIR/fileset, DIR/reference, DIR/lister, DIR/tsv, DIR/markup,
//                        DIR/osis, DIR/usfm, DIR/state, DIR/folder_file, DIR/settings
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "folder/folder.h"
#include "fuzz/fileset_input.h"
#include "shell/saveapp.h"
#include "shell/settings.h"
#include "textstore/codec.h"
#include "textstore/encoder.h"
#include "textstore/testing/fixture.h"

namespace {

using ByteVec = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

// Each seed ends up here as one file under its target's directory. That directory must already be
// there, which main sees to before it calls the first writer.
void Write(const fs::path& dir, const std::string& name, const ByteVec& bytes) {
  qv::testing::WriteFile((dir / name).string(), bytes);
}

// The terminator is not part of the seed, so an empty string becomes an empty file.
ByteVec Text(const std::string& s) {
  return ByteVec(s.begin(), s.end());
}

// The order fixes the positions used below: 0 is the configuration record, 1 the text, 2 its
// index, 3 the occurrences and 4 the concordance index. The vectors are copied, so cutting one
// leaves the image whole for the next seed.
qv::fuzzing::FileSetInput Files(const qv::TranslationImage& img) {
  return {img.cnf, img.dat, img.inx, img.conc_dat, img.conc_inx};
}

// One book, two chapters, with every mark the text values can carry.
qv::ImageInput SmallTranslation() {
  // The second and third numbers in a verse entry are not unique per entry: the two entries for
  // chapter 1 are successive verses, and the third opens chapter 2.
  return qv::testing::MakeInput(
      "Small", "SML", {{"Psalms", "Ps", 'O'}},
      {{1, 1, "{0x80}Blessed \"is the man' that walketh not-in the counsel;"},
       {1, 1, "{0x1FF}SELAH: _, 'O LORD?' \"Why!\" {0x03}art {0x4C}thou..."},
       {1, 2, "Why do the heathen rage?"}});
}

// Two sound file sets come first, then damaged ones. Each damaged set starts from a new copy of an
// image, so it carries one fault and not the faults of the seeds before it.
void FileSetSeeds(const fs::path& dir) {
  qv::TranslationImage tiny, small;
  // Without both images none of the seeds below can be derived, so a refusal ends the whole
  // program with status 1.
  if (!qv::BuildTranslationImage(qv::testing::TinyTranslation(), &tiny).ok() ||
      !qv::BuildTranslationImage(SmallTranslation(), &small).ok()) {
    std::fprintf(stderr, "fuzz_seeds: the encoder refused a seed translation\n");
    std::exit(1);
  }
  Write(dir, "tiny", qv::fuzzing::JoinFileSet(Files(tiny)));
  Write(dir, "small", qv::fuzzing::JoinFileSet(Files(small)));
  auto no_occurrences = Files(tiny);
  // An absent file is not the same input as an empty one: nullopt marks the file as missing, where
  // an empty vector would be a file of no bytes.
  no_occurrences[3] = std::nullopt;
  Write(dir, "tiny-without-conc-dat", qv::fuzzing::JoinFileSet(no_occurrences));
  auto short_text = Files(tiny);
  // Only the text is halved, rounding down. The index keeps its old length and so still describes
  // the uncut text.
  short_text[1]->resize(short_text[1]->size() / 2);
  Write(dir, "tiny-short-dat", qv::fuzzing::JoinFileSet(short_text));
  // The record cut after its chapter table; the target pads it with zeros.
  for (auto* img : {&tiny, &small}) {
    auto front = Files(*img);
    // Keeps everything before the table and one table entry per chapter, so two chapters leave
    // offsetof(Ch) plus two entries. The sum uses the struct's layout in memory, so it cuts at the
    // right byte only while the encoded record has the same layout.
    front[0]->resize(offsetof(TRANSLATION, Ch) + sizeof(CHAPTER_TABLE) * img->chapters);
    Write(dir, std::string(img == &tiny ? "tiny" : "small") + "-record-front",
          qv::fuzzing::JoinFileSet(front));
  }
  auto short_index = Files(small);
  // The index must hold at least 6 bytes; a smaller size would wrap round, as it is unsigned, and
  // the resize would throw.
  short_index[2]->resize(short_index[2]->size() - 6);
  Write(dir, "small-short-inx", qv::fuzzing::JoinFileSet(short_index));
}

// Book names in several spellings, with Arabic and Roman numbers, a range, blanks, and chapters or
// verses that are too high, zero or too long for an integer.
void ReferenceSeeds(const fs::path& dir) {
  const char* refs[] = {"Gen 1:1",
                        "gen",
                        "1 Kin 1:2",
                        "1kin 1 2",
                        "I Kings 1",
                        "II Kin",
                        "iii john",
                        "Esth 8:9",
                        "John 11:35",
                        "Rev 22:99",
                        "Rev 99",
                        "",
                        "1",
                        "isaiah 3",
                        "j 11",
                        "Revelation 22:3",
                        "  \t ",
                        "Gen 1:1-2:1",
                        "99999999999999999:1",
                        "IIIIII Kin 0:0"};
  int n = 0;
  // Names follow the position in the list, from ref0 to ref19; the empty string is ref11. An entry
  // added in the middle renames those after it.
  for (const char* r : refs) Write(dir, "ref" + std::to_string(n++), Text(r));
}

// One real index, and one made of entries at the limits of their fields. The files are bare index
// bytes, without the other files of a translation.
void ListerSeeds(const fs::path& dir) {
  qv::TranslationImage tiny;
  if (!qv::BuildTranslationImage(qv::testing::TinyTranslation(), &tiny).ok()) std::exit(1);
  Write(dir, "tiny-conc-inx", tiny.conc_inx);
  ByteVec odd;
  CONCORD_INDEX e{};
  // Gives the letters falling codes, 30 for the first and 15 for the sixteenth. The lister turns
  // code 26 into z, so the first four lie beyond the alphabet.
  for (int i = 1; i <= kWordLetters; ++i) qv::SetCompactWordLetter(&e.wWord, i, 31 - i);
  e.usNumOcc = 0xFFFF;
  // The lowest 32-bit value. It is written as a difference because 2147483648 does not fit an int,
  // so negating it would not give an int constant.
  e.lOffset = -2147483647 - 1;
  // The encoder appends to the vector, so the two calls give two entries in a row. They differ
  // only in the count: the lister prints the first and skips the second, whose count is 0.
  qv::EncodeConcordIndex(e, &odd);
  e.usNumOcc = 0;
  qv::EncodeConcordIndex(e, &odd);
  odd.push_back(7);  // a trailing partial entry
  Write(dir, "odd-entries", odd);
}

// For seeds that are plain text. Nothing is added at the end, so a line break is in the file only
// where the literal has one.
void WriteText(const fs::path& dir, const char* name, std::string_view text) {
  Write(dir, name, ByteVec(text.begin(), text.end()));
}

// The first seed mixes a comment line, LF and CRLF line ends, and a jump from one book to another.
void TsvSeeds(const fs::path& dir) {
  WriteText(dir, "small",
            "# comment\nGen\t1\t1\tIn the beginning God created the heaven and the earth.\n"
            "Gen\t1\t2\tAnd the earth was without form, and void;\r\n"
            "John\t11\t35\tJesus wept.\n");
  // UTF-8 quotation marks, a dash, an ellipsis, a ligature and a paragraph sign, written as bytes.
  // The literal must break before "for": a hex escape takes every hex digit that follows, so the f
  // would become part of \x94.
  WriteText(dir, "quotes",
            "Matt\t5\t3\t\xe2\x80\x9c Blessed are the poor\xe2\x80\x99s (in spirit)\xe2\x80\x94"
            "for "
            "theirs\xe2\x80\xa6 [is] Mahershalalhashbaz\xc3\xa6 12 \xc2\xb6\n");
}

// Fragments of verse text, not whole documents.
void MarkupSeeds(const fs::path& dir) {
  WriteText(dir, "words",
            "<w lemma=\"strong:H0430\">God</w><note type=\"x\">a</note><w>created</w>");
  // The closing divineName has no opening tag; a \nd marker stands in its place. The quotation
  // marks come as one decimal and one hexadecimal character reference.
  WriteText(dir, "divine",
            "\\nd <w>JEHOVAH</w></divineName> &amp; &#8220;q&#x201D; <title>T</title>");
}

// OSIS documents: containers and milestones mixed, the faults of mod2osis.
void OsisSeeds(const fs::path& dir) {
  // Elements enclose their text here. The second verse carries two identifiers, Gen.1.2 and
  // Gen.1.3, and has the \nd marker with a closing tag that nothing opened.
  WriteText(dir, "containers",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<osis><osisText osisIDWork=\"KJV\">"
            "<header><work osisWork=\"KJV\"><title>King James</title></work></header>"
            "<div type=\"book\" osisID=\"Gen\"><chapter osisID=\"Gen.1\"><title>T</title>"
            "<verse osisID=\"Gen.1.1\">In the <w lemma=\"strong:H7225\">beginning</w> God"
            "<note>n</note> created.</verse><verse osisID=\"Gen.1.2 Gen.1.3\">And \\nd "
            "<w>LORD</w></divineName> &amp; <transChange>was</transChange></verse>"
            "</chapter></div></osisText></osis>\n");
  // Here empty elements with sID and eID mark where a verse starts and ends, so v1 can run across
  // two lines of a poem. The verse v2 has no end mark; the chapter ends while it is open.
  WriteText(dir, "milestones",
            "<osis><osisText><div type=\"book\" sID=\"Ps\" osisID=\"Ps\"/>"
            "<chapter sID=\"Ps.3\" osisID=\"Ps.3\"/><title canonical=\"true\">A Psalm</title>"
            "<lg><l><verse sID=\"v1\" osisID=\"Ps.3.1\"/><divineName>Lord</divineName>, how"
            "</l><l><q marker=\"\xE2\x80\x9C\">are they</q><verse eID=\"v1\"/></l></lg>"
            "<verse sID=\"v2\" osisID=\"Ps.3.2\"/>Many<chapter eID=\"Ps.3\"/>"
            "<div type=\"book\" eID=\"Ps\"/><!-- c --></osisText></osis>");
}

// USFM books: every class of markers.
void UsfmSeeds(const fs::path& dir) {
  // Besides the markers there are numbers that are not plain: the bridge 2-3 and verse 4 split
  // into 4a and 4b. \+w is a nested marker and \zz is a made-up one.
  WriteText(dir, "markers",
            "\\id GEN Test\n\\h Genesis\n\\mt1 Genesis\n\\c 1\n\\s1 Heading\n\\p\n"
            "\\v 1 \\w In|strong=\"H7225\"\\w* the \\add beginning\\add*\\f + \\fr 1:1 "
            "\\ft note\\f* \\nd God\\nd* \\+w created\\+w*.\n\\q1 \\v 2-3 And\\x - "
            "\\xt Jer 4:23\\x* the earth~was//void.\n\\d Title\n\\v 4a \\zz odd\\zz* "
            "\\qt-s |who=\"x\"\\*light\\qt-e\\*\n\\v 4b Jes\xC3\xBAs.\n");
  // Front matter before the first real book, then things out of place: a verse before its chapter,
  // a note that is never closed, and a verse numbered 0.
  WriteText(dir, "books",
            "\\id FRT\n\\p front\n\\id MAT\n\\v 1 early\n\\c 1\n\\v 1 The book\\f "
            "open note\n\\c 2\n\\ip intro\n\\v 0 x\n\\v 1 b\n\\esb \\p side\\esbe\n");
}

// The state file as a session leaves it, cut short, and with values no run writes.
void StateSeeds(const fs::path& dir) {
  // One record is changed step by step, so each seed keeps what the ones before it set. Reordering
  // the steps changes the later files.
  SAVEAPP s{};
  ByteVec bytes;
  qv::EncodeSaveApp(s, &bytes);
  Write(dir, "zero", bytes);
  s.rclMain = RECTL{40, 60, 1240, 860};
  s.rclTrWindows[0] = RECTL{2, 2, 602, 702};
  s.rclTrWindows[1] = RECTL{600, 2, 1190, 702};
  std::snprintf(s.szTrFontname, sizeof s.szTrFontname, "12.Tms Rmn");
  std::snprintf(s.szTrPrefix[0], sizeof s.szTrPrefix[0], "KJV");
  std::snprintf(s.szTrPrefix[1], sizeof s.szTrPrefix[1], "WEB");
  s.usTrCurrVerse[0] = 26137;
  s.usTrCurrVerse[1] = 1;
  s.fSRNT = 1;
  s.usSRFirstVerse = 23146;
  s.usSRLastVerse = 31102;
  std::snprintf(s.szSRString, sizeof s.szSRString, "& love god");
  s.rclSR = RECTL{100, 100, 500, 400};
  std::snprintf(s.szSRFontname, sizeof s.szSRFontname, "10.System Monospaced");
  // The encoder appends, so without this the seed would begin with the all-zero record.
  bytes.clear();
  qv::EncodeSaveApp(s, &bytes);
  Write(dir, "two-windows", bytes);
  // Needs at least 100 encoded bytes; the cut falls wherever byte 100 happens to be, not at a
  // chosen field.
  Write(dir, "front-100", ByteVec(bytes.begin(), bytes.begin() + 100));
  // Left and top edges are swapped to the extremes of a 32-bit integer, so a width or height
  // worked out in that type would overflow.
  s.rclMain = RECTL{-2147483647 - 1, 2147483647, 2147483647, -2147483647 - 1};
  s.rclTrWindows[2] = RECTL{90000, -90000, 91000, -89000};
  std::snprintf(s.szTrFontname, sizeof s.szTrFontname, "Helv");
  // A prefix that reads as a path to the parent directory, beside a font string with no size and a
  // verse number at the 16-bit maximum.
  std::snprintf(s.szTrPrefix[2], sizeof s.szTrPrefix[2], "../");
  s.usTrCurrVerse[2] = 0xFFFF;
  bytes.clear();
  qv::EncodeSaveApp(s, &bytes);
  Write(dir, "odd-values", bytes);
}

// The settings file off and on as Exit writes it, cut short, and one longer.
void SettingsSeeds(const fs::path& dir) {
  SETTINGS s{};
  // Copies exactly the width of the field, so the mark is stored as bytes and need not end in a
  // terminator.
  std::memcpy(s.achMagic, kSettingsMagic, sizeof s.achMagic);
  s.usVersion = kSettingsVersion;
  for (const BOOL on : {FALSE, TRUE}) {
    s.fWindowsInStep = on;
    ByteVec bytes;
    qv::EncodeSettings(s, &bytes);
    Write(dir, on ? "on" : "off", bytes);
    if (on) Write(dir, "front-6", ByteVec(bytes.begin(), bytes.begin() + 6));
    // The added byte must come after the plain seed is written, or "on" and "off" would be one
    // byte too long as well. The vector is new in each pass, so it needs no clearing.
    bytes.push_back(0);
    if (on) Write(dir, "longer", bytes);
  }
}

// Font strings as the state file and the font chooser give them.
void FontStringSeeds(const fs::path& dir) {
  // A size, a dot and a face name; the other seeds leave out the size and dot or give a size of
  // three digits.
  WriteText(dir, "helv", "10.Helv");
  WriteText(dir, "mono", "10.System Monospaced");
  WriteText(dir, "no-dot", "Helv");
  WriteText(dir, "big", "999.Tms Rmn");
}

// Text typed into a dialog's fields: words, numbers, references.
void DialogItemSeeds(const fs::path& dir) {
  WriteText(dir, "number", "31102");
  WriteText(dir, "negative", "-5");
  WriteText(dir, "words", "love god");
  WriteText(dir, "reference", "John 3:16");
}

// Names and patterns typed into the file-open dialog's field.
void FilePickNameSeeds(const fs::path& dir) {
  // The names are only bytes in a seed; none of these paths is opened here. They cover upper case,
  // both kinds of slash, a step to the parent and absolute paths.
  WriteText(dir, "name", "notes.TXT");
  WriteText(dir, "pattern", "*.FOL");
  WriteText(dir, "pattern-in-sub", "sub/*.txt");
  WriteText(dir, "up", "..\\*.*");
  WriteText(dir, "full", "/tmp/out.txt");
  WriteText(dir, "root-pattern", "/*");
}

// Folder files: empty, three entries, a full folder, a partial record.
void FolderFileSeeds(const fs::path& dir) {
  ByteVec three;
  // Three letters and the terminator fill the four bytes, so copying the whole row also ends the
  // string.
  const char abbreviations[3][4] = {"TNY", "TNY", "KJV"};
  // First and last verse of each entry, both included: 8 to 8 is a single verse.
  const USHORT ranges[3][2] = {{1, 3}, {8, 8}, {5, 7}};
  for (int i = 0; i < 3; ++i) {
    FOLDER f{};
    std::memcpy(f.szTransAbbrev, abbreviations[i], sizeof abbreviations[i]);
    f.usFirstVerse = ranges[i][0];
    f.usLastVerse = ranges[i][1];
    qv::EncodeFolder(f, &three);
  }
  Write(dir, "empty", ByteVec());
  Write(dir, "three", three);
  ByteVec full;
  // Takes the first 18 bytes as one entry and repeats it 1000 times, which gives 18000 bytes.
  for (int i = 0; i < 1000; ++i) full.insert(full.end(), three.begin(), three.begin() + 18);
  Write(dir, "full", full);
  // With entries of 18 bytes, 40 bytes are two whole entries and 4 bytes of the third.
  Write(dir, "partial", ByteVec(three.begin(), three.begin() + 40));
}

// Phrases as the search dialog passes them: one word, AND, OR, wildcards,
// phrases with and without quotation marks, refused characters and phrases past the parse table's
// limits.
void SearchPhraseSeeds(const fs::path& dir) {
  // A leading & or | is the operator; without one the words are a phrase or a single word. Some
  // seeds leave a quotation mark open or put asterisks where they are unusual.
  WriteText(dir, "one-word", "god");
  WriteText(dir, "and", "& god earth");
  WriteText(dir, "or", "| jesus lov*");
  WriteText(dir, "wildcard", "lord*");
  WriteText(dir, "apostrophe", "lord's");
  WriteText(dir, "common", "| the");
  WriteText(dir, "phrase", "god earth light");
  WriteText(dir, "quoted", "& \"the tree of lif*\"");
  WriteText(dir, "quoted-common", "\"* the *\"");
  WriteText(dir, "quote-missing", "\"and the");
  WriteText(dir, "quotes-twice", "\"and\" \"the\"");
  WriteText(dir, "asterisks", "& l*ve lo** abcdefghijklmnop* *");
  WriteText(dir, "illegal", "love2");
  WriteText(dir, "long", std::string(120, 'a'));
  // The operator and 23 one-letter words, so the number of words is tested apart from their
  // length.
  WriteText(dir, "many-words", "| a b c d e f g h i j k l m n o p q r s t u v w");
}

}  // namespace

// Configuration records as the editor reads them: whole, cut short, and
// with a name that fills its field.
void ConfigRecordSeeds(const fs::path& dir) {
  qv::TranslationImage tiny;
  if (!qv::BuildTranslationImage(qv::testing::TinyTranslation(), &tiny).ok()) {
    std::fprintf(stderr, "fuzz_seeds: the encoder refused a seed translation\n");
    std::exit(1);
  }
  Write(dir, "tiny", tiny.cnf);
  // Needs a record of at least 300 bytes, as the iterator must not pass the end.
  Write(dir, "front-300", ByteVec(tiny.cnf.begin(), tiny.cnf.begin() + 300));
  ByteVec full_name = tiny.cnf;
  // The name starts at byte 0 and the fill covers all 80 bytes of it, so no terminator is left; a
  // reader that looks for one would run on into the next field.
  std::fill(full_name.begin(), full_name.begin() + 80, 'N');
  Write(dir, "unterminated-name", full_name);
}

int main(int argc, char** argv) {
  // Checked before anything is created, so a wrong call leaves no directories behind.
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_seeds DIR\n");
    return 2;
  }
  const fs::path root = argv[1];
  // Each name here has a call below that fills it, so a new target needs both. Directories that
  // exist already are accepted; any other failure throws and ends the program.
  for (const char* sub : {"fileset", "reference", "lister", "tsv", "markup", "osis", "usfm",
                          "state", "font_string", "dialog_items", "filepick_name", "folder_file",
                          "search_phrase", "config_record", "settings"}) {
    fs::create_directories(root / sub);
  }
  FileSetSeeds(root / "fileset");
  ReferenceSeeds(root / "reference");
  ListerSeeds(root / "lister");
  TsvSeeds(root / "tsv");
  MarkupSeeds(root / "markup");
  OsisSeeds(root / "osis");
  UsfmSeeds(root / "usfm");
  StateSeeds(root / "state");
  FontStringSeeds(root / "font_string");
  DialogItemSeeds(root / "dialog_items");
  FolderFileSeeds(root / "folder_file");
  FilePickNameSeeds(root / "filepick_name");
  SearchPhraseSeeds(root / "search_phrase");
  ConfigRecordSeeds(root / "config_record");
  SettingsSeeds(root / "settings");
  return 0;
}

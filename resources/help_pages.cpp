// The help library "QUORVELA.HLP" as data: one page per window and dialog,
// the keys, the index, help on help, and the help tables that give each
// window its page. Page text uses the help markup of pm::ParseHelpText:
// blank lines between blocks, "== " headings, "* " list items and
// "[[panel|text]]" links.
#include <utility>
#include <vector>

#include "platform/core/pm_help.h"
#include "resources/help_ids.h"
#include "resources/resources_internal.h"

namespace qv::resources {
namespace {

using namespace qv::help;

// The text is a raw string, so line breaks and quotation marks need no escapes, but a closing
// parenthesis directly followed by a double quote would end it early. Links carry panel numbers as
// digits: the 20 in the link to the keys is kPanelKeys. Changing a kPanel constant therefore does
// not change the links, and the number has to be replaced in the page texts by hand.
constexpr const char* kUsingHelp = R"(
Help in Quorvela is shown in this window. Each page tells about one window
or dialog, or about one subject, and links lead from page to page.

== Getting help
* Press F1 in any window or dialog to see the page for the window you are
  working in.
* The main window's Help menu ("F1=Help") offers Using Help (this page),
  General Help (the page for the active window), Help Keys (the
  [[20|keys]]) and Help Index (the [[30|index]]).
* The Jump To dialog has a Help button of its own.

== Moving around
* Click an underlined link to go to the page it names.
* Back returns to the page shown before; Forward goes ahead again after
  Back. Alt+Left and Alt+Right do the same from the keyboard.
* Contents shows the [[100|general help]], Index the [[30|index]].
* Esc or Close closes this window; the next request opens it again.
)";

// Page 100, which RegisterHelp also makes the library's contents page. The limit of three
// translations is stated here and on the main window's page, and HelpTable has one row for each of
// the three frames, so a change of the limit touches all of these.
constexpr const char* kGeneral = R"(
Quorvela is a Bible reader with a word concordance. Up to three
translations can be open side by side, each in its own
[[1200|translation window]] inside the [[300|main window]].

== What you can do
* Read a translation from any verse on and move by verse, chapter, book
  and page, or jump to a reference with [[1500|Jump To]].
* Search the active translation's concordance for words with
  [[1600|Search Concordance]] and step through the
  [[1300|Search Results]].
* Collect verse ranges in the [[1900|Folder]], save it to a file and load
  it again.
* Copy marked verses, search results or the folder to the clipboard, or
  write them to an output text file.
* Choose the font of the text with [[3400|Select a Font]].

== Translations
The translations are found as configuration files (.CNF) in the directory
Quorvela is started in; see [[110|translations and their files]].

When you leave with Exit (F3), the open windows, their verses and fonts
and the last search are kept, and the next start shows them again.

See also the [[20|keys]], the [[30|index]] and [[10|using help]].
)";

// No window has this page in HelpTable; readers come to it through links from the general page,
// the index, Select a Translation and Edit Translation Configuration. Keep at least one of those
// links, as Pages alone gives the reader no way here.
constexpr const char* kTranslations = R"(
Each translation is described by a configuration file, named after the
translation's abbreviation with the extension .CNF, in the directory
Quorvela is started in. Its text, verse index and concordance are four data
files beside it or in the data directory the configuration names.

The translations are prepared by the tool quorvela-build from a SWORD
module or from a plain text. The installed starter, quorvela-launch, starts
Quorvela in its own data directory (~/.local/share/quorvela) and prepares
the KJV and the WEB there on its first start when their SWORD modules are
installed.

To open a translation use Open Translation (Ctrl+T) in the
[[300|main window]]; the [[7000|Select a Translation]] dialog lists the
ones found. [[8000|Edit Translation Configuration]] changes a
translation's name, icon file and data directory.
)";

// By the rule in this text the first three characters have to be unique: with KJV installed, the
// abbreviation KJVA is refused too, as both have the prefix KJV. The name "Jesús" puts a letter
// outside ASCII into a narrow string, so the bytes in the page depend on the encoding the compiler
// reads and writes; saving the source in another encoding can spoil that word.
constexpr const char* kAddTranslation = R"(
Add Translation (Ctrl+B in the [[300|main window]]) prepares a translation
from a Bible you have and puts it beside the others, so that
[[7000|Select a Translation]] lists it at once.

== Choosing the source
* The list shows every SWORD module installed on the computer (the same
  ones quorvela-build --list finds): its name, its language and its
  description, and "prepared as KJV" when a translation prepared from it is
  already there.
* Choose File... opens the [[900|File Open]] dialog for an OSIS file
  (.xml), a USFM file (.usfm, .sfm) or a tab-separated file (.tsv). For a
  USFM file, "All USFM files in its folder" takes the whole Bible of that
  folder rather than the one book.
* Choosing a line reads the source at once. The box below then says how
  many books and verses it has and how many of its words lose accents or
  other letters: the translation spells words with the letters A to Z and
  the apostrophe only, so "Jesús" is read "Jesus".

== Abbreviation and name
The abbreviation (1 to 9 letters or digits) is proposed from the source.
Its first three characters are the translation's prefix, the name of its
configuration file; a prefix that an installed translation already has is
refused, and you are asked for another abbreviation. The name is what
Select a Translation shows.

== Building
Build prepares the translation in the background: the bar shows the books
done of all in each step (reading, compiling, writing, checking), and
Quorvela stays usable. Cancel stops it; a cancelled or failed build leaves
nothing of the new translation behind. At the end the box shows the
summary: the verses, how many read back exactly as the source has them
(the fidelity), and each kind of thing that could not be kept and how
often. Close ends the dialog.
)";

// The tool bar paragraph names the buttons in the order of their ids, IDB_OPENTRANS (5001) to
// IDB_HELP (5013) in resources/ids.h, and its closing sentence tells by position which ones act on
// the active translation window: 5003 to 5012. Adding or moving a button can make both the list
// and that sentence untrue.
constexpr const char* kMainWindow = R"(
The main window holds the tool bar, the menu bar and the area in which the
[[1200|translation windows]] and the [[1300|Search Results]] window open.

== File menu
* Open Translation... (Ctrl+T): opens one more translation window, up to
  three, after you choose a translation in [[7000|Select a Translation]].
* Close Translation (Ctrl+E): closes the active translation window.
* Add Translation... (Ctrl+B): prepares a translation from an installed
  SWORD module or an OSIS, USFM or tab-separated file, in
  [[7100|Add Translation]].
* Cascade Windows and Tile Windows: arrange the open windows overlapping or
  side by side.
* Open Output File... (Ctrl+F): chooses the text file that Write Verse(s)
  to File appends to, in the [[900|File Open]] dialog.
* Close Output File (Ctrl+C): closes that file.
* Product Info...: the [[6000|Product Information]] dialog.

== Exit menu
Exit (F3) keeps the open windows, their verses and fonts and the last
search for the next start, and ends Quorvela. Closing the main window in
another way ends it without keeping them. A kept window whose translation
cannot be opened at the next start is named in a message, which asks
whether to keep it for a later start.

== Help menu
Using Help, General Help, Help Keys and Help Index; see
[[10|using help]].

== Tool bar
The buttons, from the left: Open Translation, Open Output File, Write
Verse(s) to File, Copy Verse(s), Add Verse(s) to Folder, Open Folder, View
Folder Contents, Search for Text, Previous and Next Verse in Search
Results, Jump To Reference, Select a Font and Help, which opens the
[[100|general help page]]. The buttons between the second and the last act
on the active translation window.

See also the [[20|keys]].
)";

// All three translation frames get this page from the loop in HelpTable. Five index entries lead
// here, among them Keep Windows in Step and marking verses and words; a link names a page and not
// a heading, so moving a section to another page means changing its index entry as well.
constexpr const char* kTranslationWindow = R"(
A translation window shows one translation from its current verse on, each
verse starting on a new line with its reference. Words of the last search
are shown in red in the verses the search found.

== Moving through the text
* Down and Up: next and previous verse. PgDn and PgUp: next and previous
  page.
* + and -: next and previous chapter. End and Home: next and previous
  book.
* Right and Left: next and previous verse of the [[1300|search results]].
* Ctrl+J: [[1500|Jump To]] a reference.
* The scroll bar moves through the whole translation.

== Keeping windows in step
Keep Windows in Step (Ctrl+K) in the Navigate menu keeps every translation
window at the same reference: while it is checked, whenever you move one
window (with the keys, the scroll bar, Jump To, a chosen search result or
the next and previous result) the others go to the same book, chapter and
verse in their own translations. Where a translation lacks the verse, it
shows the nearest verse before it. Each window keeps the verses marked in
it. Moving another window makes that one the window the others follow. A
translation you open while it is checked opens at the same reference.
The setting holds for every window and is kept for the next start when you
leave with Exit (F3).

== Marking verses and words
* Click a verse's reference to mark that verse; Ctrl+click (or click with
  the right button) another reference to mark the range between them.
* Click a word to select it; Ctrl+click more words to add them. The
  selected words are offered by [[1600|Search Concordance]] (Ctrl+S).

== Edit menu
* Copy Verse(s) (Ctrl+Ins): the marked verses to the clipboard.
* Add Verse(s) to Folder (A): the marked verses to the [[1900|Folder]].
* Write Verse(s) to File (W): the marked verses to the output file (see the
  [[300|main window]]'s Open Output File).
* Select a Font: the font of every translation window, in
  [[3400|Select a Font]].

== Other menus
* Navigate: the moves above, and Keep Windows in Step.
* Search: Search for Text... (Ctrl+S). Ctrl+R shows the results again.
* Folder: Open Folder... loads a folder file; View Folder Contents...
  shows the [[1900|Folder]]. F copies the folder to the clipboard.

See also the [[20|keys]].
)";

// The page size is written out as a number, so it does not follow a change in the program. With
// 1000 lines to a page, 2500 results fill three pages, the last with 500 lines.
constexpr const char* kSearchResults = R"(
The Search Results window lists the verses the last
[[1600|search]] found, one line each: the reference and the verse with the
searched words in red.

* Double-click a line, or select it and press Enter or OK, to show that
  verse in the active [[1200|translation window]].
* Cancel hides the window; Ctrl+R in a translation window shows it again.
* Long results come in pages of 1000 lines: Prev and More show the page
  before and after.

== Edit menu
* Copy Search Results (Ctrl+Ins): every result verse to the clipboard.
* Add Search Results to Folder (A): the result verses to the
  [[1900|Folder]].
* Write Search Results to File (W): the result verses to the output file.

Select a Font in the active translation window's Edit menu, with this
window active, sets the font of the list. See also the [[20|keys]].
)";

// Shown for the dialog itself through its row in HelpTable and for each control from 1501 to 1514
// through JumpToSubtable; the controls have no pages of their own.
constexpr const char* kJumpTo = R"(
Jump To moves the active [[1200|translation window]] to a reference.

* Type it manually: type a reference such as "John 3:16" or "Gen 1" in the
  Reference field.
* Select It: choose the book from the list and the chapter and verse with
  their spin buttons. Book Order lists the books in the order of the
  translation instead of by name.
* OK goes to the reference; Cancel leaves the window where it was.
)";

// What the words mean depends on how many there are when no method is chosen: faith hope without
// quotation marks searches for hope alone, the same two words in quotation marks are a phrase, and
// lord of hosts is a phrase without them.
constexpr const char* kSearchConcordance = R"(
Search Concordance looks up words in the active translation's concordance
and lists the verses that hold them in the [[1300|Search Results]] window.

* Words: one word, or several. A word that ends in an asterisk (love*)
  stands for every word that begins so.
* Method: AND finds verses with all the words, OR verses with any of them.
  Two words without a method search the second word alone.
* A phrase: words in double quotation marks ("only begotten"), or three or
  more words without a method (lord of hosts), find the verses in which
  those words stand next to each other in that order. Punctuation between
  them does not part them ("faith hope" finds "faith, hope"), common words
  such as "the" and "of" take part, and a word that ends in an asterisk
  stands for every word it begins. A phrase does not run on from one verse
  into the next.
* Range Limitations: From and To limit the search to a range of verses,
  for example "Gen 1:1" to "Deu 34:12".
* Quick: Old Testament or New Testament limits it to one testament.

The words you selected in the translation window are offered in the Words
field. In the translation window, Right and Left then step through the
verses found, with the searched words (a phrase's words) in red.
)";

// The button names repeat the captions in the dialog template (resources/folder_dialog.cpp) letter
// for letter, as in "Write to Text file", and Export Folder and Edit Folder are its group titles.
// A renamed button needs the same change here.
constexpr const char* kFolder = R"(
The Folder collects verse ranges from the translation windows (A, or Add
Verse(s) to Folder) and from the [[1300|search results]]. Select an entry
to see its text below the list.

* Export Folder: Copy to Clipboard puts the text of every entry on the
  clipboard; Write to Text file appends it to the output file.
* Edit Folder: Clear Folder empties it; Delete Item(s) removes the selected
  entries.
* Save writes the folder to a file (.FOL) in the [[900|File Open]] dialog;
  Open Folder... in the translation window's Folder menu loads one.
* Hide closes the dialog; the folder keeps its entries.
)";

constexpr const char* kSelectTranslation = R"(
Select a Translation lists the translations found in the directory
Quorvela runs in, by abbreviation and name.

* Select one and press OK (or double-click it) to open it in a new
  [[1200|translation window]].
* Edit... opens [[8000|Edit Translation Configuration]] for the selected
  translation.
* Cancel opens nothing.

See [[110|translations and their files]].
)";

constexpr const char* kEditConfiguration = R"(
Edit Translation Configuration changes the configuration file (.CNF) of
one translation. The abbreviation cannot be changed.

* Translation: the name shown in the lists and the window title.
* Icon File: the icon the translation window shows.
* Data Directory: where the translation's text and concordance files are;
  empty for the directory Quorvela runs in.

OK writes the configuration; Cancel leaves it as it was. The configuration
file itself must stay in the directory Quorvela runs in. See
[[110|translations and their files]].
)";

// The page is panel 900 while the dialog's resource is 2300; HelpTable joins the two.
// kFilePickHelpPanel in resources/filepick_ids.h holds the same 900 for the dialog's own help
// request, so the two constants have to stay equal.
constexpr const char* kFileOpen = R"(
The File Open dialog chooses a file: the output text file (.TXT) or a
folder file (.FOL).

* Type a name in Filename, or select one in Files.
* Directories: double-click a directory to list its files; ".." is the
  directory above.
* Open takes the file; Cancel chooses none.
)";

constexpr const char* kSelectFont = R"(
Select a Font sets one font, family and size, for the text of every
[[1200|translation window]], or for the list of the
[[1300|Search Results]] window when that is active. The sample shows the
choice. The font is kept for the next start when you leave with Exit (F3).
)";

constexpr const char* kProductInfo = R"(
Product Information shows Quorvela's version. OK closes it. See the
[[100|general help]].
)";

// The keys also stand on the pages of the windows they belong to, so a changed accelerator means
// editing both places. Ctrl+C closes the output file here and does not copy; copying is Ctrl+Ins.
constexpr const char* kKeys = R"(
== Main window
* Ctrl+T: Open Translation
* Ctrl+E: Close Translation
* Ctrl+B: Add Translation
* Ctrl+F: Open Output File
* Ctrl+C: Close Output File
* F3: Exit
* F1: help for the window you are working in

== Translation window
* Down, Up: next, previous verse
* PgDn, PgUp: next, previous page
* +, -: next, previous chapter
* End, Home: next, previous book
* Right, Left: next, previous verse in the search results
* Ctrl+J: Jump To Reference
* Ctrl+K: Keep Windows in Step (on or off)
* Ctrl+S: Search for Text
* Ctrl+R: show the search results again
* Ctrl+Ins: Copy Verse(s)
* A: Add Verse(s) to Folder
* W: Write Verse(s) to File
* F: copy the folder to the clipboard

== Search Results window
* Ctrl+Ins: Copy Search Results
* A: Add Search Results to Folder
* W: Write Search Results to File
* Enter: show the selected verse

== Help window
* Alt+Left, Alt+Right: back, forward
* Esc: close

See the [[300|main window]], the [[1200|translation window]] and the
[[1300|Search Results]] window.
)";

// Entries are subjects and not pages, so several share a panel: 300 and 1200 have five each.
// Nothing here sorts the list; a new entry stays where its line is put. A new page appears in the
// index only when a line is added for it.
constexpr const char* kIndex = R"(
* [[7100|Add Translation]]
* [[1200|Add Verse(s) to Folder]]
* [[110|configuration files (.CNF)]]
* [[1200|Copy Verse(s)]]
* [[8000|Edit Translation Configuration]]
* [[300|Exit]]
* [[900|File Open]]
* [[1900|Folder]]
* [[100|general help]]
* [[1500|Jump To]]
* [[20|keys]]
* [[1200|Keep Windows in Step]]
* [[300|main window]]
* [[1200|marking verses and words]]
* [[300|output file]]
* [[6000|Product Information]]
* [[1600|Search Concordance]]
* [[1300|Search Results]]
* [[3400|Select a Font]]
* [[7000|Select a Translation]]
* [[300|tool bar]]
* [[1200|translation window]]
* [[110|translations and their files]]
* [[10|using help]]
* [[300|Cascade Windows, Tile Windows]]
)";

// Joins each panel number to a title and a text. Links, HelpTable and the panel fields in
// RegisterHelp hold only the number, so a panel without a row here has no text in this library.
// Each number linked from the texts above has its row; a new link target needs one too.
std::vector<pm::HelpPage> Pages() {
  return {
      {kPanelUsingHelp, "Using Help", kUsingHelp},
      {kPanelKeys, "Keys", kKeys},
      {kPanelIndex, "Index", kIndex},
      {kPanelGeneral, "Quorvela", kGeneral},
      {kPanelTranslations, "Translations and Their Files", kTranslations},
      {kPanelMainWindow, "The Main Window", kMainWindow},
      {kPanelFileOpen, "File Open", kFileOpen},
      {kPanelTranslationWindow, "The Translation Window", kTranslationWindow},
      {kPanelSearchResults, "Search Results", kSearchResults},
      {kPanelJumpTo, "Jump To", kJumpTo},
      {kPanelSearchConcordance, "Search Concordance", kSearchConcordance},
      {kPanelFolder, "Folder", kFolder},
      {kPanelSelectFont, "Select a Font", kSelectFont},
      {kPanelProductInfo, "Product Information", kProductInfo},
      {kPanelSelectTranslation, "Select a Translation", kSelectTranslation},
      {kPanelEditConfiguration, "Edit Translation Configuration", kEditConfiguration},
      {kPanelAddTranslation, "Add Translation", kAddTranslation},
  };
}

// Help table 1: every window that can be active or hold the focus.
std::vector<pm::HelpTableEntry> HelpTable() {
  // Columns: window id, subtable of its controls (0 for none), panel, and client window class. The
  // class is left empty where the id is enough. It is given for id 13, which belongs both to
  // Search Results and to the translation frame in slot 1.
  std::vector<pm::HelpTableEntry> table = {
      {kWindowMain, kSubtableMain, kPanelMainWindow, ""},
      {kWindowJumpTo, kSubtableJumpTo, kPanelJumpTo, ""},
      {kWindowSearchResults, 0, kPanelSearchResults, kResultsClientClass},
      {kWindowSearchConcordance, 0, kPanelSearchConcordance, ""},
      {kWindowFolder, 0, kPanelFolder, ""},
      {kWindowSelectTranslation, 0, kPanelSelectTranslation, ""},
      {kWindowEditConfiguration, 0, kPanelEditConfiguration, ""},
      {kWindowAddTranslation, 0, kPanelAddTranslation, ""},
      {kWindowFileOpen, 0, kPanelFileOpen, ""},
      {kWindowProductInfo, 0, kPanelProductInfo, ""},
  };
  // Adds ids 12, 13 and 14 for slots 0 to 2. The row for 13 differs from the Search Results row by
  // its class, BIBLE_TRANSLATION against BIBLE_SEARCHLIST. The bound 3 is the number of
  // translation slots. The sum is an int, which the braces would refuse to narrow to USHORT
  // without the cast.
  for (USHORT k = 0; k < 3; ++k) {
    table.push_back({static_cast<USHORT>(kWindowTranslationFirst + k), 0, kPanelTranslationWindow,
                     kTranslationClientClass});
  }
  return table;
}

// Subtable 1500: the Jump To dialog's controls 1501 to 1514.
std::vector<pm::HelpSubitem> JumpToSubtable() {
  constexpr USHORT kFirstControl = 1501, kLastControl = 1514;
  std::vector<pm::HelpSubitem> items;
  // Gives 14 items, 1501 to 1514 with both ends included, all with panel 1500. The test with <=
  // needs a last id below 65535, as a USHORT would wrap to 0 there and the loop would not end.
  for (USHORT id = kFirstControl; id <= kLastControl; ++id) items.push_back({id, kPanelJumpTo});
  return items;
}

}  // namespace

// Hands over parts that refer to each other only by number: the library with its pages, the help
// table, and the two subtables its rows name. Nothing in this function checks that the numbers
// match, so a mistyped panel or subtable still compiles.
void RegisterHelp() {
  pm::HelpLibrary library;
  library.pages = Pages();
  // These four panels are pages no row of HelpTable names; they belong to the library and not to a
  // window. The contents page is the general help, as the Using Help page tells the reader.
  library.using_help_panel = kPanelUsingHelp;
  library.keys_panel = kPanelKeys;
  library.index_panel = kPanelIndex;
  library.contents_panel = kPanelGeneral;
  // The font dialog has no row in HelpTable. It is tied to its page by title and not by id, so
  // kFontDialogTitle has to match the title the dialog is opened with.
  library.standard_dialogs = {{kFontDialogTitle, kPanelSelectFont}};
  // std::move lets the call take over the page list instead of copying it; library must not be
  // read afterwards, so its fields are all filled first.
  pm::RegisterHelpLibrary(kLibraryName, std::move(library));
  pm::RegisterHelpTable(kHelpTable, HelpTable());
  pm::RegisterHelpSubtable(kSubtableMain, {{kWindowMain, kPanelMainWindow}});
  // 1500 is window id, subtable number and panel of Jump To at once, three separate numberings
  // that happen to agree; here it has to equal the subtable column of the dialog's row in
  // HelpTable.
  pm::RegisterHelpSubtable(kSubtableJumpTo, JumpToSubtable());
}

}  // namespace qv::resources

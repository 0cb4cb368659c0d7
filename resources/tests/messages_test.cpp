// The decoders of the private messages read back what their senders pack:
// verses above 32767, a slot of -1, an id with a notification beside it.
#include <gtest/gtest.h>

#include "resources/messages.h"

namespace qv {
namespace {

TEST(PrivateMessageDecoders, ReadWhatTheSendersPack) {
  struct Row {
    const char* name;
    MPARAM mp1;
    MPARAM mp2;
    USHORT verse;  // ShowVerseOf and ShowFolderVerseOf
    SHORT slot;    // ShowFolderVerseOf
  };
  const Row rows[] = {
      {"first verse, slot 0", MPFROMSHORT(1), MPFROMSHORT(0), 1, 0},
      {"last verse of the KJV, slot 2", MPFROMSHORT(31102), MPFROMSHORT(2), 31102, 2},
      {"above 32767, no slot", MPFROMSHORT(40000), MPFROMSHORT(static_cast<USHORT>(-1)), 40000, -1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(ShowVerseOf(r.mp1), r.verse);
    const FolderVerse shown = ShowFolderVerseOf(r.mp1, r.mp2);
    EXPECT_EQ(shown.verse, r.verse);
    EXPECT_EQ(shown.slot, r.slot);
  }
  EXPECT_EQ(ValidateFieldOf(MPFROMSHORT(1606)), 1606);
  // UM_OPENFILE carries a list's WM_CONTROL as it came: id low, notice high.
  EXPECT_EQ(OpenFileSourceOf(MPFROM2SHORT(3004, 5)), 3004);
}

}  // namespace
}  // namespace qv

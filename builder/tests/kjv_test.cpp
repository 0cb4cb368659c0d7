// The King James Version from the installed SWORD module, built by the tool
// and printed by the verse printer as the reader exports it. Skipped when
// the module is not installed.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "builder/session.h"
#include "builder/source.h"
#include "builder/tests/build_fixture.h"
#include "builder/tools.h"

namespace qv::build {
namespace {

using testing::BuilderTest;

class KjvTest : public BuilderTest {};

TEST_F(KjvTest, BuildsTheWholeBibleAndPrintsVersesAsTheReaderDoes) {
  SourceBible probe;
  if (!ReadSwordModule("engKJV2006eb", &probe).ok()) GTEST_SKIP() << "engKJV2006eb not installed";

  std::ostringstream report, err;
  ASSERT_EQ(RunBuildTool({"--sword", "engKJV2006eb", "--out", dir_.path()}, report, err), 0)
      << err.str();
  EXPECT_NE(report.str().find("\"King James Version\" (KJV)"), std::string::npos);
  // The canonical Psalm titles are not verse text but are counted as dropped.
  EXPECT_NE(report.str().find("  dropped text       116 places in    116 verses   first: Ps 3:1, "),
            std::string::npos)
      << report.str();
  {
    std::unique_ptr<ReaderSession> session;
    ASSERT_TRUE(ReaderSession::Open(dir_.path(), "KJV", &session).ok());
    EXPECT_EQ(session->translation().sNumBooks, 66);
    EXPECT_EQ(session->translation().sNumChapters, 1189);
    EXPECT_EQ(session->last_verse(), 31102);
  }

  const struct {
    const char* reference;
    const char* lines;
  } verses[] = {
      {"Gen 1:1", "Gen  1:1 In the beginning God created the heaven and the earth. \r\n"},
      {"John 11:35", "John 11:35 Jesus wept. \r\n"},
      // A possessive plural, not a closing quotation (the KJV has none).
      {"Lev 7:31",
       "Lev  7:31 And the priest shall burn the fat upon the altar: but the \r\n"
       "          breast shall be Aaron's and his sons'. \r\n"},
      {"Esth 8:9",
       "Esth  8:9 Then were the king's scribes called at that time in the third \r\n"
       "          month, that is, the month Sivan, on the three and twentieth day \r\n"
       "          thereof; and it was written according to all that Mordecai \r\n"
       "          commanded unto the Jews, and to the lieutenants, and the \r\n"
       "          deputies and rulers of the provinces which are from India unto \r\n"
       "          Ethiopia, an hundred twenty and seven provinces, unto every \r\n"
       "          province according to the writing thereof, and unto every \r\n"
       "          people after their language, and to the Jews according to their \r\n"
       "          writing, and according to their language. \r\n"},
  };
  for (const auto& v : verses) {
    SCOPED_TRACE(v.reference);
    std::ostringstream out, text_err;
    EXPECT_EQ(RunTextTool({dir_.path(), "KJV", v.reference}, out, text_err), 0) << text_err.str();
    EXPECT_EQ(out.str(), v.lines);
  }
}

}  // namespace
}  // namespace qv::build

// The font chooser on screen: the faces and sizes it offers, where it
// starts, what it answers, and the surface naming the faces it finds.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/qt/qt_font_dialog.h"
#include "platform/qt/qt_surface.h"

namespace pm::qt {
namespace {

TEST(FontDialogTest, OffersTheMappedFacesAndAnswersTheChoice) {
  const std::vector<std::string> faces = OfferedFaces();
  for (const char* face : {"Helv", "Tms Rmn", "Courier", "System Monospaced"}) {
    EXPECT_NE(std::find(faces.begin(), faces.end(), face), faces.end()) << face;
  }
  FontDialog dialog(nullptr, "Select a Font", "12.Courier", "For God so loved the world,");
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Select a Font");
  EXPECT_EQ(dialog.Chosen(), "12.Courier") << "starts at the font it was given";
  bool sample_shown = false;
  for (const QLabel* label : dialog.findChildren<QLabel*>()) {
    sample_shown = sample_shown || label->text() == "For God so loved the world,";
  }
  EXPECT_TRUE(sample_shown);
  ASSERT_TRUE(dialog.Choose("Tms Rmn", 10));
  EXPECT_EQ(dialog.Chosen(), "10.Tms Rmn");
  EXPECT_FALSE(dialog.Choose("Tms Rmn", 13)) << "a size not offered";
}

TEST(FontDialogTest, AnUnknownStartingFaceIsNotOfferedAndTheDefaultIsChosen) {
  const std::vector<std::string> faces = OfferedFaces();
  EXPECT_EQ(std::find(faces.begin(), faces.end(), "No Such Face Anywhere"), faces.end());
  FontDialog dialog(nullptr, "Select a Font", "10.No Such Face Anywhere", "x");
  EXPECT_EQ(dialog.Chosen(), "10.Helv");
}

// After the five old names, every installed family (but the database's
// private ones, and those too long for a font string) is offered by name, and a chosen family is
// answered as the font string holds it and preselected when given back.
TEST(FontDialogTest, OffersTheInstalledFamiliesByName) {
  const std::vector<std::string> faces = OfferedFaces();
  const std::vector<std::string> old_names = {"Helv", "Tms Rmn", "Courier", "System Monospaced",
                                              "System Proportional"};
  ASSERT_GT(faces.size(), old_names.size());
  EXPECT_EQ(std::vector<std::string>(faces.begin(), faces.begin() + 5), old_names);
  for (const QString& family : InstalledFamilies()) {
    const std::string name = family.toStdString();
    // A font string of 48 characters holds "24." and 45 of the family.
    const bool offered = std::find(faces.begin(), faces.end(), name) != faces.end();
    EXPECT_EQ(offered, name.size() <= 45) << name;
  }
  for (const std::string& face : faces) {
    EXPECT_EQ(std::count(faces.begin(), faces.end(), face), 1) << face;
    EXPECT_EQ(face.find(" ["), std::string::npos) << "a foundry in the name: " << face;
    // Drawn in the family itself, not in a stand-in.
    EXPECT_TRUE(FaceIsKnown(face)) << face;
  }
  const std::string installed = faces[old_names.size()];
  EXPECT_EQ(FamilyForFace(installed).toStdString(), installed);
  FontDialog dialog(nullptr, "Select a Font", "10.Helv", "x");
  ASSERT_TRUE(dialog.Choose(installed, 12)) << installed;
  EXPECT_EQ(dialog.Chosen(), "12." + installed);
  FontDialog again(nullptr, "Select a Font", "14." + installed, "x");
  EXPECT_EQ(again.Chosen(), "14." + installed) << "starts at the family it was given";
}

// Each name is shown in its own family, but for families of symbols, whose
// letters are pictures: their names are shown in the dialog's font.
TEST(FontDialogTest, NamesAreShownInTheirFamilyButSymbolFonts) {
  FontDialog dialog(nullptr, "Select a Font", "10.Helv", "x");
  const QListWidget* names = dialog.findChildren<QListWidget*>().value(0);
  ASSERT_NE(names, nullptr);
  int symbol_fonts = 0;
  for (int row = 0; row < names->count(); ++row) {
    const QListWidgetItem* item = names->item(row);
    const QString family = FamilyForFace(item->text().toStdString());
    const bool symbols = QFontDatabase::writingSystems(family).contains(QFontDatabase::Symbol);
    symbol_fonts += symbols ? 1 : 0;
    EXPECT_EQ(item->font().family() == family, !symbols) << item->text().toStdString();
  }
  if (symbol_fonts == 0) GTEST_SKIP() << "no font of symbols installed";
}

TEST(FontDialogTest, TheSurfaceFindsMappedAndInstalledFacesOnly) {
  EXPECT_TRUE(FaceIsKnown("Helv"));
  EXPECT_TRUE(FaceIsKnown("tms rmn"));
  EXPECT_TRUE(FaceIsKnown("System Monospaced"));
  EXPECT_FALSE(FaceIsKnown("No Such Face Anywhere"));
  QtSurface surface(nullptr, 100);
  surface.SelectFont("12.No Such Face Anywhere");
  EXPECT_FALSE(surface.Metrics().face_found);
  EXPECT_EQ(surface.Metrics().family, FamilyForFace("Helv").toStdString()) << "the stand-in";
  surface.SelectFont("12.Courier");
  EXPECT_TRUE(surface.Metrics().face_found);
}

}  // namespace
}  // namespace pm::qt

// The font chooser on screen: the faces and sizes it offers, where it
// starts, what it answers, and the surface naming the faces it finds.
#include <gtest/gtest.h>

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
  const std::vector<std::string> faces = OfferedFaces("Helv");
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
  const std::vector<std::string> faces = OfferedFaces("No Such Face Anywhere");
  EXPECT_EQ(std::find(faces.begin(), faces.end(), "No Such Face Anywhere"), faces.end());
  FontDialog dialog(nullptr, "Select a Font", "10.No Such Face Anywhere", "x");
  EXPECT_EQ(dialog.Chosen(), "10.Helv");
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

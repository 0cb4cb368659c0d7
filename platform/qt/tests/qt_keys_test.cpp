// Key mapping and the message box's mapping: the tables the backend feeds
// the core with.
#include <gtest/gtest.h>

#include <QMessageBox>

#include "platform/core/pm_menu.h"
#include "platform/core/pm_win.h"
#include "platform/qt/qt_keys.h"
#include "platform/qt/qt_menus.h"
#include "platform/qt/qt_services.h"
#include "platform/qt/qt_surface.h"

namespace pm::qt {
namespace {

// Checks the conversions between Qt's terms and the core's: a key press to a KeyInput, message box
// styles to buttons, icon and result, menu text to Qt's mnemonic and shortcut notation, and old
// face names to font families. Each test calls the functions directly, without opening a window,
// and compares what they return. A KeyCase pairs one key press, in Qt's terms, with the flags,
// character and virtual key it must turn into.
struct KeyCase {
  const char* name;
  int key;
  Qt::KeyboardModifiers modifiers;
  const char* text;
  KeyInput expected;
};

TEST(MapKeyTest, GivesTheOldPlatformsCharMessage) {
  // With Ctrl held, T arrives as the control character \x14, yet 't' is expected, or 'T' with
  // Shift: the letter has to come from the key code and its case from Shift. Escape, Return and
  // Space must fill both ch and vk; Down and F3 bring no text, so ch stays 0.
  const KeyCase cases[] = {
      {"letter", Qt::Key_A, Qt::NoModifier, "a", {KC_CHAR, 'a', 0}},
      {"shifted letter", Qt::Key_A, Qt::ShiftModifier, "A", {KC_CHAR | KC_SHIFT, 'A', 0}},
      {"ctrl letter is the letter",
       Qt::Key_T,
       Qt::ControlModifier,
       "\x14",
       {KC_CHAR | KC_CTRL, 't', 0}},
      {"ctrl shift letter",
       Qt::Key_T,
       Qt::ControlModifier | Qt::ShiftModifier,
       "\x14",
       {KC_CHAR | KC_CTRL | KC_SHIFT, 'T', 0}},
      {"plus", Qt::Key_Plus, Qt::NoModifier, "+", {KC_CHAR, '+', 0}},
      {"keypad minus", Qt::Key_Minus, Qt::KeypadModifier, "-", {KC_CHAR, '-', 0}},
      {"down", Qt::Key_Down, Qt::NoModifier, "", {KC_VIRTUALKEY, 0, VK_DOWN}},
      {"page down", Qt::Key_PageDown, Qt::NoModifier, "", {KC_VIRTUALKEY, 0, VK_PAGEDOWN}},
      {"ctrl insert",
       Qt::Key_Insert,
       Qt::ControlModifier,
       "",
       {KC_VIRTUALKEY | KC_CTRL, 0, VK_INSERT}},
      {"f3", Qt::Key_F3, Qt::NoModifier, "", {KC_VIRTUALKEY, 0, VK_F3}},
      {"escape", Qt::Key_Escape, Qt::NoModifier, "\x1b", {KC_VIRTUALKEY | KC_CHAR, 0x1B, VK_ESC}},
      {"return", Qt::Key_Return, Qt::NoModifier, "\r", {KC_VIRTUALKEY | KC_CHAR, '\r', VK_NEWLINE}},
      {"keypad enter",
       Qt::Key_Enter,
       Qt::KeypadModifier,
       "\r",
       {KC_VIRTUALKEY | KC_CHAR, '\r', VK_ENTER}},
      {"space", Qt::Key_Space, Qt::NoModifier, " ", {KC_CHAR | KC_VIRTUALKEY, ' ', VK_SPACE}},
  };
  for (const KeyCase& c : cases) {
    // The keypad flag is removed before the call, so the keypad rows rest on key code and text
    // alone: Key_Enter must give VK_ENTER where Key_Return gives VK_NEWLINE.
    const std::optional<KeyInput> got =
        MapKey(c.key, c.modifiers & ~Qt::KeypadModifier, QString::fromLatin1(c.text));
    ASSERT_TRUE(got.has_value()) << c.name;
    EXPECT_EQ(got->fs, c.expected.fs) << c.name;
    EXPECT_EQ(got->ch, c.expected.ch) << c.name;
    EXPECT_EQ(got->vk, c.expected.vk) << c.name;
  }
}

TEST(MapKeyTest, ModifierAloneIsNoCharacter) {
  EXPECT_FALSE(MapKey(Qt::Key_Shift, Qt::ShiftModifier, QString()).has_value());
  EXPECT_FALSE(MapKey(Qt::Key_Control, Qt::ControlModifier, QString()).has_value());
}

TEST(MessageBoxMappingTest, ButtonsIconsAndResults) {
  EXPECT_EQ(MessageBoxButtons(MB_OK), QMessageBox::Ok);
  // One style word holds both the buttons and the icon, so each lookup must ignore the other's
  // bits: MB_WARNING adds no button here.
  EXPECT_EQ(MessageBoxButtons(MB_OKCANCEL | MB_WARNING), QMessageBox::Ok | QMessageBox::Cancel);
  EXPECT_EQ(MessageBoxButtons(MB_YESNO), QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(MessageBoxButtons(MB_YESNOCANCEL | MB_ERROR),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  EXPECT_EQ(MessageBoxIcon(MB_OK | MB_WARNING), QMessageBox::Warning);
  EXPECT_EQ(MessageBoxIcon(MB_YESNO | MB_INFORMATION), QMessageBox::Information);
  EXPECT_EQ(MessageBoxIcon(MB_OK | MB_ERROR), QMessageBox::Critical);
  EXPECT_EQ(MessageBoxResult(QMessageBox::Yes), MBID_YES);
  EXPECT_EQ(MessageBoxResult(QMessageBox::No), MBID_NO);
  EXPECT_EQ(MessageBoxResult(QMessageBox::Cancel), MBID_CANCEL);
  EXPECT_EQ(MessageBoxResult(QMessageBox::Ok), MBID_OK);
}

TEST(MenuTextTest, MnemonicsAndKeyHints) {
  EXPECT_EQ(MenuText("~File"), QStringLiteral("&File"));
  // The tilde becomes Qt's ampersand and ^T is spelled out as Ctrl+T. A literal ampersand must be
  // doubled, or Qt would read it as a mnemonic mark.
  EXPECT_EQ(MenuText("Open ~Translation...\t^T"), QStringLiteral("Open &Translation...\tCtrl+T"));
  EXPECT_EQ(MenuText("Next ~Chapter\t+"), QStringLiteral("Next &Chapter\t+"));
  EXPECT_EQ(MenuText("Tom & Jerry"), QStringLiteral("Tom && Jerry"));
  EXPECT_EQ(PlainMenuText("Open ~Translation...\t^T"), QStringLiteral("Open Translation"));
}

TEST(FontMappingTest, OldFacesMapToInstalledKinds) {
  // Families are compared with one another, not with fixed names; an unknown face must fall back
  // to the one Helv gets.
  const QString sans = FamilyForFace("Helv");
  EXPECT_EQ(FamilyForFace("System Proportional"), sans);
  EXPECT_NE(FamilyForFace("Tms Rmn"), sans);
  EXPECT_NE(FamilyForFace("Courier"), sans);
  EXPECT_EQ(FamilyForFace("Courier"), FamilyForFace("System Monospaced"));
  EXPECT_EQ(FamilyForFace("No Such Face At All"), sans);
  EXPECT_EQ(FontFromString("14.Tms Rmn").pointSize(), 14);
  EXPECT_EQ(FontFromString("no dot").pointSize(), 10);  // the default "10.Helv"
  EXPECT_EQ(FontStringOf(12, "DejaVu Serif"), "12.DejaVu Serif");
}

}  // namespace
}  // namespace pm::qt

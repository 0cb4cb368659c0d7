// The font chooser of the user services: a small dialog offering the old
// platform's face names (each shown in the family it maps to) and the
// installed families, point sizes and a sample, answering a "%d.%s" font
// string.
#pragma once

#include <QDialog>
#include <QString>
#include <string>
#include <vector>

class QLabel;
class QListWidget;

namespace pm::qt {

// The faces the chooser offers: the mapped old faces, then the installed
// families of the font database that a font string holds whole.
std::vector<std::string> OfferedFaces();
// The point sizes offered.
std::vector<int> OfferedSizes();

class FontDialog : public QDialog {
 public:
  // Starts at `font` (a "%d.%s" string; an unreadable one starts at the
  // default); `sample` is shown in the chosen font.
  FontDialog(QWidget* parent, const QString& title, const std::string& font, const QString& sample);
  // The chosen font string, "<points>.<face>".
  std::string Chosen() const;
  // Chooses a face and a size as a click would (false when not offered).
  bool Choose(const std::string& face, int points);

 private:
  void ShowSample();

  QListWidget* names_;
  QListWidget* sizes_;
  QLabel* sample_;
};

}  // namespace pm::qt

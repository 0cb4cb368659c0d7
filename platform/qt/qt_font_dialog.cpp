#include "platform/qt/qt_font_dialog.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "platform/core/pm_gpi.h"
#include "platform/qt/qt_services.h"
#include "platform/qt/qt_surface.h"

namespace pm::qt {
namespace {

// The old platform's faces that the surface maps to installed families.
constexpr std::array kMappedFaces = {"Helv", "Tms Rmn", "Courier", "System Monospaced",
                                     "System Proportional"};
constexpr std::array kSizes = {8, 9, 10, 11, 12, 14, 16, 18, 20, 24};
// The longest font string a window reports and the saved state keeps; a
// family offered fits it with any size offered (two digits and the dot).
constexpr size_t kFontStringChars = 48;
constexpr size_t kLongestFamily = kFontStringChars - 3;
constexpr int kSampleWidth = 320;
constexpr int kSampleHeight = 72;

// A family a font string can name whole, so that it comes back as chosen.
bool Fits(const std::string& family) {
  return !family.empty() && family.size() <= kLongestFamily;
}

bool Contains(const std::vector<std::string>& faces, const std::string& face) {
  const QString name = ToQString(face);
  return std::any_of(faces.begin(), faces.end(), [&](const std::string& offered) {
    return ToQString(offered).compare(name, Qt::CaseInsensitive) == 0;
  });
}

// A family of symbols (the font database counts it as writing Symbol, often
// beside Latin, whose letters it draws as pictures) cannot show its name.
bool HasLetters(const QString& family) {
  return !QFontDatabase::writingSystems(family).contains(QFontDatabase::Symbol);
}

void Select(QListWidget* list, const QString& text) {
  const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchFixedString);
  if (!found.isEmpty()) list->setCurrentItem(found.first());
}

}  // namespace

std::vector<std::string> OfferedFaces() {
  std::vector<std::string> faces(kMappedFaces.begin(), kMappedFaces.end());
  for (const QString& family : InstalledFamilies()) {
    const std::string name = FromQString(family);
    if (Fits(name) && !Contains(faces, name)) faces.push_back(name);
  }
  return faces;
}

std::vector<int> OfferedSizes() {
  return std::vector<int>(kSizes.begin(), kSizes.end());
}

// The family list with its label, the size list under it with its label
// above, the sample beside them and the buttons below: no style, emphasis
// or filter controls.
FontDialog::FontDialog(QWidget* parent, const QString& title, const std::string& font,
                       const QString& sample)
    : QDialog(parent), names_(new QListWidget), sizes_(new QListWidget), sample_(new QLabel) {
  setWindowTitle(title);
  setWindowModality(Qt::ApplicationModal);
  int points = 0;
  std::string face;
  if (!ParseFontString(font, &points, &face)) ParseFontString(kDefaultFont, &points, &face);

  for (const std::string& offered : OfferedFaces()) {
    auto* item = new QListWidgetItem(ToQString(offered), names_);
    // Each name in its own family, unless that family has only symbols.
    if (HasLetters(FamilyForFace(offered))) item->setFont(FontFromString("10." + offered));
    item->setToolTip(FamilyForFace(offered));
  }
  for (int size : OfferedSizes()) new QListWidgetItem(QString::number(size), sizes_);
  Select(names_, ToQString(face));
  if (names_->currentItem() == nullptr) names_->setCurrentRow(0);
  Select(sizes_, QString::number(points));
  if (sizes_->currentItem() == nullptr) Select(sizes_, QStringLiteral("10"));

  auto* name_label = new QLabel(tr("&Name:"));
  name_label->setBuddy(names_);
  auto* size_label = new QLabel(tr("&Size:"));
  size_label->setBuddy(sizes_);
  auto* choices = new QVBoxLayout;
  choices->addWidget(name_label);
  choices->addWidget(names_);
  choices->addWidget(size_label);
  choices->addWidget(sizes_);

  sample_->setText(sample);
  sample_->setMinimumSize(kSampleWidth, kSampleHeight);
  sample_->setAlignment(Qt::AlignCenter);
  sample_->setWordWrap(true);
  auto* sample_box = new QGroupBox(tr("Sample"));
  auto* sample_layout = new QVBoxLayout(sample_box);
  sample_layout->addWidget(sample_);

  auto* top = new QHBoxLayout;
  top->addLayout(choices);
  top->addWidget(sample_box, 1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(buttons);

  connect(names_, &QListWidget::currentRowChanged, this, [this] { ShowSample(); });
  connect(sizes_, &QListWidget::currentRowChanged, this, [this] { ShowSample(); });
  ShowSample();
}

std::string FontDialog::Chosen() const {
  const QListWidgetItem* name = names_->currentItem();
  const QListWidgetItem* size = sizes_->currentItem();
  const int points = size != nullptr ? size->text().toInt() : 10;
  return FontStringOf(points, name != nullptr ? FromQString(name->text()) : std::string("Helv"));
}

bool FontDialog::Choose(const std::string& face, int points) {
  const QList<QListWidgetItem*> name = names_->findItems(ToQString(face), Qt::MatchFixedString);
  const QList<QListWidgetItem*> size =
      sizes_->findItems(QString::number(points), Qt::MatchFixedString);
  if (name.isEmpty() || size.isEmpty()) return false;
  names_->setCurrentItem(name.first());
  sizes_->setCurrentItem(size.first());
  return true;
}

void FontDialog::ShowSample() {
  sample_->setFont(FontFromString(Chosen()));
}

}  // namespace pm::qt

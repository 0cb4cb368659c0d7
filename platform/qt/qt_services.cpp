#include "platform/qt/qt_services.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QShortcut>

#include "platform/core/pm_gpi.h"
#include "platform/core/pm_help.h"
#include "platform/core/pm_win.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_font_dialog.h"
#include "platform/qt/qt_help.h"
#include "platform/qt/qt_place.h"
#include "platform/qt/qt_surface.h"

namespace pm::qt {
namespace {

// The style's button group (MB_OK .. MB_YESNOCANCEL) is its low nibble.
constexpr ULONG kButtonMask = 0x000F;
constexpr ULONG kIconMask = 0x00F0;

// A box's parent, which Qt centres it over and keeps it on the screen with:
// the top-level window of the owner (or parent); for the desktop's boxes,
// the window the user works in (the core's active window, else Qt's);
// nullptr when there is none.
QWidget* WindowFor(HWND owner, HWND parent) {
  QtBackend* backend = QtBackend::Current();
  if (backend == nullptr) return nullptr;
  for (HWND hwnd : {owner, parent, WinQueryActiveWindow(HWND_DESKTOP)}) {
    if (QWidget* widget = backend->WidgetOf(hwnd)) {
      if (widget->window()->isVisible()) return widget->window();
    }
  }
  QWidget* active = QApplication::activeWindow();
  return active != nullptr && active->isVisible() ? active : nullptr;
}

}  // namespace

int MessageBoxButtons(ULONG style) {
  switch (style & kButtonMask) {
    case MB_OKCANCEL:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case MB_YESNO:
      return QMessageBox::Yes | QMessageBox::No;
    case MB_YESNOCANCEL:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    default:
      return QMessageBox::Ok;
  }
}

int MessageBoxIcon(ULONG style) {
  switch (style & kIconMask) {
    case MB_WARNING:
      return QMessageBox::Warning;
    case MB_INFORMATION:
      return QMessageBox::Information;
    case MB_ERROR:
      return QMessageBox::Critical;
    default:
      return QMessageBox::NoIcon;
  }
}

ULONG MessageBoxResult(int standard_button) {
  switch (standard_button) {
    case QMessageBox::Ok:
      return MBID_OK;
    case QMessageBox::Cancel:
      return MBID_CANCEL;
    case QMessageBox::Yes:
      return MBID_YES;
    case QMessageBox::No:
      return MBID_NO;
    default:
      return MBID_ERROR;
  }
}

std::string FontStringOf(int points, const std::string& family) {
  return std::to_string(points) + "." + family;
}

QtUserServices::QtUserServices() = default;
QtUserServices::~QtUserServices() = default;

ULONG QtUserServices::MessageBox(HWND parent, HWND owner, const std::string& text,
                                 const std::string& caption, ULONG, ULONG style) {
  QMessageBox box(static_cast<QMessageBox::Icon>(MessageBoxIcon(style)), ToQString(caption),
                  ToQString(text),
                  static_cast<QMessageBox::StandardButtons>(MessageBoxButtons(style)),
                  WindowFor(owner, parent));
  box.setWindowModality(Qt::ApplicationModal);
  // Closing the box answers as Cancel would, or as the only button.
  const int buttons = MessageBoxButtons(style);
  box.setEscapeButton((buttons & QMessageBox::Cancel) != 0 ? QMessageBox::Cancel
                      : (buttons & QMessageBox::No) != 0   ? QMessageBox::No
                                                           : QMessageBox::Ok);
  CentreOver(&box, box.parentWidget());
  box.exec();
  return MessageBoxResult(box.standardButton(box.clickedButton()));
}

void QtUserServices::Alarm(ULONG) {
  QApplication::beep();
}

void QtUserServices::Beep(ULONG, ULONG) {
  // The desktop's bell: it does not wait for the tone's length.
  QApplication::beep();
}

bool QtUserServices::ChooseFont(HWND owner, const std::string& title, const std::string& font,
                                const std::string& sample, std::string* chosen) {
  FontDialog dialog(WindowFor(owner, NULLHANDLE), ToQString(title), font, ToQString(sample));
  CentreOver(&dialog, dialog.parentWidget());
  // Like every dialog of the program, it keeps the size it opens at.
  dialog.setFixedSize(dialog.size());
  // F1 here is the help manager's too: the library's page for this dialog.
  QShortcut help(QKeySequence(Qt::Key_F1), &dialog);
  QObject::connect(&help, &QShortcut::activated, &dialog, [this, title] {
    if (const USHORT panel = StandardDialogPanel(help_library_, title)) ShowHelpPanel(panel);
  });
  if (dialog.exec() != QDialog::Accepted || chosen == nullptr) return false;
  *chosen = dialog.Chosen();
  return true;
}

bool QtUserServices::ChooseFile(HWND owner, const std::string& title, const std::string& pattern,
                                std::string* chosen) {
  QString filter = ToQString(pattern);
  // Patterns are upper case as the old file system was; names here may be either.
  if (filter != filter.toLower()) filter += QLatin1Char(' ') + filter.toLower();
  QFileDialog dialog(WindowFor(owner, NULLHANDLE), ToQString(title), QString(),
                     QObject::tr("Files (%1)").arg(filter));
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setWindowModality(Qt::ApplicationModal);
  CentreOver(&dialog, dialog.parentWidget());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty() || chosen == nullptr) {
    return false;
  }
  *chosen = QFileInfo(dialog.selectedFiles().first()).absoluteFilePath().toStdString();
  return true;
}

// The library is the core's registered pages; the title is the help window's.
bool QtUserServices::OpenHelpLibrary(const std::string& library, const std::string& window_title) {
  if (!HelpLibraryRegistered(library)) return false;
  help_library_ = library;
  help_title_ = window_title;
  return true;
}

ULONG QtUserServices::ShowHelp(ULONG, ULONG panel, HWND) {
  if (help_library_.empty()) return HMERR_NO_HELP_INSTANCE;
  return ShowHelpPanel(static_cast<USHORT>(panel));
}

// Over a modal dialog the window is modal too, so that it can be read and
// its links followed; otherwise it stays beside the program's windows.
ULONG QtUserServices::ShowHelpPanel(USHORT panel) {
  if (!help_window_) help_window_ = std::make_unique<HelpWindow>();
  if (!help_window_->ShowPanel(help_library_, help_title_, panel)) return HMERR_PANEL_NOT_FOUND;
  QWidget* modal = QApplication::activeModalWidget();
  const Qt::WindowModality modality =
      modal != nullptr && modal != help_window_.get() ? Qt::ApplicationModal : Qt::NonModal;
  if (help_window_->windowModality() != modality) {
    help_window_->hide();
    help_window_->setWindowModality(modality);
  }
  help_window_->show();
  help_window_->raise();
  help_window_->activateWindow();
  return 0;
}

}  // namespace pm::qt

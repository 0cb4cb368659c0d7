// The recording backend: follows the core as a screen backend would and
// writes down what it is told; invalid windows are painted by the core
// (PaintsItself is false) through RecordingSurfaces into one log.

#include <cstdio>
#include <string>

#include "platform/core/pm_internal.h"
#include "platform/core/pm_testing.h"

namespace pm {
namespace {

// Turns each callback into one line of text in notices, a keyword followed in most cases by the
// handle in hex, while painting lands separately in ops as DrawOp records. Construction installs
// the object and destruction takes it out again. Nothing here empties either log, so entries stay
// in call order.
std::string Hex(HWND hwnd) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%x", static_cast<unsigned>(hwnd));
  return buf;
}

}  // namespace

// The current backend is read in the initializer list, before SetBackend replaces it; afterwards
// it would be this object itself.
RecordingBackend::RecordingBackend() : previous_(internal::CurrentBackend()) {
  SetBackend(this);
}

RecordingBackend::~RecordingBackend() {
  // A backend installed later is left in place.
  if (internal::CurrentBackend() == this) SetBackend(previous_);
}

void RecordingBackend::WindowCreated(HWND hwnd) {
  notices.push_back("created " + Hex(hwnd));
}
void RecordingBackend::WindowDestroyed(HWND hwnd) {
  notices.push_back("destroyed " + Hex(hwnd));
}
void RecordingBackend::VisibilityChanged(HWND hwnd, bool visible) {
  notices.push_back("shown " + Hex(hwnd) + (visible ? " 1" : " 0"));
}
void RecordingBackend::EnabledChanged(HWND hwnd, bool enabled) {
  notices.push_back("enabled " + Hex(hwnd) + (enabled ? " 1" : " 0"));
}
void RecordingBackend::TextChanged(HWND hwnd) {
  notices.push_back("text " + Hex(hwnd));
}
// The rectangle is dropped, so invalidating two different parts of one window leaves two identical
// entries.
void RecordingBackend::Invalidated(HWND hwnd, const RECTL*) {
  notices.push_back("invalidated " + Hex(hwnd));
}
void RecordingBackend::MenuChanged(HWND hwnd_menu) {
  notices.push_back("menu " + Hex(hwnd_menu));
}
void RecordingBackend::ControlChanged(HWND hwnd) {
  notices.push_back("control " + Hex(hwnd));
}
void RecordingBackend::PresParamChanged(HWND hwnd, ULONG id) {
  notices.push_back("presparam " + Hex(hwnd) + " " + std::to_string(id));
}
void RecordingBackend::DialogStarted(HWND hwnd_dlg, bool modal) {
  notices.push_back("dialog " + Hex(hwnd_dlg) + (modal ? " modal" : " modeless"));
}
void RecordingBackend::ClipboardChanged() {
  notices.push_back("clipboard");
}

std::unique_ptr<Surface> RecordingBackend::CreateSurface(HWND hwnd) {
  // The surface appends through this pointer, so the backend must outlive it. Sharing one log
  // keeps the drawing order across windows.
  return std::make_unique<RecordingSurface>(hwnd, &ops);
}

std::vector<DrawOp> RecordingBackend::OpsOf(HWND hwnd) const {
  // NULLHANDLE means no filter.
  if (hwnd == NULLHANDLE) return ops;
  std::vector<DrawOp> out;
  for (const DrawOp& op : ops) {
    if (op.hwnd == hwnd) out.push_back(op);
  }
  return out;
}

}  // namespace pm

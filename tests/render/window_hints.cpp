/*
 * Asks the X server for the properties of a widget's window and sorts them into a WindowHints. For
 * each property, HintsOf fetches the value as 32-bit words, then either turns the words into atom
 * names or picks them by position. Each xcb request waits at once for its reply, so one call makes
 * several round trips. A failed request gives an empty value and no error. Without xcb, HintsOf
 * returns the defaults.
 */
#include "tests/render/window_hints.h"

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#if QV_HAVE_XCB
#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#endif

namespace qv::testing {

bool Has(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

#if QV_HAVE_XCB
namespace {

// WM_NORMAL_HINTS: flags, then x, y, width, height, then the minimum and
// maximum sizes (ICCCM 4.1.2.3).
constexpr std::uint32_t kMinSizeGiven = 1u << 4;
constexpr std::uint32_t kMaxSizeGiven = 1u << 5;
// Word 0 holds the flags and words 1 to 4 hold x, y, width and height, so the minimum size is in
// words 5 and 6, the maximum in 7 and 8.
constexpr size_t kMinWidthWord = 5;
constexpr size_t kMaxWidthWord = 7;
// _MOTIF_WM_HINTS: flags (functions given, decorations given), functions,
// decorations.
constexpr std::uint32_t kMotifFunctionsGiven = 1u << 0;
constexpr std::uint32_t kMotifDecorationsGiven = 1u << 1;

// xcb allocates replies with malloc and leaves them to the caller to free.
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  const Reply<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr),
      &std::free);
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::string AtomName(xcb_connection_t* c, xcb_atom_t atom) {
  const Reply<xcb_get_atom_name_reply_t> reply(
      xcb_get_atom_name_reply(c, xcb_get_atom_name(c, atom), nullptr), &std::free);
  if (!reply) return {};
  // The name in the reply has no terminating NUL, so its length must be passed.
  return std::string(xcb_get_atom_name_name(reply.get()),
                     static_cast<size_t>(xcb_get_atom_name_name_length(reply.get())));
}

// The 32-bit words of a property; empty when the window has none.
std::vector<std::uint32_t> Words(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property) {
  // The 256 counts 32-bit units, so at most 1024 bytes are read.
  const Reply<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(
          c, xcb_get_property(c, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr),
      &std::free);
  // A property that the window lacks comes back with format 0 and is caught here, as are 8-bit and
  // 16-bit data.
  if (!reply || reply->format != 32) return {};
  const auto* words = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
  return std::vector<std::uint32_t>(words, words + xcb_get_property_value_length(reply.get()) / 4);
}

std::vector<std::string> AtomNames(xcb_connection_t* c, xcb_window_t window, const char* property) {
  std::vector<std::string> names;
  for (const std::uint32_t atom : Words(c, window, Atom(c, property))) {
    names.push_back(AtomName(c, atom));
  }
  return names;
}

}  // namespace

WindowHints HintsOf(const QWidget* window) {
  WindowHints hints;
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (window == nullptr || x11 == nullptr || x11->connection() == nullptr) return hints;
  xcb_connection_t* c = x11->connection();
  const auto id = static_cast<xcb_window_t>(window->winId());
  // Set before any property is read: true means that there was an X connection, not that a
  // property was found.
  hints.read = true;
  hints.types = AtomNames(c, id, "_NET_WM_WINDOW_TYPE");
  hints.states = AtomNames(c, id, "_NET_WM_STATE");
  hints.actions = AtomNames(c, id, "_NET_WM_ALLOWED_ACTIONS");
  const std::vector<std::uint32_t> motif = Words(c, id, Atom(c, "_MOTIF_WM_HINTS"));
  if (motif.size() >= 3) {
    hints.motif_functions_given = (motif[0] & kMotifFunctionsGiven) != 0;
    hints.motif_decorations_given = (motif[0] & kMotifDecorationsGiven) != 0;
    hints.motif_functions = motif[1];
    hints.motif_decorations = motif[2];
  }
  const std::vector<std::uint32_t> normal = Words(c, id, XCB_ATOM_WM_NORMAL_HINTS);
  // At least 9 words are needed, since the maximum height is word 8.
  if (normal.size() > kMaxWidthWord + 1) {
    const auto size_at = [&](size_t word) {
      return QSize(static_cast<int>(normal[word]), static_cast<int>(normal[word + 1]));
    };
    if ((normal[0] & kMinSizeGiven) != 0) hints.min_size = size_at(kMinWidthWord);
    if ((normal[0] & kMaxSizeGiven) != 0) hints.max_size = size_at(kMaxWidthWord);
  }
  return hints;
}
#else
WindowHints HintsOf(const QWidget*) {
  return {};
}
#endif

}  // namespace qv::testing

// The reader's private window messages: every one is named and numbered in
// the one list below, and the build checks that no two share a number.
//
// To add a message:
//   1. Add a line X(UM_NAME, offset) to QV_MESSAGES, under the window that
//      handles it, with a comment saying who posts it and what mp1 and mp2
//      carry. Take the next free offset (the highest in use is noted at the
//      end of the list); never reuse one that is taken, even by a window that
//      never sees your message.
//   2. If the message carries a value, add its decoder below (a one-line
//      inline that turns the MPARAM into the handler's type), and call it at
//      the case of the window procedure's switch, so the handler takes the
//      value and not the raw parameter.
//   3. Include this header where the message is posted or handled.
// A number given twice stops the build at the static_assert at the end.
//
// The numbers are private to this process: none is stored in a file or sent
// to another program, so an offset may move when two collide.
#pragma once

#include "platform/core/pm_types.h"
#include "platform/core/pm_win.h"

// X(name, offset from WM_USER)
#define QV_MESSAGES(X)                                                             \
  /* Translation window, to itself; no parameters. */                              \
  X(WM_STARTUP, 0)                                                                 \
  X(UM_LOADINDICES, 1)                                                             \
  X(UM_SETCURRVERSE, 2)                                                            \
  X(UM_BUILDDISPLAY, 3)                                                            \
  X(UM_PAGEDOWN, 4)                                                                \
  X(UM_PAGEUP, 5)                                                                  \
  X(UM_SHOWRESULTS, 7)                                                             \
  X(UM_INITFAILED, 8)                                                              \
  /* To a translation client from the main window's timer, the results window, */  \
  /* the Jump To dialog and the window itself: mp1 = the absolute verse to show */ \
  /* at the top (ShowVerseOf). */                                                  \
  X(UM_SHOWVERSE, 100)                                                             \
  /* Jump To dialog, to itself; no parameters. */                                  \
  X(UM_TYPEMODE, 101)                                                              \
  X(UM_SELECTMODE, 102)                                                            \
  X(UM_FILLBOOKS, 103)                                                             \
  X(UM_SETCHAPTERS, 104)                                                           \
  X(UM_SETVERSES, 105)                                                             \
  /* Search Concordance dialog, to itself: mp1 = the field to validate */          \
  /* (ValidateFieldOf). */                                                         \
  X(UM_VALIDATEFIELD, 106)                                                         \
  /* Search results client, to itself; no parameters. */                           \
  X(UM_FILLLIST, 107)                                                              \
  X(UM_QUEUEREFRESH, 108)                                                          \
  X(UM_REFRESHLIST, 109)                                                           \
  X(UM_GOTOSELECTION, 110)                                                         \
  X(UM_SAVELISTPOS, 114)                                                           \
  /* SendResetMsg to every window with menu items or buttons; no parameters. */    \
  X(UM_RESET, 111)                                                                 \
  /* ResetFontsMsg to a translation client whose font changed; no parameters. */   \
  X(UM_RESETFONT, 112)                                                             \
  /* Main client: the chain that restores the last run's windows; none. */         \
  X(UM_RESTOREWINDOWS, 115)                                                        \
  X(UM_CREATEWINDOW, 116)                                                          \
  /* Folder dialog, to itself: mp1 = the absolute verse, mp2 = the slot that */    \
  /* shows it, -1 none (ShowFolderVerseOf). UM_INITPREVIEW has none. */            \
  X(UM_SHOWFOLDERVERSE, 117)                                                       \
  X(UM_INITPREVIEW, 118)                                                           \
  /* File-open dialog to the main client on F1: mp1 = the help panel; the main */  \
  /* window does not handle it. */                                                 \
  X(UM_FILEPICKHELP, 119)                                                          \
  /* File-open dialog, to itself. UM_REFRESHDIR: none (the directory is the */     \
  /* dialog's szRequestedDir). UM_OPENFILE: mp1, mp2 of the WM_COMMAND or */       \
  /* WM_CONTROL behind it (OpenFileSourceOf). */                                   \
  X(UM_REFRESHDIR, 120)                                                            \
  X(UM_OPENFILE, 121)                                                              \
  /* Highest offset in use: 121. */

#define QV_DEFINE_MESSAGE(name, offset) inline constexpr ULONG name = WM_USER + (offset);
QV_MESSAGES(QV_DEFINE_MESSAGE)
#undef QV_DEFINE_MESSAGE

namespace qv {

struct PrivateMessage {
  ULONG msg;
  const char* name;
};

#define QV_MESSAGE_ENTRY(name, offset) PrivateMessage{name, #name},
inline constexpr PrivateMessage kPrivateMessages[] = {QV_MESSAGES(QV_MESSAGE_ENTRY)};
#undef QV_MESSAGE_ENTRY

// True when every message lies at or above WM_USER (clear of the platform's)
// and no two share a number.
consteval bool PrivateMessagesAreDistinct() {
  for (const PrivateMessage& a : kPrivateMessages) {
    if (a.msg < WM_USER) return false;
    int same = 0;
    for (const PrivateMessage& b : kPrivateMessages) same += a.msg == b.msg ? 1 : 0;
    if (same != 1) return false;
  }
  return true;
}
static_assert(PrivateMessagesAreDistinct(),
              "two private messages share a number (or one lies below WM_USER): "
              "give the new one the next free offset in QV_MESSAGES");

// ---- decoders of the parameters, one per message that carries a value ----------
// UM_SHOWVERSE mp1: the absolute verse number.
inline constexpr USHORT ShowVerseOf(MPARAM mp1) {
  return SHORT1FROMMP(mp1);
}
// UM_SHOWVERSE mp2: how the verse came. 0 is a show of the window's own
// (its start, a restore); a move is the user's, which the windows kept in
// step follow; a follow is such a window following another's move.
inline constexpr ULONG kShowMove = 1;
inline constexpr ULONG kShowFollow = 2;
inline constexpr ULONG ShowVerseHowOf(MPARAM mp2) {
  return LONGFROMMP(mp2);
}

// UM_VALIDATEFIELD mp1: the id of the field to validate.
inline constexpr USHORT ValidateFieldOf(MPARAM mp1) {
  return SHORT1FROMMP(mp1);
}

// UM_SHOWFOLDERVERSE: the verse in mp1, the slot showing it in mp2 (-1: none).
struct FolderVerse {
  USHORT verse;
  SHORT slot;
};
inline constexpr FolderVerse ShowFolderVerseOf(MPARAM mp1, MPARAM mp2) {
  return {SHORT1FROMMP(mp1), static_cast<SHORT>(SHORT1FROMMP(mp2))};
}

// UM_OPENFILE mp1: the id of the button or list behind the request.
inline constexpr USHORT OpenFileSourceOf(MPARAM mp1) {
  return SHORT1FROMMP(mp1);
}

}  // namespace qv

// Basic types of the platform layer. The reader's code is written against the
// names of a 32-bit message-driven desktop platform; this file gives those
// names their meaning here. Handles are small integers handed out by the
// core's registries, never pointers, so a stale handle can be recognised.
#pragma once

#include <cstddef>
#include <cstdint>

using CHAR = char;
using UCHAR = std::uint8_t;
using BYTE = std::uint8_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using BOOL = std::int32_t;  // 32-bit boolean, as in the stored records
using APIRET = ULONG;       // return code of the base services, 0 = NO_ERROR
using PSZ = char*;
using PCSZ = const char*;
using PVOID = void*;

inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;

using HAB = ULONG;    // anchor block: accepted and ignored
using HMQ = ULONG;    // message queue: one per process here
using HWND = ULONG;   // window handle; 0 is no window
using HFILE = ULONG;  // file handle; 0 is never a valid handle
using HDIR = ULONG;   // find handle
using HMODULE = ULONG;
using HPOINTER = ULONG;
using HACCEL = ULONG;

// Message parameters and results are pointer-sized so that a pointer can
// travel in one; the packing helpers below keep the 16/32-bit views.
using MPARAM = std::uintptr_t;
using MRESULT = std::uintptr_t;

using PFNWP = MRESULT (*)(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

inline constexpr HWND NULLHANDLE = 0;
inline constexpr HWND HWND_DESKTOP = 1;  // the desktop: always exists
inline constexpr HWND HWND_TOP = 3;
inline constexpr HWND HWND_BOTTOM = 4;

struct RECTL {
  LONG xLeft;
  LONG yBottom;
  LONG xRight;
  LONG yTop;
};

struct POINTL {
  LONG x;
  LONG y;
};

struct SWP {
  ULONG fl;
  LONG cy;
  LONG cx;
  LONG y;
  LONG x;
  HWND hwndInsertBehind;
  HWND hwnd;
};

struct QMSG {
  HWND hwnd;
  ULONG msg;
  MPARAM mp1;
  MPARAM mp2;
  ULONG time;
  POINTL ptl;
};

struct DATETIME {
  UCHAR hours;
  UCHAR minutes;
  UCHAR seconds;
  UCHAR hundredths;
  UCHAR day;
  UCHAR month;
  USHORT year;
  SHORT timezone;
  UCHAR weekday;
};

// ---- parameter packing ---------------------------------------------------
inline constexpr MPARAM MPVOID = 0;
inline constexpr MPARAM MPFROMLONG(ULONG l) {
  return static_cast<MPARAM>(l);
}
inline constexpr MPARAM MPFROMSHORT(USHORT s) {
  return static_cast<MPARAM>(s);
}
inline constexpr MPARAM MPFROM2SHORT(USHORT lo, USHORT hi) {
  return static_cast<MPARAM>(static_cast<ULONG>(lo) | (static_cast<ULONG>(hi) << 16));
}
inline constexpr MPARAM MPFROMHWND(HWND h) {
  return static_cast<MPARAM>(h);
}
inline MPARAM MPFROMP(const void* p) {
  return reinterpret_cast<MPARAM>(p);
}
inline constexpr ULONG LONGFROMMP(MPARAM mp) {
  return static_cast<ULONG>(mp);
}
inline constexpr USHORT SHORT1FROMMP(MPARAM mp) {
  return static_cast<USHORT>(mp & 0xFFFF);
}
inline constexpr USHORT SHORT2FROMMP(MPARAM mp) {
  return static_cast<USHORT>((mp >> 16) & 0xFFFF);
}
inline constexpr HWND HWNDFROMMP(MPARAM mp) {
  return static_cast<HWND>(mp);
}
inline void* PVOIDFROMMP(MPARAM mp) {
  return reinterpret_cast<void*>(mp);
}
inline constexpr MRESULT MRFROMLONG(ULONG l) {
  return static_cast<MRESULT>(l);
}
inline constexpr MRESULT MRFROMSHORT(USHORT s) {
  return static_cast<MRESULT>(s);
}
inline constexpr ULONG LONGFROMMR(MRESULT mr) {
  return static_cast<ULONG>(mr);
}
inline constexpr USHORT SHORT1FROMMR(MRESULT mr) {
  return static_cast<USHORT>(mr & 0xFFFF);
}
inline constexpr USHORT SHORT2FROMMR(MRESULT mr) {
  return static_cast<USHORT>((mr >> 16) & 0xFFFF);
}
inline constexpr MRESULT MRFROM2SHORT(USHORT lo, USHORT hi) {
  return static_cast<MRESULT>(static_cast<ULONG>(lo) | (static_cast<ULONG>(hi) << 16));
}

// The tool bar's thirteen pictures and the program's icon, drawn as SVG on a
// 32 x 32 grid in flat colours. Only plain shapes, fills, strokes and
// transforms are used, so every SVG Tiny renderer draws them the same.
// Pictures that combine an object with an arrow or a second object are put
// together from shared parts.
#include <array>
#include <string>
#include <string_view>

#include "platform/core/pm_menu.h"
#include "resources/ids.h"
#include "resources/program_icon_svg.h"
#include "resources/resources.h"
#include "resources/resources_internal.h"

namespace qv {
namespace {

constexpr std::string_view kHead =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">)";
constexpr std::string_view kTail = "</svg>";

// ---- parts -----------------------------------------------------------------------

constexpr std::string_view kOpenBook =
    R"(<path d="M1 9H3V24.5C7.5 23.6 12 24.2 16 26.6C20 24.2 24.5 23.6 29 24.5V9H31V27.2C26 26.3 21 26.8 16 29.4C11 26.8 6 26.3 1 27.2Z" fill="#2E5C9A"/>)"
    R"(<path d="M3 6.8C7.6 5.8 12.2 6.4 16 9.2V26.6C12 24.2 7.5 23.6 3 24.5Z" fill="#FFFFFF" stroke="#2B3A4F" stroke-width="1" stroke-linejoin="round"/>)"
    R"(<path d="M29 6.8C24.4 5.8 19.8 6.4 16 9.2V26.6C20 24.2 24.5 23.6 29 24.5Z" fill="#F4F6FA" stroke="#2B3A4F" stroke-width="1" stroke-linejoin="round"/>)"
    R"(<path d="M6 11.2C8.6 10.8 11 11.2 13.4 12.4M6 14.7C8.6 14.3 11 14.7 13.4 15.9M6 18.2C8.6 17.8 11 18.2 13.4 19.4M26 11.2C23.4 10.8 21 11.2 18.6 12.4M26 14.7C23.4 14.3 21 14.7 18.6 15.9M26 18.2C23.4 17.8 21 18.2 18.6 19.4" fill="none" stroke="#8FA3BF" stroke-width="1.2" stroke-linecap="round"/>)";

// A 3.5" disk filling the grid: body with a cut corner, metal shutter, label.
constexpr std::string_view kFloppy =
    R"(<path d="M6 4H23.5L28 8.5V26A2 2 0 0 1 26 28H6A2 2 0 0 1 4 26V6A2 2 0 0 1 6 4Z" fill="#3464AE"/>)"
    R"(<rect x="9" y="4" width="13" height="8.5" rx="0.8" fill="#D9DFE8"/>)"
    R"(<rect x="17" y="5.5" width="3" height="5.5" rx="0.5" fill="#3464AE"/>)"
    R"(<rect x="8" y="16" width="16" height="12" rx="1" fill="#FFFFFF"/>)"
    R"(<path d="M10.5 19.5H21.5M10.5 22.5H21.5M10.5 25.5H18" stroke="#AAB6C6" stroke-width="1"/>)";

// A closed folder with a sheet of paper showing above its front.
constexpr std::string_view kFolder =
    R"(<path d="M3 5H11L13.5 7.5H26A2 2 0 0 1 28 9.5V24A2 2 0 0 1 26 26H3A2 2 0 0 1 1 24V7A2 2 0 0 1 3 5Z" fill="#D9961C"/>)"
    R"(<path d="M5 8.5H24V20H5Z" fill="#FFFFFF"/>)"
    R"(<path d="M1 11.5A1.5 1.5 0 0 1 2.5 10H26.5A1.5 1.5 0 0 1 28 11.5V24A2 2 0 0 1 26 26H3A2 2 0 0 1 1 24Z" fill="#F5B83D"/>)";

// A green arrow pointing up in the top right corner, outlined so that it
// stands clear of what it overlaps.
constexpr std::string_view kUpArrow =
    R"(<path d="M24.5 1.5L31 9H27.2V17H21.8V9H18Z" fill="#2E9E5B" stroke="#FFFFFF" stroke-width="1" stroke-linejoin="round"/>)";

constexpr std::string_view kClipboard =
    R"(<rect x="2" y="6" width="18" height="24" rx="2" fill="#A8713A"/>)"
    R"(<rect x="4.5" y="9" width="13" height="18.5" rx="0.5" fill="#FFFFFF"/>)"
    R"(<path d="M7 3.5H15V8.5H7Z" fill="#6B7A8C"/>)"
    R"(<circle cx="11" cy="4.5" r="1.5" fill="#A8713A"/>)"
    R"(<path d="M7 14H15M7 17.5H15M7 21H13" stroke="#AAB6C6" stroke-width="1"/>)";

constexpr std::string_view kOpenFolder =
    R"(<path d="M3 5H11L13.5 7.5H26A2 2 0 0 1 28 9.5V26H1V7A2 2 0 0 1 3 5Z" fill="#D9961C"/>)"
    R"(<path d="M5 9.5H24V20H5Z" fill="#FFFFFF"/>)"
    R"(<path d="M7 12.5H22M7 15.5H22" stroke="#AAB6C6" stroke-width="1"/>)"
    R"(<path d="M7.2 13.5H30.2A1 1 0 0 1 31.1 14.9L27 25.2A1.5 1.5 0 0 1 25.6 26.2H2.4A1 1 0 0 1 1.5 24.8L5.8 14.4A1.5 1.5 0 0 1 7.2 13.5Z" fill="#F5B83D"/>)";

constexpr std::string_view kMagnifier =
    R"(<circle cx="13" cy="13" r="8.5" fill="#DCEBFA" stroke="#34465C" stroke-width="3"/>)"
    R"(<path d="M8.6 11.6A5 5 0 0 1 12 8.3" fill="none" stroke="#FFFFFF" stroke-width="2" stroke-linecap="round"/>)"
    R"(<path d="M19.6 19.6L28 28" stroke="#34465C" stroke-width="5" stroke-linecap="round"/>)";

constexpr std::string_view kTriangleLeft =
    R"(<path d="M22 6L8 16L22 26Z" fill="#2F6FDE" stroke="#2F6FDE" stroke-width="3" stroke-linejoin="round"/>)";
constexpr std::string_view kTriangleRight =
    R"(<path d="M10 6L24 16L10 26Z" fill="#2F6FDE" stroke="#2F6FDE" stroke-width="3" stroke-linejoin="round"/>)";

// A right footprint around the origin (ball, heel, five toes, big toe on the
// left); the left one is its mirror image.
constexpr std::string_view kFoot =
    R"(<ellipse cx="0" cy="0" rx="3.6" ry="4.8"/><ellipse cx="0.5" cy="8.2" rx="2.7" ry="3"/>)"
    R"(<circle cx="-2" cy="-6.4" r="1.5"/><circle cx="0.6" cy="-6.9" r="1.1"/>)"
    R"(<circle cx="2.5" cy="-6" r="1"/><circle cx="3.8" cy="-4.5" r="0.9"/>)"
    R"(<circle cx="4.5" cy="-2.7" r="0.8"/>)";

// A bold serif capital F, drawn as an outline so that no font is needed.
constexpr std::string_view kLetterF =
    R"(<path d="M7 4H25.5V11.5H23.4C23 9 21.8 8 19.5 8H15.5V14H19C20.3 14 20.8 13.2 21 11.5H23V20.5H21C20.8 18.8 20.3 18 19 18H15.5V24.5H18.5V27H7V24.5H10V6.5H7Z" fill="#1F2A44"/>)";

constexpr std::string_view kQuestionMark =
    R"(<circle cx="16" cy="16" r="14" fill="#2F6FDE"/>)"
    R"(<path d="M11.5 12.3A4.6 4.6 0 1 1 18.4 16.3C16.9 17.1 16 18 16 19.8V20.4" fill="none" stroke="#FFFFFF" stroke-width="3.2" stroke-linecap="round"/>)"
    R"(<circle cx="16" cy="24.6" r="2" fill="#FFFFFF"/>)";

// ---- documents --------------------------------------------------------------------

std::string Group(std::string_view transform, std::string_view body) {
  std::string group = "<g transform=\"";
  group += transform;
  group += "\">";
  group += body;
  group += "</g>";
  return group;
}

std::string Document(std::string_view body) {
  std::string svg(kHead);
  svg += body;
  svg += kTail;
  return svg;
}

std::string TwoFootprints() {
  std::string feet = "<g fill=\"#6A4A32\">";
  feet += Group("translate(9.5 19) rotate(-10) scale(-1.15 1.15)", kFoot);
  feet += Group("translate(22.5 12.5) rotate(10) scale(1.15)", kFoot);
  feet += "</g>";
  return feet;
}

constexpr size_t kButtonCount = kLastToolbarButton - kFirstToolbarButton + 1;

// In button order, IDB_OPENTRANS first.
std::array<std::string, kButtonCount> BuildToolbarPictures() {
  return {
      Document(kOpenBook),
      Document(kFloppy),
      Document(Group("translate(-2.2 7.8) scale(0.8)", kFloppy) + std::string(kUpArrow)),
      Document(std::string(kClipboard) + std::string(kUpArrow)),
      Document(Group("translate(0 7.5) scale(0.85)", kFolder) + std::string(kUpArrow)),
      Document(Group("translate(4 0)", kFolder) + Group("translate(-2.4 6.4) scale(0.8)", kFloppy)),
      Document(kOpenFolder),
      Document(kMagnifier),
      Document(kTriangleLeft),
      Document(kTriangleRight),
      Document(TwoFootprints()),
      Document(kLetterF),
      Document(kQuestionMark),
  };
}

const std::array<std::string, kButtonCount>& ToolbarPictures() {
  static const std::array<std::string, kButtonCount> pictures = BuildToolbarPictures();
  return pictures;
}

}  // namespace

std::string_view ToolbarPictureSvg(USHORT button_id) {
  if (button_id < kFirstToolbarButton || button_id > kLastToolbarButton) return {};
  return ToolbarPictures()[button_id - kFirstToolbarButton];
}

std::string_view ProgramIconSvg() {
  return resources::kProgramIconSvg;
}

namespace resources {

void RegisterPictures() {
  for (USHORT id = kFirstToolbarButton; id <= kLastToolbarButton; ++id) {
    pm::RegisterPicture(id, std::string(ToolbarPictureSvg(id)));
  }
  pm::RegisterPicture(ID_MAINWND, std::string(ProgramIconSvg()));
}

}  // namespace resources
}  // namespace qv

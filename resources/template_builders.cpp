/*
 * Fills control and dialog templates field by field from plain arguments; registering the finished
 * template is left to the caller.
 */
#include "resources/template_builders.h"

#include <utility>

namespace qv::resources {

pm::ControlTemplate MakeControl(PCSZ cls, PCSZ text, USHORT id, ULONG style, Box box, PCSZ font) {
  pm::ControlTemplate c;
  c.cls = cls;
  c.text = text;
  c.id = id;
  c.style = style;
  c.x = box.x;
  c.y = box.y;
  c.cx = box.cx;
  c.cy = box.cy;
  c.font = font;
  return c;
}

pm::DialogTemplate MakeDialog(ULONG id, PCSZ title, ULONG frame_flags, Box box,
                              std::vector<pm::ControlTemplate> controls) {
  pm::DialogTemplate d;
  // The id arrives as a ULONG but only its low 16 bits are kept.
  d.id = static_cast<USHORT>(id);
  d.title = title;
  d.frame_flags = frame_flags;
  d.x = box.x;
  d.y = box.y;
  d.cx = box.cx;
  d.cy = box.cy;
  d.controls = std::move(controls);
  return d;
}

}  // namespace qv::resources

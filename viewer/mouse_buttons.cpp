/*
 * Turns the flags of one press into the kBtn bit set, one bit per true field; a press with every
 * flag false gives 0.
 */
#include "viewer/mouse_buttons.h"

int MouseButtonBits(const TPointerPress& p) {
  int bits = 0;
  if (p.left) bits |= kBtnLeft;
  if (p.right) bits |= kBtnRight;
  if (p.middle) bits |= kBtnMiddle;
  if (p.doubleClick) bits |= kBtnDouble;
  if (p.shift) bits |= kBtnShift;
  if (p.alt) bits |= kBtnAlt;
  if (p.ctrl) bits |= kBtnCtrl;
  if (p.command) bits |= kBtnCommand;
  if (p.touch) bits |= kBtnTouch;
  if (p.pen) bits |= kBtnPen;
  return bits;
}

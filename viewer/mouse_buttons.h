// The buttons and keys of one press as the view and the layer strip keep
// them: a bit set gathered from press to release.
#pragma once

enum : int {
  kBtnLeft = 0x1,
  kBtnRight = 0x2,
  kBtnMiddle = 0x4,
  kBtnDouble = 0x8,
  kBtnShift = 0x10,
  kBtnAlt = 0x20,
  kBtnCtrl = 0x40,
  kBtnCommand = 0x80,
  kBtnTouch = 0x100,
  kBtnPen = 0x200,
  // Left button, touch and pen all act as the primary button.
  kBtnPrimary = kBtnLeft | kBtnTouch | kBtnPen,
};

// What the window system reports of a press, without its types.
struct TPointerPress {
  bool left = false;
  bool right = false;
  bool middle = false;
  bool doubleClick = false;
  bool shift = false;
  bool alt = false;
  bool ctrl = false;
  bool command = false;
  bool touch = false;
  bool pen = false;
};

int MouseButtonBits(const TPointerPress& p);

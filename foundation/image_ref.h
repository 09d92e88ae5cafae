// Image reference texts: "^@BM" name "," width ["," height ["," drx ["," dry
// ["," drr ["," dan ["," i1 ["," i2 ["," i3]]]]]]]].
#pragma once

#include <string>
#include <string_view>

struct TImageRef {
  std::u16string name;
  double width = 0;
  double height = 0;
  double drx = 0;
  double dry = 0;
  double drr = 1;
  double dan = 0;
  int i1 = -1;
  int i2 = -1;
  int i3 = -1;
};

// True for the short form (no comma after the height).
bool ParseImageRef(std::u16string_view text, TImageRef& ref);

constexpr std::u16string_view kImageRefPrefix = u"^@BM";
// A reference to an image bound into the drawing: its name is in the
// folder the images were extracted into.
constexpr std::u16string_view kImageTempPrefix = u"^@BM%temp%";
bool IsImageRef(std::u16string_view text);

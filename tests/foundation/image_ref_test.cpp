/*
 * Tests ParseImageRef on "^@BM" image references: a name followed by comma-separated numbers, read
 * into a TImageRef. The return value is true for the short form, which has only a width and an
 * optional height. Each case first fills the output with leftover values, so the expectations show
 * that every field is overwritten: with parsed values, with defaults when the field is absent, or
 * with an empty TImageRef when the text is not a reference.
 */
#include "foundation/image_ref.h"

#include <gtest/gtest.h>

namespace {

TEST(ParseImageRef, ShortAndLongForms) {
  // ref lists name, width, height, drx, dry, drr, dan, i1, i2, i3. Missing crop and angle fields
  // default to 0, 0, 1, 0, and missing i fields to -1. Once any i field is given, the others
  // become 0.
  struct Case {
    const char* name;
    std::u16string text;
    bool short_form;
    TImageRef ref;
  } cases[] = {
      {"one number sizes a square", u"^@BMpic.png,100", true, {u"pic.png", 100, 100, 0, 0, 1, 0, -1, -1, -1}},
      {"width and height", u"^@BMpic.png,100,50", true, {u"pic.png", 100, 50, 0, 0, 1, 0, -1, -1, -1}},
      {"crop and angle", u"^@BMpic.png,100,50,0.5,0,0.5,30", false, {u"pic.png", 100, 50, 0.5, 0, 0.5, 30, -1, -1, -1}},
      {"one integer completes the others", u"^@BMa.bmp,1,2,3,4,5,6,7", false, {u"a.bmp", 1, 2, 3, 4, 5, 6, 7, 0, 0}},
      {"every field", u"^@BM%temp%b.jpg,1,2,3,4,5,6,7,8,9", false, {u"%temp%b.jpg", 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"comma after the height", u"^@BMc.gif,10,20,", false, {u"c.gif", 10, 20, 0, 0, 1, 0, -1, -1, -1}},
      {"no comma", u"^@BM", true, {}},
      {"not a reference", u"pic.png,100,50", true, {}},
      {"bad numbers read as 0", u"^@BMx,abc,5", true, {u"x", 0, 5, 0, 0, 1, 0, -1, -1, -1}},
      {"empty name", u"^@BM,3", true, {u"", 3, 3, 0, 0, 1, 0, -1, -1, -1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TImageRef r;
    r.name = u"left over";
    r.i1 = 99;
    EXPECT_EQ(ParseImageRef(c.text, r), c.short_form);
    EXPECT_EQ(r.name, c.ref.name);
    EXPECT_EQ(r.width, c.ref.width);
    EXPECT_EQ(r.height, c.ref.height);
    EXPECT_EQ(r.drx, c.ref.drx);
    EXPECT_EQ(r.dry, c.ref.dry);
    EXPECT_EQ(r.drr, c.ref.drr);
    EXPECT_EQ(r.dan, c.ref.dan);
    EXPECT_EQ(r.i1, c.ref.i1);
    EXPECT_EQ(r.i2, c.ref.i2);
    EXPECT_EQ(r.i3, c.ref.i3);
  }
  // The prefix must start the text and be complete.
  EXPECT_TRUE(IsImageRef(u"^@BMx"));
  EXPECT_FALSE(IsImageRef(u"^@B"));
  EXPECT_FALSE(IsImageRef(u" ^@BMx"));
}

}  // namespace

// What a Jw_cad text shows, as the plain text of a CAD program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/shown_text.h"
#include "foundation/strings.h"
#include "model/model_globals.h"

namespace {

TEST(ShownText, CodesAndMarkersGoCharactersStay) {
  // A reference key and the text that replaces it; a key not in this list is left as written.
  const std::vector<TStr2List> refs = {{u"%%会社", u"ブレラン設計"}};
  // Global read by the %f variable, which shows only the last component of this path.
  JwFileName = u"/home/u/図面/平面図.jww";
  struct Case {
    const char* name;
    std::u16string in;
    std::u16string out;
  };
  const Case cases[] = {
      {"plain text", u"和室 6帖", u"和室 6帖"},
      {"superscript keeps its character", u"面積(mm^u2)", u"面積(mm2)"},
      {"sub- and superscripts", u"H^d2O m^u2", u"H2O m2"},
      {"style and colour codes", u"^!太字^#と^$3色", u"太字と色"},
      {"codes off until ^^", u"^*^!そのまま^^^!", u"^!そのまま"},
      {"a lone caret stays", u"A^", u"A^"},
      {"an unknown code stays", u"x^zy", u"x^zy"},
      {"fit marker: squeeze", u"扇形面積^8", u"扇形面積"},
      {"fit marker: spread", u"寸法･", u"寸法"},
      {"fit markers: full-width dots", u"題名・・・", u"題名"},
      {"reference text", u"%%会社", u"ブレラン設計"},
      {"unknown reference text stays", u"%%なし", u"%%なし"},
      {"text variable: file name", u"%f", u"平面図.jww"},
      {"text variable: the group's scale", u"%SS", u"1/100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Compared as UTF-8 so a failure prints readable text; the last argument, 100, is what the %SS
    // case shows as 1/100.
    EXPECT_EQ(ToUtf8(ShownText(c.in, &refs, TDateTime{}, 100)), ToUtf8(c.out));
  }
}

}  // namespace

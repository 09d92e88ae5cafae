// What the window says when an export cannot be written, and the name it
// offers for one.
#include <gtest/gtest.h>

#include <string>

#include "foundation/strings.h"
#include "viewer/write_problem.h"

namespace {

// Even TWriteTarget::Ok has words, a general "could not write" text, for a failure with no more
// specific cause.
TEST(WriteProblem, EachReasonItsWords) {
  struct Case {
    TWriteTarget target;
    std::u16string text;
  };
  const Case cases[] = {
      {TWriteTarget::NoFolder, u"保存先のフォルダがありません。"},
      {TWriteTarget::FolderReadOnly, u"保存先のフォルダに書き込む許可がありません。"},
      {TWriteTarget::IsFolder, u"フォルダの名前です。ファイル名を指定してください。"},
      {TWriteTarget::Ok, u"書き込めませんでした。"},
  };
  for (const Case& c : cases) {
    // SCOPED_TRACE takes narrow text, so the UTF-16 message is converted with ToUtf8.
    SCOPED_TRACE(ToUtf8(c.text));
    EXPECT_EQ(WriteProblem(c.target), c.text);
  }
}

// Only the file name's last extension is replaced: the dot in folder a.b is left alone, an
// upper-case .JWS is replaced, a name without an extension gets one appended, and an empty drawing
// name falls back to "drawing".
TEST(ExportName, TheDrawingsNameWithTheExportsExtension) {
  struct Case {
    std::u16string drawing, ext, name;
  };
  const Case cases[] = {
      {u"/home/u/図面/平面図.jww", u".pdf", u"/home/u/図面/平面図.pdf"},
      {u"/home/u/a.b/部品.JWS", u".dxf", u"/home/u/a.b/部品.dxf"},
      {u"/home/u/noext", u".png", u"/home/u/noext.png"},
      {u"", u".svg", u"drawing.svg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.name));
    EXPECT_EQ(ExportName(c.drawing, c.ext), c.name);
  }
}

}  // namespace

// Opening files of the four formats: the file information and paper that
// the opener sets, the model it builds, and the bound images it extracts and
// deletes again.
#include "model/file_opener.h"

#include <gtest/gtest.h>
#include <sys/time.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "formats/jwc/jwc_data.h"
#include "formats/jwc/jwk_data.h"
#include "formats/jww/jws_data.h"
#include "formats/jww/jww_data.h"
#include "foundation/paths.h"
#include "model/model_globals.h"
#include "render/attributes.h"
#include "tests/model/model_test_util.h"
#include "tests/support/test_data.h"

namespace fs = std::filesystem;

namespace {

using namespace modeltest;

// Converts a filesystem path to the UTF-16 string the opener and documents take.
std::u16string U(const fs::path& p) { return FromFsPath(p); }

// Last-write time 2024-05-06 07:08:09 local time (an odd second).
void SetOddTime(const fs::path& p) {
  std::tm t{};
  t.tm_year = 2024 - 1900;
  t.tm_mon = 4;
  t.tm_mday = 6;
  t.tm_hour = 7;
  t.tm_min = 8;
  t.tm_sec = 9;
  t.tm_isdst = -1;
  // Sets both the access and the modification time. Second 9 is read back as 8 in JwFileDate, so
  // the opener shows file times in even seconds.
  const timeval tv[2] = {{std::mktime(&t), 0}, {std::mktime(&t), 0}};
  ASSERT_EQ(::utimes(p.c_str(), tv), 0);
}

// Each test gets a temporary folder with an images folder, which is handed to the openers, and a
// drawings folder for the files being opened.
class Opener : public testing::Test {
 protected:
  void SetUp() override {
    images_ = dir_.path() / "images";
    fs::create_directories(images_);
    fs::create_directories(dir_.path() / "drawings");
  }
  fs::path File(const char* name) const { return dir_.path() / "drawings" / name; }
  // Every opener is given its folder with a trailing separator.
  std::u16string ImageFolder() const { return U(images_) + u"/"; }

  // An A3 drawing with a line, a memo of two lines and a bound image
  // referenced by a text.
  fs::path Jww(const char* name = "a.jww") const {
    // The src folder holds the image file that BindImagePack packs into the drawing.
    const fs::path src = dir_.path() / "src";
    fs::create_directories(src);
    testdata::WriteFileBytes(src / "pic.png", std::string(300, 'p'));
    TJwwData d;
    d.DataDefaultSet();
    // Paper number 3 is the A3 sheet that the opener reports as 420 x 297.
    d.Enthd.nZumen = 3;
    // The memo is split at its first line break into JwMemo1 and JwMemo2, and JwMemo joins the two
    // without that break.
    d.Enthd.strMemo = u"一行目\r\n二行目\r\n三";
    // 3725 seconds is 1 hour and 125 seconds, which is shown as "1 : 02".
    d.Enthd.lnDrawTime = 3725;
    d.Enthd.dPrtBairitsu = 2.5;
    d.BindImageFolder = U(src) + u"/";
    d.BindImageExr = true;
    d.BindImage = {{u"pic.png", 300, false}};
    d.BindImagePack();
    Line(d, -1, 0, 0, 100, 50);
    // The text names the image through %temp%. After opening, the model's BindImageFolder is the
    // opener's image folder.
    Text(d, -1, 0, 0, 10, 0, 3, 3, 0, u"^@BM%temp%pic.png,100,50");
    d.AddEntPost();
    const fs::path p = File(name);
    EXPECT_TRUE(d.FileOut(U(p), 700));
    // The time is set after FileOut so the write does not overwrite it.
    SetOddTime(p);
    return p;
  }

  testdata::TempFolder dir_;
  fs::path images_;
};

TEST_F(Opener, JwwSetsTheFileInformationPaperAndModel) {
  const fs::path p = Jww();
  TJwFileOpener o(ImageFolder());
  ASSERT_TRUE(o.OpenFileJWW(U(p)));
  EXPECT_EQ(o.JWtype, 1);
  EXPECT_TRUE(o.ReadOk);
  EXPECT_EQ(JwFileName, U(p));
  EXPECT_EQ(JwFileDate.year, 2024);
  EXPECT_EQ(JwFileDate.hour, 7);
  EXPECT_EQ(JwFileDate.minute, 8);
  EXPECT_EQ(JwFileDate.second, 8);
  EXPECT_EQ(JwDrawTime, u"1 : 02");
  EXPECT_EQ(JwMemo1, u"一行目");
  EXPECT_EQ(JwMemo2, u"二行目\r\n三");
  EXPECT_EQ(JwMemo, u"一行目二行目\r\n三");
  EXPECT_EQ(JwPrtBai, 2.5);
  EXPECT_EQ(PaperWidth, 420);
  EXPECT_EQ(PaperHeight, 297);
  EXPECT_EQ(PaperCenterX, 0);
  EXPECT_EQ(PaperCenterY, 0);
  EXPECT_EQ(o.JW.EntLineN(), 1);
  EXPECT_EQ(o.JW.EntMojiN(), 1);
  EXPECT_EQ(o.JW.BindImageFolder, ImageFolder());
  EXPECT_EQ(ZahyoMaxX, 100);
  EXPECT_EQ(ZahyoMaxY, 50);
  ASSERT_NE(GraAtt, nullptr);
  // The line and the text both lie on layer index 0.
  EXPECT_EQ(GraAtt->GetAttrLayerCount(0), 2);
}

// Images are extracted for the open drawing only: opening the next file,
// or closing the opener, deletes them.
TEST_F(Opener, BoundImagesLiveAsLongAsTheirDrawingIsOpen) {
  // Both drawings bind an image of the same name.
  const fs::path a = Jww("a.jww");
  const fs::path b = Jww("b.jww");
  {
    TJwFileOpener o(ImageFolder());
    ASSERT_TRUE(o.OpenFileJWW(U(a)));
    // The packed .gz copy and the 300-byte extracted image both land in the image folder.
    EXPECT_TRUE(fs::exists(images_ / "pic.png.gz"));
    EXPECT_EQ(testdata::ReadFileBytes(images_ / "pic.png").size(), 300u);
    // This file does not belong to any drawing, so cleanup must not touch it.
    testdata::WriteFileBytes(images_ / "mine.txt", "not an image of the drawing");
    // Opening b removes a's images and extracts b's, so pic.png exists again.
    ASSERT_TRUE(o.OpenFileJWW(U(b)));
    EXPECT_TRUE(fs::exists(images_ / "pic.png"));
    // A failed open keeps the images of the drawing that stays open.
    ASSERT_TRUE(o.OpenFileJWK(U(File("none.jwk"))) == false);
    EXPECT_TRUE(fs::exists(images_ / "pic.png"));
  }
  // The opener's destruction removes the drawing's images but not the foreign file.
  EXPECT_FALSE(fs::exists(images_ / "pic.png"));
  EXPECT_FALSE(fs::exists(images_ / "pic.png.gz"));
  EXPECT_TRUE(fs::exists(images_ / "mine.txt"));
}

// A rejected file leaves the type, file name, model, paper and extracted images of the drawing
// already open.
TEST_F(Opener, AFileThatFailsTheCheckChangesNothing) {
  const fs::path p = Jww();
  testdata::WriteFileBytes(File("bad.jww"), "not a drawing at all");
  TJwFileOpener o(ImageFolder());
  ASSERT_TRUE(o.OpenFileJWW(U(p)));
  // Each of the four openers is tried on the same bytes.
  for (const auto open : {&TJwFileOpener::OpenFileJWW, &TJwFileOpener::OpenFileJWS, &TJwFileOpener::OpenFileJWC,
                          &TJwFileOpener::OpenFileJWK}) {
    EXPECT_FALSE((o.*open)(U(File("bad.jww"))));
  }
  EXPECT_EQ(o.JWtype, 1);
  EXPECT_EQ(JwFileName, U(p));
  EXPECT_EQ(o.JW.EntLineN(), 1);
  EXPECT_EQ(PaperWidth, 420);
  EXPECT_TRUE(fs::exists(images_ / "pic.png"));
}

TEST_F(Opener, AFileCutShortOpensWithWhatWasRead) {
  const fs::path p = Jww();
  const auto bytes = testdata::ReadFileBytes(p);
  testdata::WriteFileBytes(File("cut.jww"),
                           std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size() / 2));
  TJwFileOpener o(ImageFolder());
  // Half a file still opens, but ReadOk reports the incomplete read.
  EXPECT_TRUE(o.OpenFileJWW(U(File("cut.jww"))));
  EXPECT_FALSE(o.ReadOk);
  EXPECT_EQ(JwFileName, U(File("cut.jww")));

  // Where reading stopped is the document's, within the cut file; the next
  // file read completely clears it.
  TJwwData alone;
  // Reading the same half into a standalone document gives the stopping offset that the opener
  // must report.
  ASSERT_FALSE(alone.FileInBytes(std::span(bytes).first(bytes.size() / 2)));
  ASSERT_TRUE(o.ReadStoppedAt.has_value());
  EXPECT_EQ(o.ReadStoppedAt, alone.ReadStoppedAt);
  EXPECT_LE(*o.ReadStoppedAt, bytes.size() / 2);
  EXPECT_EQ(o.OpenFile(U(File("cut.jww"))).ReadStoppedAt, alone.ReadStoppedAt);
  // A complete read clears the stopping offset, both in the result and in the opener.
  const TJwOpenResult whole = o.OpenFile(U(p));
  EXPECT_TRUE(whole.ReadOk);
  EXPECT_FALSE(whole.ReadStoppedAt.has_value());
  EXPECT_FALSE(o.ReadStoppedAt.has_value());
}

// A JWS figure's paper is its extents: the line from (10, 20) to (50, 80) gives 40 x 60 centred at
// (30, 50). The memo, drawing time and print scale are reset rather than kept from the previous
// file.
TEST_F(Opener, JwsPaperIsTheFiguresExtents) {
  TJwsData d;
  d.DataDefaultSet();
  Line(d, -1, 10, 20, 50, 80);
  d.AddEntPost();
  ASSERT_TRUE(d.FileOut(U(File("f.jws")), 700));
  TJwFileOpener o(ImageFolder());
  JwMemo = u"old";
  ASSERT_TRUE(o.OpenFileJWS(U(File("f.jws"))));
  EXPECT_EQ(o.JWtype, 2);
  EXPECT_EQ(JwDrawTime, u"0 : 00");
  EXPECT_EQ(JwMemo, u"");
  EXPECT_EQ(JwPrtBai, 1);
  EXPECT_EQ(PaperWidth, 40);
  EXPECT_EQ(PaperHeight, 60);
  EXPECT_EQ(PaperCenterX, 30);
  EXPECT_EQ(PaperCenterY, 50);
  EXPECT_EQ(o.JW.EntLineN(), 1);
}

// Paper size 3 gives 420 x 297 with its centre at half the size, (210, 148.5). The \x01 is dropped
// from the comment. 7200 + 3540 seconds shows as "2 : 59". The single point is the virtual point.
TEST_F(Opener, JwcPaperHasItsOriginAtTheLowerLeftCorner) {
  TJwcData d;
  d.DataDefaultSet();
  d.Enthd.psize = 3;
  d.Enthd.comment1 = u"第一\x01行";
  d.Enthd.comment2 = u"第二";
  d.Enthd.drawtime = 7200 + 59 * 60;
  d.AddEntPre();
  d.AddEntLine(0, 0, 1, 1, 0, 10, 10, 100, 100);
  d.AddEntVten(0, 0, 5, 5);
  d.AddEntPost();
  ASSERT_TRUE(d.FileOut(U(File("c.jwc"))));
  TJwFileOpener o(ImageFolder());
  ASSERT_TRUE(o.OpenFileJWC(U(File("c.jwc"))));
  EXPECT_EQ(o.JWtype, 3);
  EXPECT_EQ(JwDrawTime, u"2 : 59");
  EXPECT_EQ(JwMemo1, u"第一行");
  EXPECT_EQ(JwMemo2, u"第二");
  EXPECT_EQ(JwMemo, u"第一行第二");
  EXPECT_EQ(PaperWidth, 420);
  EXPECT_EQ(PaperHeight, 297);
  EXPECT_EQ(PaperCenterX, 210);
  EXPECT_EQ(PaperCenterY, 148.5);
  EXPECT_EQ(o.JW.EntTenN(), 1);
}

// With a scale of 100 the line's end (1000, 500) becomes (10, 5), and that is the paper's size.
// The centre x is 5.
TEST_F(Opener, JwkIsScaledAndItsPaperIsItsExtents) {
  TJwkData d;
  d.DataDefaultSet();
  d.Enthd.comment1 = u"部品";
  d.AddEntPre();
  d.AddEntLine(0, 0, 1, 1, 0, 0, 0, 1000, 500);
  d.AddEntPost();
  d.Enthd.scale = 100;
  ASSERT_TRUE(d.FileOut(U(File("k.jwk"))));
  TJwFileOpener o(ImageFolder());
  ASSERT_TRUE(o.OpenFileJWK(U(File("k.jwk"))));
  EXPECT_EQ(o.JWtype, 4);
  EXPECT_EQ(JwDrawTime, u"0 : 00");
  EXPECT_EQ(JwMemo1, u"部品");
  EXPECT_NEAR(PaperWidth, 10, 1e-6);
  EXPECT_NEAR(PaperHeight, 5, 1e-6);
  EXPECT_NEAR(PaperCenterX, 5, 1e-6);
  EXPECT_EQ(o.JW.EntLgrp[0].adScale, 100);
}

// Each format by its signature, whatever the file's extension says; a file
// no format accepts changes nothing. Bytes in memory open the same way.
TEST_F(Opener, OpenFileFollowsTheSignatureNotTheExtension) {
  TJwsData jws;
  jws.DataDefaultSet();
  Line(jws, -1, 0, 0, 40, 20);
  jws.AddEntPost();
  ASSERT_TRUE(jws.FileOut(U(File("figure.jww")), 700));
  TJwcData jwc;
  jwc.DataDefaultSet();
  jwc.AddEntPre();
  jwc.AddEntLine(0, 0, 1, 1, 0, 0, 0, 10, 10);
  jwc.AddEntPost();
  ASSERT_TRUE(jwc.FileOut(U(File("drawing.jwk"))));
  TJwkData jwk;
  jwk.DataDefaultSet();
  jwk.AddEntPre();
  jwk.AddEntLine(0, 0, 1, 1, 0, 0, 0, 10, 10);
  jwk.AddEntPost();
  ASSERT_TRUE(jwk.FileOut(U(File("part"))));
  fs::copy_file(Jww(), File("drawing.jws"));
  testdata::WriteFileBytes(File("notes.jww"), "not a drawing at all");

  const struct {
    const char* file;
    int type;
    bool readOk;
  } cases[] = {
      {"drawing.jws", 1, true}, {"figure.jww", 2, true}, {"drawing.jwk", 3, true},
      {"part", 4, true},        {"notes.jww", 0, false}, {"missing.jww", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    TJwFileOpener o(ImageFolder());
    // A drawing is opened first in every case, so a rejected file must leave type 1 and that
    // file's name in place. Every accepted file holds exactly one line.
    ASSERT_TRUE(o.OpenFileJWW(U(File("drawing.jws"))));
    const TJwOpenResult r = o.OpenFile(U(File(c.file)));
    EXPECT_EQ(r.JWtype, c.type);
    EXPECT_EQ(r.ReadOk, c.readOk);
    EXPECT_EQ(r.BlockCyclesCut, 0);
    EXPECT_FALSE(r.BlockLimitReached);
    EXPECT_EQ(o.JWtype, c.type == 0 ? 1 : c.type);
    EXPECT_EQ(JwFileName, U(File(c.type == 0 ? "drawing.jws" : c.file)));
    EXPECT_EQ(o.JW.EntLineN(), 1);

    const auto bytes = testdata::ReadFileBytes(File(c.file));
    // OpenBytes uses an opener without an image folder. A rejected buffer leaves that fresh model
    // empty.
    TJwFileOpener m(u"");
    const TJwOpenResult b = m.OpenBytes(bytes);
    EXPECT_EQ(b.JWtype, c.type);
    EXPECT_EQ(b.ReadOk, c.readOk);
    EXPECT_EQ(m.JW.EntLineN(), c.type == 0 ? 0 : 1);
  }
}

// An opener without an image folder lists a drawing's images but writes
// and deletes none: with an empty folder their names would point into the
// working folder.
TEST_F(Opener, WithoutAnImageFolderNoImageIsWrittenOrDeleted) {
  const fs::path p = Jww();
  const fs::path cwd = fs::current_path();
  // The working folder is switched to the image folder, so any image written or deleted under a
  // relative name would show up where the checks look.
  fs::current_path(images_);
  testdata::WriteFileBytes(images_ / "pic.png", "mine");
  {
    TJwFileOpener o(u"");
    const TJwOpenResult r = o.OpenFile(U(p));
    EXPECT_EQ(r.JWtype, 1);
    EXPECT_TRUE(r.ReadOk);
    EXPECT_EQ(o.JWW.BindImageN(), 1);
    EXPECT_FALSE(fs::exists(images_ / "pic.png.gz"));
  }
  // The 4-byte file planted before the opener existed is still the same file after it is
  // destroyed.
  EXPECT_EQ(testdata::ReadFileBytes(images_ / "pic.png").size(), 4u);
  fs::current_path(cwd);
}

// Definitions that place one another, in files of both formats that carry
// blocks: a placement that would place a definition inside itself is left
// out and counted; the rest of the drawing opens. A deep chain that meets
// one definition on every path is no cycle and flattens completely.
TEST_F(Opener, BlockCyclesAreCutAndTheRestOpens) {
  // The opener must cut every placement that would put a definition inside itself. For the deep
  // chain, each chain definition gives its own line plus one copy of the last definition's line,
  // which is 2 per link.
  const auto build = [](TJwwDocBase& d, int c) {
    switch (c) {
      case 0:  // a definition of two lines placing itself twice
        d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 4, u"S");
        Line(d, 0, 0, 0, 1, 0);
        Line(d, 0, 0, 1, 1, 1);
        Place(d, 0, 0, 5, 0, 0.5, 0.5);
        Place(d, 0, 0, 0, 5, 0.5, 0.5);
        break;
      case 1:  // two definitions of a line each, placing each other
        d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 4, u"A");
        d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 4, u"B");
        Line(d, 0, 0, 0, 1, 0);
        Line(d, 1, 0, 0, 0, 1);
        Place(d, 0, 1, 2, 0);
        Place(d, 1, 0, 0, 2);
        break;
      default:  // 32 definitions of a line in a chain, each also placing a 33rd
        for (int i = 0; i <= kMaxBlockTreeLevel; ++i) {
          d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 4, u"C");
          Line(d, i, 0, 0, 1, 0);
        }
        for (int i = 0; i < kMaxBlockTreeLevel; ++i) {
          // The last definition of the chain places no successor, only the final definition.
          if (i + 1 < kMaxBlockTreeLevel) Place(d, i, i + 1, 1, 0);
          Place(d, i, kMaxBlockTreeLevel, 0, 1);
        }
        break;
    }
    // Every drawing also gets its own line and one top-level placement of definition 0.
    Line(d, -1, -10, -10, 10, 10);
    Place(d, -1, 0, 0, 0);
    d.AddEntPost();
  };
  const struct {
    const char* name;
    int cyclesCut;
    int lines;  // the drawing's own line and the lines of every instance
  } cases[] = {
      {"a definition placing itself", 2, 1 + 2},
      {"two definitions placing each other", 1, 1 + 2},
      {"a deep chain", 0, 1 + 2 * kMaxBlockTreeLevel},
  };
  // The case written as a drawing or as a figure.
  const auto write = [&build](int c, bool figure, const fs::path& p) {
    if (figure) {
      TJwsData d;
      d.DataDefaultSet();
      build(d, c);
      return d.FileOut(U(p), 700);
    }
    TJwwData d;
    d.DataDefaultSet();
    build(d, c);
    return d.FileOut(U(p), 700);
  };
  for (int c = 0; c < 3; ++c) {
    for (const bool figure : {false, true}) {
      SCOPED_TRACE(std::string(cases[c].name) + (figure ? " in a figure" : " in a drawing"));
      // One file name per format is reused, and each case overwrites it.
      const fs::path p = File(figure ? "cycle.jws" : "cycle.jww");
      ASSERT_TRUE(write(c, figure, p));
      TJwFileOpener o(ImageFolder());
      const TJwOpenResult r = o.OpenFile(U(p));
      EXPECT_EQ(r.JWtype, figure ? 2 : 1);
      EXPECT_TRUE(r.ReadOk);
      EXPECT_EQ(r.BlockCyclesCut, cases[c].cyclesCut);
      EXPECT_FALSE(r.BlockLimitReached);
      EXPECT_EQ(o.JW.EntLineN(), cases[c].lines);
      ExpectConsistentEntityList(o.JW);
    }
  }
}

TEST_F(Opener, TheDefaultImageFolderIsInTheUsersCache) {
  // The environment value is saved so that it can be restored or unset at the end.
  const char* old = std::getenv("XDG_CACHE_HOME");
  const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  ::setenv("XDG_CACHE_HOME", (dir_.path() / "cache").c_str(), 1);
  // The default folder lies under XDG_CACHE_HOME and is created by this call.
  const std::u16string folder = DefaultBindImageTemp();
  EXPECT_EQ(folder, U(dir_.path() / "cache" / "Brellan" / "TEMP") + u"/");
  EXPECT_TRUE(fs::is_directory(dir_.path() / "cache" / "Brellan" / "TEMP"));
  // An empty BindImageTemp makes a default opener use DefaultBindImageTemp. A non-empty value is
  // used as it is. The value is cleared at the end so later tests see the default again.
  BindImageTemp.clear();
  {
    TJwFileOpener o;
    EXPECT_EQ(o.ImageFolder(), folder);
  }
  BindImageTemp = ImageFolder();
  {
    TJwFileOpener o;
    EXPECT_EQ(o.ImageFolder(), ImageFolder());
  }
  BindImageTemp.clear();
  if (saved) {
    ::setenv("XDG_CACHE_HOME", saved->c_str(), 1);
  } else {
    ::unsetenv("XDG_CACHE_HOME");
  }
}

}  // namespace

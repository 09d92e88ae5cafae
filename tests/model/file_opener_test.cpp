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
#include "render/render_globals.h"
#include "tests/model/model_test_util.h"
#include "tests/support/test_data.h"

namespace fs = std::filesystem;

namespace {

using namespace modeltest;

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
  const timeval tv[2] = {{std::mktime(&t), 0}, {std::mktime(&t), 0}};
  ASSERT_EQ(::utimes(p.c_str(), tv), 0);
}

class Opener : public testing::Test {
 protected:
  void SetUp() override {
    images_ = dir_.path() / "images";
    fs::create_directories(images_);
    fs::create_directories(dir_.path() / "drawings");
  }
  fs::path File(const char* name) const { return dir_.path() / "drawings" / name; }
  std::u16string ImageFolder() const { return U(images_) + u"/"; }

  // An A3 drawing with a line, a memo of two lines and a bound image
  // referenced by a text.
  fs::path Jww(const char* name = "a.jww") const {
    const fs::path src = dir_.path() / "src";
    fs::create_directories(src);
    testdata::WriteFileBytes(src / "pic.png", std::string(300, 'p'));
    TJwwData d;
    d.DataDefaultSet();
    d.Enthd.nZumen = 3;
    d.Enthd.strMemo = u"一行目\r\n二行目\r\n三";
    d.Enthd.lnDrawTime = 3725;
    d.Enthd.dPrtBairitsu = 2.5;
    d.BindImageFolder = U(src) + u"/";
    d.BindImageExr = true;
    d.BindImage = {{u"pic.png", 300, false}};
    d.BindImagePack();
    Line(d, -1, 0, 0, 100, 50);
    Text(d, -1, 0, 0, 10, 0, 3, 3, 0, u"^@BM%temp%pic.png,100,50");
    d.AddEntPost();
    const fs::path p = File(name);
    EXPECT_TRUE(d.FileOut(U(p), 700));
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
  EXPECT_EQ(GraAtt->GetAttrLayerCount(0), 2);
}

// Images are extracted for the open drawing only: opening the next file,
// or closing the opener, deletes them.
TEST_F(Opener, BoundImagesLiveAsLongAsTheirDrawingIsOpen) {
  const fs::path a = Jww("a.jww");
  const fs::path b = Jww("b.jww");
  {
    TJwFileOpener o(ImageFolder());
    ASSERT_TRUE(o.OpenFileJWW(U(a)));
    EXPECT_TRUE(fs::exists(images_ / "pic.png.gz"));
    EXPECT_EQ(testdata::ReadFileBytes(images_ / "pic.png").size(), 300u);
    testdata::WriteFileBytes(images_ / "mine.txt", "not an image of the drawing");
    ASSERT_TRUE(o.OpenFileJWW(U(b)));
    EXPECT_TRUE(fs::exists(images_ / "pic.png"));
    ASSERT_TRUE(o.OpenFileJWK(U(File("none.jwk"))) == false);
    EXPECT_TRUE(fs::exists(images_ / "pic.png"));
  }
  EXPECT_FALSE(fs::exists(images_ / "pic.png"));
  EXPECT_FALSE(fs::exists(images_ / "pic.png.gz"));
  EXPECT_TRUE(fs::exists(images_ / "mine.txt"));
}

TEST_F(Opener, AFileThatFailsTheCheckChangesNothing) {
  const fs::path p = Jww();
  testdata::WriteFileBytes(File("bad.jww"), "not a drawing at all");
  TJwFileOpener o(ImageFolder());
  ASSERT_TRUE(o.OpenFileJWW(U(p)));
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
  EXPECT_TRUE(o.OpenFileJWW(U(File("cut.jww"))));
  EXPECT_FALSE(o.ReadOk);
  EXPECT_EQ(JwFileName, U(File("cut.jww")));
}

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

TEST_F(Opener, TheDefaultImageFolderIsInTheUsersCache) {
  const char* old = std::getenv("XDG_CACHE_HOME");
  const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  ::setenv("XDG_CACHE_HOME", (dir_.path() / "cache").c_str(), 1);
  const std::u16string folder = DefaultBindImageTemp();
  EXPECT_EQ(folder, U(dir_.path() / "cache" / "Brellan" / "TEMP") + u"/");
  EXPECT_TRUE(fs::is_directory(dir_.path() / "cache" / "Brellan" / "TEMP"));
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

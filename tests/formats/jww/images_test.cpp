// Bound images: the image section, extraction into the folder, unsafe
// names, gzip, and writing the images back.
#include <gtest/gtest.h>

#include <filesystem>

#include "formats/jww/image_files.h"
#include "formats/jww/jww_data.h"
#include "foundation/paths.h"
#include "tests/formats/jww/jww_test_util.h"

namespace fs = std::filesystem;

namespace {

// One entry of the image section: the stored name and the exact bytes that follow its size.
struct Image {
  std::string name;
  std::string content;
};

// A drawing of the given version with empty lists and an image section.
Bytes WithImages(const std::vector<Image>& images, int ver = 700) {
  // The two zero counts stand for the empty element list and the empty definition list; then come
  // the image count and, for each image, a one-byte name length, the name, a 32-bit size and the
  // bytes.
  ByteBuilder b;
  // Before 700 the same section is still appended, which lets VersionsBefore700HaveNoSection check
  // that the reader leaves it alone.
  b.Append(DefaultJwwHeader(ver)).U16(0).U16(0).U32(static_cast<std::uint32_t>(images.size()));
  for (const Image& i : images) {
    b.U8(static_cast<std::uint8_t>(i.name.size())).Raw(i.name).U32(static_cast<std::uint32_t>(i.content.size()));
    b.Raw(i.content);
  }
  return b.bytes();
}

std::string Content(const fs::path& p) {
  const Bytes b = testdata::ReadFileBytes(p);
  return {b.begin(), b.end()};
}

TEST(BoundImages, FlagsDecideWhetherTheSectionIsListedAndExtracted) {
  const Bytes file = WithImages({{"a.png", "AAAA"}, {"empty.png", ""}, {"b.bmp", "BB"}});
  TempDir dir;
  const struct {
    bool exp, exr;
    int listed;
    bool files;
  } cases[] = {{false, false, 0, false}, {false, true, 3, false}, {true, false, 3, true}, {true, true, 3, true}};
  // BindImageExr alone lists the entries without writing files; BindImageExp lists and extracts
  // whether or not BindImageExr is set; with neither flag nothing is listed.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.exp << c.exr);
    // a.png is removed before each case so its presence reflects this case and not an earlier
    // extraction.
    fs::remove_all(dir.path() / "a.png");
    TJwwData d;
    d.BindImageExp = c.exp;
    d.BindImageExr = c.exr;
    d.BindImageFolder = dir.Folder();
    ASSERT_TRUE(d.FileInBytes(file));
    ASSERT_EQ(d.BindImageN(), c.listed);
    EXPECT_EQ(fs::exists(dir.path() / "a.png"), c.files);
    if (c.listed > 0) {
      // The empty image keeps its place in the list with size 0.
      EXPECT_EQ(d.BindImage[1].Fname, u"empty.png");
      EXPECT_EQ(d.BindImage[1].Fsize, 0);
      EXPECT_EQ(d.BindImage[2].Fsize, 2);
    }
    if (c.files) {
      EXPECT_EQ(Content(dir.path() / "b.bmp"), "BB");
      // Extraction writes no file for an empty image.
      EXPECT_FALSE(fs::exists(dir.path() / "empty.png"));
    }
  }
}

TEST(BoundImages, VersionsBefore700HaveNoSection) {
  Bytes file = WithImages({{"a.png", "AAAA"}}, 699);
  TJwwData d;
  d.BindImageExr = true;
  // At 699 the bytes after the lists are left unread and the read still succeeds.
  EXPECT_TRUE(d.FileInBytes(file));
  EXPECT_EQ(d.BindImageN(), 0);
}

TEST(BoundImages, NamesThatCouldLeaveTheFolderAreSkipped) {
  TempDir outer;
  const fs::path folder = outer.path() / "images";
  fs::create_directory(folder);
  // Of these eight names only ok.png is listed and written; x..y.png, with two dots inside it, is
  // dropped as well.
  const std::vector<Image> images = {
      {"../evil.png", "E1"}, {"sub/evil.png", "E2"}, {"..\\evil.png", "E3"}, {"..", "E4"}, {".", "E5"},
      {"", ""},             {"x..y.png", "E8"},    {"ok.png", "OK"},
  };
  TJwwData d;
  d.BindImageExp = true;
  d.BindImageFolder = FromFsPath(folder) + u"/";
  ASSERT_TRUE(d.FileInBytes(WithImages(images)));
  ASSERT_EQ(d.BindImageN(), 1);
  EXPECT_EQ(d.BindImage[0].Fname, u"ok.png");
  EXPECT_EQ(Content(folder / "ok.png"), "OK");
  EXPECT_FALSE(fs::exists(outer.path() / "evil.png"));
  std::size_t files = 0;
  // Regular files under outer are counted, subfolders included, so a skipped entry written
  // anywhere else would raise the count.
  for (auto it = fs::recursive_directory_iterator(outer.path()); it != fs::recursive_directory_iterator(); ++it) {
    files += it->is_regular_file() ? 1 : 0;
  }
  EXPECT_EQ(files, 1u);
  // IsPlainImageName turns away separators of both kinds, the names . and .., the empty name and a
  // control character.
  for (const char16_t* bad : {u"../x", u"a/b", u"a\\b", u"", u"..", u".", u"a\tb"}) EXPECT_FALSE(IsPlainImageName(bad));
  // Non-ASCII letters and a space are accepted.
  EXPECT_TRUE(IsPlainImageName(u"画像 1.png"));
}

TEST(BoundImages, ExtractionReplacesALinkInsteadOfWritingThroughIt) {
  TempDir outer;
  const fs::path folder = outer.path() / "images";
  fs::create_directory(folder);
  WriteFile(outer.path() / "victim.txt", Bytes{'V'});
  // Before extraction pic.png in the folder is a link to a file outside it.
  fs::create_symlink(outer.path() / "victim.txt", folder / "pic.png");
  TJwwData d;
  d.BindImageExp = true;
  d.BindImageFolder = FromFsPath(folder) + u"/";
  ASSERT_TRUE(d.FileInBytes(WithImages({{"pic.png", "NEW"}})));
  // The linked file keeps its old content, and the link itself gives way to a regular file holding
  // the new bytes.
  EXPECT_EQ(Content(outer.path() / "victim.txt"), "V");
  EXPECT_FALSE(fs::is_symlink(folder / "pic.png"));
  EXPECT_EQ(Content(folder / "pic.png"), "NEW");
}

TEST(BoundImages, ASectionThatEndsEarlyFailsWithoutAPartialFile) {
  Bytes file = WithImages({{"a.png", "AAAA"}, {"b.png", "BBBBBBBB"}});
  // Dropping three bytes cuts into the content of b.png, the last image, while a.png stays
  // complete.
  file.resize(file.size() - 3);
  TempDir dir;
  TJwwData d;
  d.BindImageExp = true;
  d.BindImageFolder = dir.Folder();
  EXPECT_FALSE(d.FileInBytes(file));
  // Images before the damage are still extracted; the one cut short is not written at all.
  EXPECT_TRUE(fs::exists(dir.path() / "a.png"));
  EXPECT_FALSE(fs::exists(dir.path() / "b.png"));
  // A negative size cannot be skipped.
  Bytes negative = WithImages({{"a.png", ""}});
  // With empty content the last four bytes are the image's size field, and all 0xFF reads as -1
  // when taken as a signed 32-bit value.
  for (int k = 1; k <= 4; ++k) negative[negative.size() - static_cast<std::size_t>(k)] = 0xFF;
  EXPECT_FALSE(d.FileInBytes(negative));
}

TEST(BoundImages, ExplodeDecompressesGzipImagesBesideThem) {
  TempDir dir;
  WriteFile(dir.path() / "src.bin", Bytes(100000, 'P'));
  ASSERT_TRUE(GzipFile(dir.path() / "src.bin", dir.path() / "pic.png.gz"));
  WriteFile(dir.path() / "plain.png", Bytes{'Q'});
  TJwwData d;
  d.BindImageFolder = dir.Folder();
  // Entries give name, size and the exf flag; Explode unpacks the .gz entry beside itself as
  // pic.png, leaves plain.png as it is and creates nothing for the missing archive.
  d.BindImage = {{u"pic.png.gz", 0, false}, {u"plain.png", 1, false}, {u"missing.png.gz", 0, false}};
  d.BindImageExplode();
  EXPECT_EQ(testdata::ReadFileBytes(dir.path() / "pic.png"), Bytes(100000, 'P'));
  EXPECT_EQ(testdata::ReadFileBytes(dir.path() / "plain.png"), Bytes{'Q'});
  EXPECT_FALSE(fs::exists(dir.path() / "missing.png"));

  // DeleteGzFile removes only the archive and keeps what was unpacked from it; DeleteNonGzFile
  // then removes both that unpacked pic.png and plain.png.
  d.BindImageDeleteGzFile();
  EXPECT_FALSE(fs::exists(dir.path() / "pic.png.gz"));
  EXPECT_TRUE(fs::exists(dir.path() / "pic.png"));
  d.BindImageDeleteNonGzFile();
  EXPECT_FALSE(fs::exists(dir.path() / "pic.png"));
  EXPECT_FALSE(fs::exists(dir.path() / "plain.png"));
}

TEST(BoundImages, DecompressionStopsAtItsLimitAndAtDamage) {
  TempDir dir;
  WriteFile(dir.path() / "big.bin", Bytes(1 << 20, 0));
  ASSERT_TRUE(GzipFile(dir.path() / "big.bin", dir.path() / "big.gz"));
  // The third argument caps the unpacked size: 1000 is below the 1 MiB content, so unpacking fails
  // and leaves no output, while a cap of exactly 1 << 20 is enough.
  EXPECT_FALSE(GunzipFile(dir.path() / "big.gz", dir.path() / "out", 1000));
  EXPECT_FALSE(fs::exists(dir.path() / "out"));
  EXPECT_TRUE(GunzipFile(dir.path() / "big.gz", dir.path() / "out", 1 << 20));
  EXPECT_EQ(fs::file_size(dir.path() / "out"), 1u << 20);

  Bytes damaged = testdata::ReadFileBytes(dir.path() / "big.gz");
  // Half the archive is cut off; with the default cap the damage still fails and leaves no file.
  damaged.resize(damaged.size() / 2);
  WriteFile(dir.path() / "cut.gz", damaged);
  EXPECT_FALSE(GunzipFile(dir.path() / "cut.gz", dir.path() / "cut"));
  EXPECT_FALSE(fs::exists(dir.path() / "cut"));
  WriteFile(dir.path() / "not.gz", Bytes{'n', 'o', 't', ' ', 'g', 'z'});
  EXPECT_FALSE(GunzipFile(dir.path() / "not.gz", dir.path() / "not"));
  EXPECT_FALSE(fs::exists(dir.path() / "not"));
}

// Images that unpack to a lot each stay within the drawing's total; each
// image that is not unpacked says why, and leaves no file to draw.
TEST(BoundImages, UnpackingStopsAtTheDrawingsTotalAndSaysWhy) {
  TempDir src;
  // Gzips n bytes of 'x' and returns the compressed bytes as an image under the given name.
  const auto gz = [&src](const std::string& name, std::size_t n) {
    WriteFile(src.path() / "raw", Bytes(n, 'x'));
    EXPECT_TRUE(GzipFile(src.path() / "raw", src.path() / name));
    const Bytes packed = testdata::ReadFileBytes(src.path() / name);
    return Image{name, std::string(packed.begin(), packed.end())};
  };
  // Traced: a and b unpack to 40000 each, 80000 in all; c would bring that to 120000, over 100000,
  // so it is refused; small adds 1000 to reach 81000, still within the total.
  constexpr std::uint64_t kTotal = 100000;
  const std::vector<Image> images = {
      gz("a.bmp.gz", 40000), gz("b.bmp.gz", 40000), gz("c.bmp.gz", 40000), gz("small.bmp.gz", 1000),
      {"broken.bmp.gz", "not gzip at all"},
  };
  TempDir dir;
  // A file of an earlier drawing under a name that now fails to unpack.
  WriteFile(dir.path() / "c.bmp", Bytes{'o', 'l', 'd'});
  TJwwData d;
  d.BindImageExp = true;
  d.BindImageFolder = dir.Folder();
  ASSERT_TRUE(d.FileInBytes(WithImages(images)));
  // FileInBytes only extracted the archives; BindImageExplode unpacks them afterwards, with the
  // drawing's total as its limit.
  d.BindImageExplode(kTotal);
  const struct {
    const char* file;
    TBindImageProblem problem;
  } expected[] = {
      {"a.bmp", TBindImageProblem::None},
      {"b.bmp", TBindImageProblem::None},
      {"c.bmp", TBindImageProblem::OverTotal},
      {"small.bmp", TBindImageProblem::None},  // still fits in what is left
      {"broken.bmp", TBindImageProblem::Damaged},
  };
  ASSERT_EQ(d.BindImageN(), 5);
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(expected[i].file);
    EXPECT_EQ(d.BindImage[i].problem, expected[i].problem);
    // Only images without a problem leave a file; for c.bmp this also means the old file written
    // at the start is gone.
    EXPECT_EQ(fs::exists(dir.path() / expected[i].file), expected[i].problem == TBindImageProblem::None);
  }
  std::uint64_t unpacked = 0;
  // Only .bmp files are summed, so the extracted .gz archives do not count against the total.
  for (const auto& e : fs::directory_iterator(dir.path())) {
    if (e.path().extension() == ".bmp") unpacked += fs::file_size(e.path());
  }
  EXPECT_LE(unpacked, kTotal);

  // An image whose file cannot be written is named too.
  TJwwData nowhere;
  nowhere.BindImageExp = true;
  // The folder does not exist, so writing fails, yet FileInBytes still succeeds and the entry
  // alone records the problem.
  nowhere.BindImageFolder = FromFsPath(dir.path() / "missing") + u"/";
  ASSERT_TRUE(nowhere.FileInBytes(WithImages({{"a.png", "AAAA"}})));
  EXPECT_EQ(nowhere.BindImage[0].problem, TBindImageProblem::WriteFailed);
}

TEST(BoundImages, PackCompressesAndRenamesTheEntry) {
  TempDir dir;
  WriteFile(dir.path() / "a.bmp", Bytes(5000, 'a'));
  TJwwData d;
  d.BindImageFolder = dir.Folder();
  d.BindImage = {{u"a.bmp", 5000, false}, {u"gone.bmp", 1, false}};
  // a.bmp is gzipped to a.bmp.gz beside it and its entry renamed while the file itself stays;
  // gone.bmp has no file and keeps its name.
  d.BindImagePack();
  EXPECT_EQ(d.BindImage[0].Fname, u"a.bmp.gz");
  EXPECT_EQ(d.BindImage[1].Fname, u"gone.bmp");
  EXPECT_TRUE(fs::exists(dir.path() / "a.bmp"));
  ASSERT_TRUE(GunzipFile(dir.path() / "a.bmp.gz", dir.path() / "back"));
  EXPECT_EQ(testdata::ReadFileBytes(dir.path() / "back"), Bytes(5000, 'a'));

  TempDir dst;
  // The copy places the uncompressed a.bmp in the destination even though the entry now names the
  // archive.
  d.BindImageCopy(FromFsPath(dst.path()));
  EXPECT_EQ(testdata::ReadFileBytes(dst.path() / "a.bmp"), Bytes(5000, 'a'));
}

TEST(BoundImages, WritingKeepsOnlyReferencedImagesThatExist) {
  TempDir dir;
  WriteFile(dir.path() / "pic.png.gz", Bytes{1, 2, 3});
  WriteFile(dir.path() / "unused.png", Bytes{4});
  WriteFile(dir.path() / "pic.png", Bytes{5});
  TJwwData d;
  d.DataDefaultSet();
  d.BindImageExr = true;
  d.BindImageFolder = dir.Folder();
  // The first entry in list order whose name starts with the reference is
  // chosen: pic.png.gz, not the later pic.png.
  d.BindImage = {{u"unused.png", 1, false}, {u"pic.png.gz", 3, false}, {u"gone.png", 1, false}, {u"pic.png", 1, false}};
  // The reference is matched without regard to case: PIC.png selects pic.png.gz.
  d.AddEntMoji(0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0, 3, 3, 0, 0, u"", u"^@BM%temp%PIC.png,100,50");
  d.AddEntMoji(0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0, 3, 3, 0, 0, u"", u"^@BM%temp%gone.png,100,50");
  d.AddEntPost();
  // Writing sets exf only on the entry it keeps: unused.png is not referenced, gone.png has no
  // file, and pic.png comes after the archive in list order.
  const Bytes bytes = JwwBytes(d, 700);
  EXPECT_TRUE(d.BindImage[1].exf);
  EXPECT_FALSE(d.BindImage[0].exf);
  EXPECT_FALSE(d.BindImage[2].exf);
  EXPECT_FALSE(d.BindImage[3].exf);
  TJwwData back;
  back.BindImageExr = true;
  ASSERT_TRUE(back.FileInBytes(bytes));
  ASSERT_EQ(back.BindImageN(), 1);
  EXPECT_EQ(back.BindImage[0].Fname, u"pic.png.gz");
  // Only the chosen archive is stored, with its three bytes.
  EXPECT_EQ(back.BindImage[0].Fsize, 3);
  // Without either flag no image is kept.
  d.BindImageExr = false;
  TJwwData none;
  none.BindImageExr = true;
  ASSERT_TRUE(none.FileInBytes(JwwBytes(d, 700)));
  EXPECT_EQ(none.BindImageN(), 0);
}

}  // namespace

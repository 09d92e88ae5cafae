// Images carried inside JWW drawings: the image section of the file and the
// files extracted into BindImageFolder.
#include <algorithm>
#include <filesystem>
#include <limits>
#include <system_error>
#include <unordered_set>
#include <utility>

#include "formats/jww/archive_reader.h"
#include "formats/jww/archive_writer.h"
#include "formats/jww/image_files.h"
#include "formats/jww/jww_doc_base.h"
#include "foundation/image_ref.h"
#include "foundation/paths.h"
#include "foundation/strings.h"

namespace {

constexpr std::u16string_view kGzExt = u".gz";
// Smallest entry of the section: an empty name and a size.
constexpr std::size_t kMinImageEntryBytes = 1 + 4;
// Files one drawing may extract; real drawings carry a handful of images.
constexpr int kMaxExtractedImages = 4096;
// Largest image stored back into a drawing: its size is a signed 32-bit value.
constexpr std::uint64_t kMaxStoredImageBytes = std::numeric_limits<std::int32_t>::max();

// What the images of a drawing may unpack to in folder: at most half of
// the room left there, so that as much stays for everything else.
std::uint64_t UnpackAllowance(std::u16string_view folder, std::uint64_t maxTotal) {
  std::error_code ec;
  const std::filesystem::space_info space = std::filesystem::space(ToFsPath(folder), ec);
  return ec ? maxTotal : std::min<std::uint64_t>(maxTotal, space.available / 2);
}

bool IsGz(std::u16string_view name) { return FileExtLower(name) == kGzExt; }

std::u16string WithoutGz(std::u16string_view name) {
  return std::u16string(IsGz(name) ? name.substr(0, name.size() - kGzExt.size()) : name);
}

}  // namespace

void TJwwDocBase::BindImageInit() { BindImage.clear(); }

bool TJwwDocBase::ReadBindImages(ArchiveReader& rd) {
  BindImageInit();
  if (!BindImageExp && !BindImageExr) return true;
  std::int32_t n = 0;
  if (!rd.Get(n)) return false;
  if (n < 0) {
    rd.Fail();
    return false;
  }
  BindImage.reserve(std::min<std::size_t>(static_cast<std::size_t>(n), rd.Remaining() / kMinImageEntryBytes));
  int extracted = 0;
  for (std::int32_t i = 0; i < n; ++i) {
    TBindImageType e;
    if (!rd.ReadCStrClean(e.Fname) || !rd.Get(e.Fsize)) return false;
    if (e.Fsize < 0) {
      rd.Fail();
      return false;
    }
    const bool content = !e.Fname.empty() && e.Fsize > 0;
    const std::uint8_t* bytes = content ? rd.Take(static_cast<std::size_t>(e.Fsize)) : nullptr;
    if (content && bytes == nullptr) return false;
    // A name that could leave the folder is never used, not even listed.
    if (!IsPlainImageName(e.Fname)) continue;
    if (BindImageExp && content) {
      if (extracted < kMaxExtractedImages) {
        NewFile out(ToFsPath(BindImageFolder + e.Fname));
        out.Write(std::span(bytes, static_cast<std::size_t>(e.Fsize)));
        if (out.Commit()) {
          ++extracted;
        } else {
          e.problem = TBindImageProblem::WriteFailed;
        }
      } else {
        e.problem = TBindImageProblem::OverTotal;
      }
    }
    BindImage.push_back(std::move(e));
  }
  return true;
}

void TJwwDocBase::WriteBindImages(ArchiveWriter& w) {
  for (auto& e : BindImage) e.exf = false;
  if (BindImageExp || BindImageExr) {
    // Names in upper case, sorted, with their place in the list: the names
    // a reference selects form one run of this order.
    std::vector<std::pair<std::u16string, std::size_t>> names;
    names.reserve(BindImage.size());
    for (std::size_t i = 0; i < BindImage.size(); ++i) names.emplace_back(StrUpper(BindImage[i].Fname), i);
    std::sort(names.begin(), names.end());
    std::unordered_set<std::u16string> seen;
    const auto select = [&](const std::u16string& text) {
      if (text.size() < kImageTempPrefix.size() + 1 || !text.starts_with(kImageTempPrefix)) return;
      const std::size_t comma = text.find(u',');
      if (comma == std::u16string::npos) return;
      std::u16string ref = StrUpper(std::u16string_view(text).substr(kImageTempPrefix.size(), comma - kImageTempPrefix.size()));
      if (!seen.insert(ref).second) return;
      // The first entry of the list whose name starts with the reference.
      std::size_t first = BindImage.size();
      for (auto it = std::lower_bound(names.begin(), names.end(), std::pair(ref, std::size_t{0}));
           it != names.end() && it->first.starts_with(ref); ++it) {
        first = std::min(first, it->second);
      }
      if (first < BindImage.size()) BindImage[first].exf = true;
    };
    for (const auto& m : EntMoji) select(m.str);
    for (const auto& d : EntBlockDef) {
      for (const auto& m : d.mMoji) select(m.str);
    }
  }
  std::int32_t k = 0;
  for (auto& e : BindImage) {
    if (e.exf) e.exf = IsPlainImageName(e.Fname) && IsFileExists(BindImageFolder + e.Fname);
    if (e.exf) ++k;
  }
  w.Put(k);
  std::vector<std::uint8_t> content;
  for (const auto& e : BindImage) {
    if (!e.exf) continue;
    w.WriteCStr(e.Fname);
    // An image that vanished or cannot be read keeps its place with no content.
    content.clear();
    if (!ReadSmallFile(ToFsPath(BindImageFolder + e.Fname), kMaxStoredImageBytes, content)) content.clear();
    w.Put(static_cast<std::int32_t>(content.size()));
    w.PutBytes(content);
  }
}

void TJwwDocBase::BindImageExplode() { BindImageExplode(kMaxUnpackedImagesBytes); }

void TJwwDocBase::BindImageExplode(std::uint64_t maxTotal) {
  std::uint64_t left = UnpackAllowance(BindImageFolder, maxTotal);
  for (auto& e : BindImage) {
    if (!IsGz(e.Fname) || !IsPlainImageName(e.Fname)) continue;
    const std::u16string src = BindImageFolder + e.Fname;
    if (!IsFileExists(src)) continue;
    const std::filesystem::path dst = ToFsPath(BindImageFolder + WithoutGz(e.Fname));
    const std::uint64_t limit = std::min(kMaxImageFileBytes, left);
    const TGunzipResult r = GunzipFile(ToFsPath(src), dst, limit);
    if (r) {
      left -= r.bytes;
      e.problem = TBindImageProblem::None;
    } else {
      e.problem = r.problem == TBindImageProblem::TooLarge && limit < kMaxImageFileBytes ? TBindImageProblem::OverTotal
                                                                                         : r.problem;
    }
  }
}

void TJwwDocBase::BindImagePack() {
  for (auto& e : BindImage) {
    if (IsGz(e.Fname) || !IsPlainImageName(e.Fname)) continue;
    const std::u16string src = BindImageFolder + e.Fname;
    if (!IsFileExists(src)) continue;
    const std::u16string gz = src + std::u16string(kGzExt);
    GzipFile(ToFsPath(src), ToFsPath(gz));
    if (IsFileExists(gz)) e.Fname += kGzExt;
  }
}

void TJwwDocBase::BindImageCopy(std::u16string_view dst) {
  const std::u16string folder = IncludePathDelim(dst);
  for (const auto& e : BindImage) {
    const std::u16string name = WithoutGz(e.Fname);
    if (!IsPlainImageName(name) || !IsFileExists(BindImageFolder + name)) continue;
    std::error_code ec;
    std::filesystem::copy_file(ToFsPath(BindImageFolder + name), ToFsPath(folder + name),
                               std::filesystem::copy_options::overwrite_existing, ec);
  }
}

void TJwwDocBase::BindImageDeleteFile() {
  for (const auto& e : BindImage) {
    if (IsPlainImageName(e.Fname) && IsFileExists(BindImageFolder + e.Fname)) DeleteFileSafe(BindImageFolder + e.Fname);
  }
}

void TJwwDocBase::BindImageDeleteGzFile() {
  for (const auto& e : BindImage) {
    if (IsGz(e.Fname) && IsPlainImageName(e.Fname)) DeleteFileSafe(BindImageFolder + e.Fname);
  }
}

void TJwwDocBase::BindImageDeleteNonGzFile() {
  for (const auto& e : BindImage) {
    const std::u16string name = WithoutGz(e.Fname);
    if (IsPlainImageName(name)) DeleteFileSafe(BindImageFolder + name);
  }
}

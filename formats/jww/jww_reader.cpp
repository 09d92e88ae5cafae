// Reading whole JWW files: header, element list, block definitions and the
// image section.
#include "formats/jww/archive_reader.h"
#include "foundation/file_bytes.h"
#include "formats/jww/jww_data.h"
#include "foundation/paths.h"

namespace {

// This is the count FileCheck reads from the start of the file. FileCheckBytes rejects fewer bytes
// than the signature plus its 4-byte version.
constexpr std::size_t kCheckBytes = 12;  // signature and version

}  // namespace

bool TJwwData::FileCheck(std::u16string_view FName) const {
  return FileCheckBytes(ReadFileHead(ToFsPath(FName), kCheckBytes));
}

// Reads only the header. ReadStoppedAt is recorded on failure as well as on success.
bool TJwwData::FileHeaderInBytes(std::span<const std::uint8_t> data) {
  DataInit();
  ArchiveReader rd(data);
  const bool ok = ReadHeaderBody(rd);
  ReadStoppedAt = ReadStop(rd, ok);
  return ok;
}

bool TJwwData::FileInBytes(std::span<const std::uint8_t> data) {
  DataInit();
  ArchiveReader rd(data);
  bool ok = ReadHeaderBody(rd);
  if (ok) {
    // The full read passes -1 as the last argument, while the preview passes ZMaxN or 0. Images
    // are read only when the lists succeed and the version has an image section. MakeBlockTree
    // runs once the header is read, even if the lists failed.
    ok = ReadEntityLists(rd, Enthd.jwVer, -1);
    if (ok && Enthd.jwVer >= kJwwImageSectionVersion) ok = ReadBindImages(rd);
    MakeBlockTree();
  }
  ReadStoppedAt = ReadStop(rd, ok);
  return ok;
}

bool TJwwData::FilePrevInBytes(std::span<const std::uint8_t> data, int ZMaxN) {
  DataInit();
  ArchiveReader rd(data);
  bool ok = ReadHeaderBody(rd);
  if (ok) {
    ok = ReadEntityLists(rd, Enthd.jwVer, ZMaxN > 0 ? ZMaxN : 0);
    MakeBlockTree();
  }
  ReadStoppedAt = ReadStop(rd, ok);
  return ok;
}


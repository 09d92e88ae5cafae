// Opening a drawing file of any of the four formats: the file is checked and
// read by its document, the shared file information and paper are set, the
// reference texts are looked up and the unified model JW is built. The view
// calls this; nothing here needs a window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "formats/jwc/jwc_data.h"
#include "formats/jwc/jwk_data.h"
#include "formats/jww/jws_data.h"
#include "formats/jww/jww_data.h"
#include "model/jw_data.h"

// The per-user folder for bound images: Brellan/TEMP/ in $XDG_CACHE_HOME,
// else in ~/.cache; created when missing. With trailing separator; empty
// when no such folder can be named.
std::u16string DefaultBindImageTemp();

// What an opening did.
struct TJwOpenResult {
  int JWtype = 0;       // the format opened: 1 JWW, 2 JWS, 3 JWC, 4 JWK; 0 when no format accepted the file
  bool ReadOk = false;  // the file was accepted and read completely
  // Where reading stopped when it was not complete: a byte offset in the file.
  std::optional<std::size_t> ReadStoppedAt;
  // Placements left out because they would have placed a block definition
  // inside itself (a damaged file; the rest of the drawing is shown).
  std::int32_t BlockCyclesCut = 0;
  // Block instances were left out at the bound of what a file may place.
  bool BlockLimitReached = false;
};

class TJwFileOpener {
 public:
  // Bound images go to BindImageTemp, or to DefaultBindImageTemp() while
  // that global is empty.
  TJwFileOpener();
  // Bound images go to imageFolder (with trailing separator); with an empty
  // folder they are only listed, never written or deleted.
  explicit TJwFileOpener(std::u16string imageFolder);
  // Deletes the images extracted for the open drawing.
  ~TJwFileOpener();
  TJwFileOpener(const TJwFileOpener&) = delete;
  TJwFileOpener& operator=(const TJwFileOpener&) = delete;

  TJwData JW;
  TJwwData JWW;
  TJwsData JWS;
  TJwcData JWC;
  TJwkData JWK;
  int JWtype = 0;  // format of the open drawing: 0 none, 1 JWW, 2 JWS, 3 JWC, 4 JWK
  // False when the open drawing's file could not be read completely; the
  // model then holds what was read, and ReadStoppedAt says where reading
  // stopped.
  bool ReadOk = false;
  std::optional<std::size_t> ReadStoppedAt;

  // Opens a file of any of the four formats: the one whose signature it
  // carries (its extension only says which format to ask first). A file
  // that no format accepts changes nothing and gives JWtype 0.
  TJwOpenResult OpenFile(std::u16string_view fn);
  // The same for a drawing's bytes in memory, without a file name.
  TJwOpenResult OpenBytes(std::span<const std::uint8_t> data);

  // False, changing nothing, when the file's signature or version is not
  // accepted. A file that fails later while reading is opened with what was
  // read.
  bool OpenFileJWW(std::u16string_view fn);
  bool OpenFileJWS(std::u16string_view fn);
  bool OpenFileJWC(std::u16string_view fn);
  bool OpenFileJWK(std::u16string_view fn);
  // Empties the four documents and deletes the images extracted for them.
  void JwwDataFree();

  const std::u16string& ImageFolder() const { return imageFolder_; }

 private:
  // A drawing to read: a file by name, or bytes in memory (name empty).
  struct Source {
    std::u16string_view name;
    const std::span<const std::uint8_t>* bytes = nullptr;
  };
  bool OpenJWW(const Source& s);
  bool OpenJWS(const Source& s);
  bool OpenJWC(const Source& s);
  bool OpenJWK(const Source& s);
  TJwOpenResult Open(const Source& s, std::u16string_view firstExtension);
  // Replaces the open drawing by an empty one of format type.
  void Begin(int type);
  void ResetDocuments();
  std::u16string imageFolder_;
};

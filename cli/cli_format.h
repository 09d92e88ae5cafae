// The formats tovik-cli reads. Each format plugs in with one source file
// that defines its CliFormat and one entry in the table of cli_formats.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/jww/jww_records.h"

// Element counts of a document as read, before any flattening.
struct CliDocumentCounts {
  std::int64_t lines = 0;
  std::int64_t arcs = 0;
  std::int64_t points = 0;
  std::int64_t texts = 0;
  std::int64_t dimensions = 0;
  std::int64_t solids = 0;
  std::int64_t blocks = 0;
  std::int64_t block_defs = 0;
  std::int64_t images = 0;
  std::optional<std::int64_t> virtual_points;  // formats that have them
};

struct CliReadOptions {
  // Folder (with trailing separator) into which bound images are
  // extracted; empty: images are only listed.
  std::u16string imageFolder;
  // Also unpack the gzip images there, as the viewer does, so that those
  // that cannot be unpacked are known.
  bool unpack = false;
};

// What writing changed in the drawing besides its version.
struct CliSaveNotes {
  int replaced = 0;          // characters written as "?": no Shift-JIS form
  int blockDefsDropped = 0;  // block definitions that nothing places
};

// A document read from a file.
class CliDocument {
 public:
  virtual ~CliDocument() = default;
  // The result of FileIn: the whole file was read.
  virtual bool ReadOk() const = 0;
  // Where reading stopped when it was not complete: a byte offset in the file.
  virtual std::optional<std::size_t> ReadStoppedAt() const = 0;
  virtual int Version() const = 0;
  // The format's summary lines, after the five file lines.
  virtual std::vector<std::u16string> SummaryLines() = 0;
  virtual CliDocumentCounts Counts() const = 0;
  // Block placements the document's block tree left out: those that would
  // place a definition inside itself, and whether it stopped at the bound
  // of what a file may place. Formats without blocks have none.
  virtual std::int32_t BlockCyclesCut() const { return 0; }
  virtual bool BlockTreeLimited() const { return false; }
  // The bound images with what became of them; formats without images
  // have none.
  virtual std::span<const TBindImageType> BoundImages() const { return {}; }
  // The document in its format's bytes, as its writer makes them; false
  // when the writer cannot store it.
  virtual bool Write(int version, std::vector<std::uint8_t>& out, CliSaveNotes& notes) = 0;
};

struct CliFormat {
  std::string_view name;          // "JWW"
  std::u16string_view extension;  // ".jww", lower case
  int minVersion;                 // versions save accepts
  int maxVersion;
  int defaultVersion;
  // True when the file's signature and version belong to the format.
  bool (*check)(const std::u16string& path);
  // Reads the whole file; null when the signature is not accepted.
  std::unique_ptr<CliDocument> (*open)(const std::u16string& path, const CliReadOptions& options);
};

std::span<const CliFormat* const> CliFormats();
// The format whose signature the file carries, else the one of its
// extension (which will then refuse it), else null.
const CliFormat* DetectFormat(const std::u16string& path);

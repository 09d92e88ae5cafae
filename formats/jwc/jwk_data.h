// A JWK figure: the symbol format of the DOS program. A small drawing
// without layers, paper or tables; its coordinates are real-world values
// that are divided by the figure's scale for display.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/sjis.h"
#include "formats/jwc/jwc_records.h"

class TJwkData {
 public:
  TEntJwkHeader Enthd;
  std::array<TEntJwcMojiType, 12> EntMjtp{};  // kinds 1 to 10 are used
  std::vector<TEntJwcLine> EntLine;
  std::vector<TEntJwcArc2> EntArc;
  std::vector<TEntJwcTen> EntTen;
  std::vector<TEntJwcMoji2> EntMoji;
  double MinWx = 0;
  double MinWy = 0;
  double MaxWx = 0;
  double MaxWy = 0;
  // Where the last read stopped when it failed: the offset of its first
  // read that did not fit, 0 for a file that could not be opened or is too
  // large; empty after a read that succeeded.
  std::optional<std::size_t> ReadStoppedAt;

  // Elements actually held.
  int lineN() const { return static_cast<int>(EntLine.size()); }
  int arcN() const { return static_cast<int>(EntArc.size()); }
  int tenN() const { return static_cast<int>(EntTen.size()); }
  int mojiN() const { return static_cast<int>(EntMoji.size()); }

  void DataInit();
  void DataFree();
  void DataDefaultSet();

  // The readers keep what was read before a failure. FilePrevIn reads at
  // most ZMaxN + 1 elements and leaves the defaults unset.
  static bool FileCheck(std::u16string_view FName);
  bool FileHeaderIn(std::u16string_view FName);
  bool FileIn(std::u16string_view FName);
  bool FilePrevIn(std::u16string_view FName, int ZMaxN);
  static bool FileCheckBytes(std::span<const std::uint8_t> data);
  bool FileHeaderInBytes(std::span<const std::uint8_t> data);
  bool FileInBytes(std::span<const std::uint8_t> data);
  bool FilePrevInBytes(std::span<const std::uint8_t> data, int ZMaxN);

  // Extents in scaled units (coordinates / scale), starting from the origin.
  void GetMinMaxZahyo();

  // Building: coordinates in the figure's own units, angles in degrees.
  bool AddEntPre();
  bool AddEntLine(int lg, int ly, int co, int tp, int fl, double px1, double py1, double px2, double py2);
  bool AddEntArc(int lg, int ly, int co, int tp, int fl, double px, double py, double pr, double ph, double psa,
                 double pea, double pka);
  bool AddEntMoji(int lg, int ly, int mn, int fl, double px1, double py1, double px2, double py2,
                  const std::u16string& ps);
  bool AddEntTen(int lg, int ly, int co, int fl, double px, double py);
  // Also sets dispScale so that the figure spans 100 display units.
  bool AddEntPost();

  // Writing stores the cleaned texts and the new pool size back in the
  // document. It fails, writing nothing, when a text's pool position does
  // not fit the 16-bit field the readers take it from, or a value does not
  // fit its field.
  bool FileOut(std::u16string_view FName);
  bool FileOutBytes(ByteString& out);
};

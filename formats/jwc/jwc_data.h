// A JWC drawing: the drawing format of the DOS program. Coordinates in the
// records are millimetres on the paper, origin at its lower-left corner; the
// file stores them in units of dataUnit millimetres.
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

// Virtual points are numbered 1 to 100.
constexpr int kJwcVtenMax = 100;

class TJwcData {
 public:
  TEntJwcHeader Enthd;
  std::array<TEntJwcVten, kJwcVtenMax + 1> EntVten{};  // index 0 is never imported
  std::array<TEntJwcMojiType, 12> EntMjtp{};  // kinds 1 to 10 are used
  std::array<TEntJwcLayerGroup, 16> EntLgrp{};
  std::array<TEntJwcLayer, 256> EntLay{};  // index group * 16 + layer
  std::vector<TEntJwcLine> EntLine;
  std::vector<TEntJwcArc2> EntArc;
  std::vector<TEntJwcMoji2> EntMoji;
  std::vector<TEntJwcTen> EntTen;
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
  int mojiN() const { return static_cast<int>(EntMoji.size()); }
  int tenN() const { return static_cast<int>(EntTen.size()); }

  void DataInit();
  void DataFree();
  // A blank new drawing on A0 paper with the DOS program's default tables.
  void DataDefaultSet();

  // The readers keep what was read before a failure. FilePrevIn reads at
  // most ZMaxN + 1 elements.
  static bool FileCheck(std::u16string_view FName);
  bool FileHeaderIn(std::u16string_view FName);
  bool FileIn(std::u16string_view FName);
  bool FilePrevIn(std::u16string_view FName, int ZMaxN);
  static bool FileCheckBytes(std::span<const std::uint8_t> data);
  bool FileHeaderInBytes(std::span<const std::uint8_t> data);
  bool FileInBytes(std::span<const std::uint8_t> data);
  bool FilePrevInBytes(std::span<const std::uint8_t> data, int ZMaxN);

  void GetMinMaxZahyo();
  void GetPaperSize(double& px, double& py) const;

  // Building: coordinates in millimetres, angles in degrees. lg and ly
  // outside 0 to 15 become 0; colours and line types pass the value checks.
  bool AddEntPre();
  bool AddEntLine(int lg, int ly, int co, int tp, int fl, double px1, double py1, double px2, double py2);
  bool AddEntArc(int lg, int ly, int co, int tp, int fl, double px, double py, double pr, double ph, double psa,
                 double pea, double pka);
  bool AddEntMoji(int lg, int ly, int mn, int fl, double px1, double py1, double px2, double py2,
                  const std::u16string& ps);
  bool AddEntTen(int lg, int ly, int co, int fl, double px, double py);
  // Sets the next of the virtual points 1 to 100; false when all are set.
  bool AddEntVten(int lg, int ly, double px, double py);
  bool AddEntPost();

  // Writing stores the cleaned texts and names and the new pool end back in
  // the document. It fails, writing nothing, when the string pool does not
  // fit the 16-bit address fields or a value does not fit its field.
  bool FileOut(std::u16string_view FName);
  bool FileOutBytes(ByteString& out);
};

// Millimetres per file unit: the paper width of psize / drawWidth; 1 for a
// paper-size code without a width.
float JwcDataUnit(const TEntJwcHeader& h);

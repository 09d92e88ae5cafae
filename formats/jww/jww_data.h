// The JWW document: a drawing of the Windows program, with its header,
// layer, pen, line-type and text-style tables, elements, blocks and bound
// images. Operations report failure by their result and never throw.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "formats/jww/jww_doc_base.h"
#include "formats/jww/jww_header.h"

// Versions JWW readers accept.
constexpr int kJwwMinVersion = 220;
constexpr int kJwwMaxVersion = 700;
// The file starts with this signature and the version.
constexpr std::u16string_view kJwwSignature = u"JwwData.";
// Header bytes that carry nothing: after the layer tables and after the
// dimension settings.
constexpr std::size_t kJwwUnusedBlock1 = 56;
constexpr std::size_t kJwwUnusedBlock2 = 4;
// Files from this version on end with the image section.
constexpr int kJwwImageSectionVersion = 700;

class TJwwData : public TJwwDocBase {
 public:
  TJwwData();

  TEntJwwHeader Enthd;
  std::vector<TEntJwwLayerGroup> EntLgrp;  // 16 groups
  std::vector<TEntJwwLayer> EntLay;        // 256: layer l of group g at g * 16 + l
  std::vector<TEntJwwColorNo> EntCol;      // pens 0..9
  std::vector<TEntJwwLineTypeNo> EntLtp1;  // 8 standard line types
  std::vector<TEntJwwRandomLineNo> EntLtp2;  // 5 random lines
  std::vector<TEntJwwLineTypeNo> EntLtp3;  // 4 double-pitch line types
  std::vector<TEntJwwColorExNo> EntColS;   // extended colours 0..256
  std::vector<TEntJwwLineTypeExNo> EntLtpS;  // extended line types 0..32
  std::vector<TEntJwwMojiType> EntMoj;     // text styles 1..10 at 0..9
  std::int32_t FileOutOpt = 0;             // 0x1 image names only, 0x8 no "%temp%" marker

  void DataInit() override;
  void DataFree();
  void DataDefaultSet();

  bool FileCheck(std::u16string_view FName) const;
  bool FileOut(std::u16string_view FName, int Ver);
  void SetFileOutOption(int n);
  void GetPaperSize(double& px, double& py) const;

  // The same from and to bytes in memory.
  static bool FileCheckBytes(std::span<const std::uint8_t> data);
  bool FileHeaderInBytes(std::span<const std::uint8_t> data) override;
  bool FileInBytes(std::span<const std::uint8_t> data) override;
  bool FilePrevInBytes(std::span<const std::uint8_t> data, int ZMaxN) override;
  // Bound images are taken from BindImageFolder.
  void FileOutBytes(int Ver, std::vector<std::uint8_t>& out);

  // Reads the header from the start of the data.
  bool ReadHeaderBody(ArchiveReader& rd);

 protected:
  TEntJwwListCounts ListCounts() override { return {&Enthd.n1, &Enthd.n2}; }
  const TEntJwwMojiType* TextStyle(int i) const override;

 private:
  void SizeTables();
  void WriteHeader(ArchiveWriter& w, int Ver) const;
};

// The JWS document: a figure (part drawing) of the Windows program. A short
// header with a base point and per-group scales, then the same element list
// and block definitions as a JWW drawing; no bound images.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "formats/jww/jww_doc_base.h"
#include "formats/jww/jww_header.h"
#include "formats/jww/ref_list.h"

constexpr int kJwsMinVersion = 230;
constexpr int kJwsMaxVersion = 700;

class TJwsData : public TJwwDocBase {
 public:
  TJwsData();

  TEntJwsHeader Enthd;
  std::vector<TEntJwwLayerGroup> EntLgrp;  // only adScale comes from the file
  std::vector<TEntJwwMojiType> EntMoj;     // empty after reading
  double MinWx = 0;
  double MinWy = 0;
  double MaxWx = 0;
  double MaxWy = 0;
  std::int32_t defmojref = 0;  // 1: dimension texts equal to a reference key are saved as its value
  std::vector<TStr2List> RefList;

  int RefListN() const { return static_cast<int>(RefList.size()); }

  void DataInit() override;
  void DataFree();
  void DataDefaultSet();
  void def_init();

  bool FileCheck(std::u16string_view FName) const;
  bool FileOut(std::u16string_view FName, int Ver);
  // Also stores the extents into the header when there is anything.
  bool AddEntPost() override;
  void GetMinMaxZahyo();
  void RefFileOpen(std::u16string_view fn);
  void MojRef_Check(std::u16string& s) const;

  static bool FileCheckBytes(std::span<const std::uint8_t> data);
  bool FileHeaderInBytes(std::span<const std::uint8_t> data) override;
  bool FileInBytes(std::span<const std::uint8_t> data) override;
  bool FilePrevInBytes(std::span<const std::uint8_t> data, int ZMaxN) override;
  void FileOutBytes(int Ver, std::vector<std::uint8_t>& out);

 protected:
  TEntJwwListCounts ListCounts() override { return {&Enthd.n1, &Enthd.n2}; }
  const TEntJwwMojiType* TextStyle(int i) const override;
  std::u16string DimensionText(std::u16string_view s) const override;

 private:
  bool ReadHeader(ArchiveReader& rd);
  // The version written: at or below 230 it is 230, and 300 becomes 351.
  static int WrittenVersion(int Ver);
};

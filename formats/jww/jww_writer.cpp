// Writing JWW files of any version from 220 to 700.
#include <algorithm>

#include "formats/jww/archive_writer.h"
#include "foundation/file_bytes.h"
#include "formats/jww/jww_data.h"
#include "foundation/numbers.h"
#include "foundation/paths.h"
#include "foundation/strings.h"

namespace {

// Table entry i, or an empty entry for a table that was never sized.
template <class T>
const T& Entry(const std::vector<T>& table, std::size_t i) {
  // Out-of-range indices return this shared default entry, so a header whose tables were never
  // sized still writes every fixed-count table in full.
  static const T kEmpty{};
  return i < table.size() ? table[i] : kEmpty;
}

// Values outside 0..0xFFFFFF are written as 0; for example, -1 becomes 0.
std::int32_t RgbOr0(std::int32_t c) { return c >= 0 && c <= 0xFFFFFF ? c : 0; }

}  // namespace

// Mirrors ReadHeaderBody field for field, with the same version gates. Ver, not Enthd.jwVer,
// chooses the layout, and any change here must be matched in the reader.
void TJwwData::WriteHeader(ArchiveWriter& w, int Ver) const {
  const TEntJwwHeader& h = Enthd;
  // Each char16_t of the signature is written as its low byte only.
  for (const char16_t c : kJwwSignature) w.Put(static_cast<std::uint8_t>(c));
  w.Put(static_cast<std::int32_t>(Ver));
  w.WriteCStr(h.strMemo);
  w.Put(h.nZumen);
  w.Put(h.nWriteGLay);
  for (std::size_t g = 0; g < 16; ++g) {
    const TEntJwwLayerGroup& grp = Entry(EntLgrp, g);
    w.Put(grp.anGLay);
    w.Put(grp.anWriteLay);
    w.Put(grp.adScale);
    w.Put(grp.anGLayProtect);
    for (std::size_t l = 0; l < 16; ++l) {
      const TEntJwwLayer& lay = Entry(EntLay, g * 16 + l);
      w.Put(lay.aanLay);
      w.Put(lay.aanLayProtect);
    }
  }
  w.PutFill(0x20, kJwwUnusedBlock1);
  for (std::int32_t v : {h.lnSunpou1, h.lnSunpou2, h.lnSunpou3, h.lnSunpou4, h.lnSunpou5}) w.Put(v);
  w.PutFill(0x00, kJwwUnusedBlock2);
  // For Ver up to 420, values below -101 are written as -101. For example, -450 is stored as -101,
  // which the reader turns back into bSenHaba100 with nMaxDrawWidBak -100.
  w.Put(Ver <= 420 && h.nMaxDrawWid < -101 ? std::int32_t{-101} : h.nMaxDrawWid);
  w.Put(h.DPPrtGenten_x);
  w.Put(h.DPPrtGenten_y);
  w.Put(h.dPrtBairitsu);
  w.Put(h.nPrtSet);
  w.Put(h.nMemoriMode);
  w.Put(h.dMemoriHyoujiMin);
  w.Put(h.dMemoriX);
  w.Put(h.dMemoriY);
  w.Put(h.DpMemoriKjTen_x);
  w.Put(h.DpMemoriKjTen_y);
  for (std::size_t i = 0; i < 256; ++i) w.WriteCStr(StrRemoveLineMarks(Entry(EntLay, i).aStrLayName));
  for (std::size_t g = 0; g < 16; ++g) w.WriteCStr(StrRemoveLineMarks(Entry(EntLgrp, g).aStrGLayName));
  w.Put(h.dKageLevel);
  w.Put(h.dKageIdo);
  w.Put(h.nKage9_15JiFlg);
  w.Put(h.dKabeKageLevel);
  if (Ver >= 300) {
    w.Put(h.dTenkuuZuLevel);
    w.Put(h.dTenkuuZuEnkoR);
  }
  w.Put(h.nMMTani3D);
  w.Put(h.dBairitsu);
  w.Put(h.DPGenten_x);
  w.Put(h.DPGenten_y);
  w.Put(h.dHanniBairitsu);
  w.Put(h.DPHanniGenten_x);
  w.Put(h.DPHanniGenten_y);
  if (Ver > 230) {
    for (std::size_t k = 1; k <= 8; ++k) {
      w.Put(h.dZoomJumpBairitsu[k]);
      w.Put(h.DPZoomJumpGenten_x[k]);
      w.Put(h.DPZoomJumpGenten_y[k]);
      w.Put(h.nZoomJumpGLay[k]);
    }
    w.Put(h.dDm11);
    w.Put(h.dDm12);
    w.Put(h.dDm13);
    w.Put(h.lnDm1);
    w.Put(h.dDm21);
    w.Put(h.dDm22);
    w.Put(h.dMojiBG);
    w.Put(h.nMojiBG);
  } else {
    for (std::size_t k = 1; k <= 4; ++k) {
      w.Put(h.dZoomJumpBairitsu[k]);
      w.Put(h.DPZoomJumpGenten_x[k]);
      w.Put(h.DPZoomJumpGenten_y[k]);
    }
  }
  for (double d : h.adFukusenSuuchi) w.Put(d);
  w.Put(h.dRyougawaFukusenTomeDe);
  // Screen pen widths are clamped to 1..16. The print pass below clamps print widths to 1..500 and
  // point radii to 0.1..10.
  for (std::size_t c = 0; c < 10; ++c) {
    const TEntJwwColorNo& pen = Entry(EntCol, c);
    w.Put(RgbOr0(pen.aPenColor));
    w.Put(std::clamp(pen.anPenWidth, 1, 16));
  }
  for (std::size_t c = 0; c < 10; ++c) {
    const TEntJwwColorNo& pen = Entry(EntCol, c);
    // Pen 0 always gets 0xFFFFFF as its print colour, whatever it holds.
    w.Put(c == 0 ? std::int32_t{0xFFFFFF} : RgbOr0(pen.aPrtPenColor));
    w.Put(std::clamp(pen.anPrtPenWidth, 1, 500));
    w.Put(std::clamp(pen.adPrtTenHankei, 0.1, 10.0));
  }
  for (std::size_t i = 0; i < 8; ++i) {
    const TEntJwwLineTypeNo& lt = Entry(EntLtp1, i);
    for (std::int32_t v : {lt.alLType, lt.anTokushuSenUintDot, lt.anTokushuSenPich, lt.anPrtTokushuSenPich}) w.Put(v);
  }
  for (std::size_t i = 0; i < 5; ++i) {
    const TEntJwwRandomLineNo& lt = Entry(EntLtp2, i);
    for (std::int32_t v : {lt.alLType, lt.anRandSenWide, lt.anTokushuSenPich, lt.anPrtRandSenWide,
                           lt.anPrtTokushuSenPich}) {
      w.Put(v);
    }
  }
  for (std::size_t i = 0; i < 4; ++i) {
    const TEntJwwLineTypeNo& lt = Entry(EntLtp3, i);
    for (std::int32_t v : {lt.alLType, lt.anTokushuSenUintDot, lt.anTokushuSenPich, lt.anPrtTokushuSenPich}) w.Put(v);
  }
  for (std::int32_t v : {h.nDrawGamenTen, h.nDrawPrtTen, h.nBitMapFirstDraw, h.nGyakuDraw, h.nGyakuSearch,
                         h.nColorPrint, h.nLayJunPrint, h.nColJunPrint, h.nPrtRenzoku, h.nPrtKyoutsuuGray}) {
    w.Put(v);
  }
  // Reverses the reader's packing. From Ver 600 on, nPrtDpi*10 is added, or 10 when nPrtDpi is not
  // positive; nPrtDpi 300 with flag 1 gives 3001. Below 600 only the flag is written, so reading
  // it back gives nPrtDpi 0.
  std::int32_t dpi = h.nPrtDispOnlyNonDraw;
  if (Ver >= 600) dpi += h.nPrtDpi > 0 ? h.nPrtDpi * 10 : 10;
  w.Put(dpi);
  if (Ver >= 223) {
    w.Put(h.lnDrawTime);
    w.Put(h.nEyeInit);
    w.Put(h.dEye_H_Ichi_1);
    w.Put(h.dEye_H_Ichi_2);
    w.Put(h.dEye_H_Ichi_3);
    w.Put(h.dEye_Z_Ichi_1);
    w.Put(h.dEye_Y_Ichi_1);
    w.Put(h.dEye_Z_Ichi_2);
    w.Put(h.dEye_Y_Ichi_2);
    w.Put(h.dEye_V_Ichi_3);
  }
  if (Ver >= 225) {
    w.Put(h.dSenNagasaSnpou);
    w.Put(h.dBoxSunpouX);
    w.Put(h.dBoxSunpouY);
    w.Put(h.dEnHankeiSnpou);
  }
  if (Ver >= 230) {
    w.Put(h.nSolidNinniColor);
    w.Put(h.SolidColor);
  }
  if (Ver >= 420) {
    for (std::size_t c = 0; c < 257; ++c) {
      const TEntJwwColorExNo& e = Entry(EntColS, c);
      w.Put(e.aPenColor);
      w.Put(e.anPenWidth);
    }
    for (std::size_t c = 0; c < 257; ++c) {
      const TEntJwwColorExNo& e = Entry(EntColS, c);
      std::u16string name = StrRemoveLineMarks(e.astrUDColorName);
      // A name made only of spaces or empty becomes "Color_" plus its index, for example
      // "Color_20".
      if (StrRemoveSpaces(name).empty()) name = u"Color_" + IntToText(static_cast<std::int32_t>(c));
      w.WriteCStr(name);
      // Entries 0..16 write their print colour. Later entries write their screen colour in that
      // slot.
      w.Put(c <= 16 ? e.aPrtPenColor : e.aPenColor);
      w.Put(e.anPrtPenWidth);
      w.Put(e.adPrtTenHankei);
    }
    // Extended line types 17..32 are user-defined; one without a usable
    // segment count is stored as the default user line type.
    const auto usable = [](std::size_t i, const TEntJwwLineTypeExNo& e) {
      const int s = e.anUDLTypeSegment;
      return i < 17 || s == 2 || s == 4 || s == 6 || s == 8;
    };
    for (std::size_t i = 0; i < 33; ++i) {
      const TEntJwwLineTypeExNo& e = Entry(EntLtpS, i);
      if (!usable(i, e)) {
        // An unusable entry is written as these four fixed values instead of its own.
        for (std::int32_t v : {static_cast<std::int32_t>(0xC3C3C3C3), 8, 1, 8}) w.Put(v);
        continue;
      }
      // A line-type pattern of 0 is written as -1.
      w.Put(e.alLType == 0 ? std::int32_t{-1} : e.alLType);
      w.Put(e.anTokushuSenUintDot);
      w.Put(e.anTokushuSenPich);
      w.Put(e.anPrtTokushuSenPich);
    }
    for (std::size_t i = 0; i < 33; ++i) {
      const TEntJwwLineTypeExNo& e = Entry(EntLtpS, i);
      const std::u16string defaultName = u"LType_" + IntToText(static_cast<std::int32_t>(i));
      // An unusable entry becomes a 2-segment type named LType_i, with pitches 1, 1 and then eight
      // zeros.
      if (!usable(i, e)) {
        w.WriteCStr(defaultName);
        w.Put(std::int32_t{2});
        for (std::size_t k = 1; k <= 10; ++k) w.Put(k <= 2 ? 1.0 : 0.0);
        continue;
      }
      std::u16string name = StrRemoveLineMarks(e.astrUDLTypeName);
      w.WriteCStr(name.empty() ? defaultName : name);
      w.Put(e.anUDLTypeSegment);
      for (std::size_t k = 1; k <= 10; ++k) w.Put(e.aadUDLTypePitch[k]);
    }
  }
  for (std::size_t i = 0; i < 10; ++i) {
    const TEntJwwMojiType& m = Entry(EntMoj, i);
    // Sizes pass through WrittenTextSize, which is the write-side counterpart of the MendTextSize
    // applied on reading.
    w.Put(WrittenTextSize(m.adMojiX));
    w.Put(WrittenTextSize(m.adMojiY));
    w.Put(m.adMojiD);
    w.Put(m.anMojiCol);
  }
  w.Put(WrittenTextSize(h.dMojiSizeX));
  w.Put(WrittenTextSize(h.dMojiSizeY));
  w.Put(h.dMojiKankaku);
  w.Put(h.nMojiColor);
  w.Put(h.nMojiShu);
  w.Put(h.dMojiSeiriGyouKan);
  w.Put(h.dMojiSeiriSuu);
  w.Put(h.nMojiKijunZureOn);
  for (double v : {h.adMojiKijunZureX0, h.adMojiKijunZureX1, h.adMojiKijunZureX2, h.adMojiKijunZureY0,
                   h.adMojiKijunZureY1, h.adMojiKijunZureY2}) {
    w.Put(v);
  }
}

// Clears out and builds the whole file in memory. WriteEntityLists receives both the target Ver
// and the loaded Enthd.jwVer. Images are added only for versions with an image section.
// FileOutReplaced takes whatever the writer reports through Replaced.
void TJwwData::FileOutBytes(int Ver, std::vector<std::uint8_t>& out) {
  out.clear();
  ArchiveWriter w(out);
  Enthd.jwID = kJwwSignature;
  WriteHeader(w, Ver);
  WriteEntityLists(w, Ver, Enthd.jwVer, {FileOutOpt, FileOutOpt});
  if (Ver >= kJwwImageSectionVersion) WriteBindImages(w);
  FileOutReplaced = w.Replaced();
}

bool TJwwData::FileOut(std::u16string_view FName, int Ver) {
  // A version the readers refuse would be written in vain.
  if (Ver < kJwwMinVersion || Ver > kJwwMaxVersion) return false;
  // The bytes are built completely before WriteFileAtomic is called. An allocation failure returns
  // false, while other exceptions pass through.
  try {
    std::vector<std::uint8_t> bytes;
    FileOutBytes(Ver, bytes);
    return static_cast<bool>(WriteFileAtomic(ToFsPath(FName), bytes));
  } catch (const std::bad_alloc&) {
    return false;
  }
}

// The JWW signature test and the header with its tables.
#include <cstdlib>

#include "formats/jww/archive_reader.h"
#include "formats/jww/jww_data.h"
#include "foundation/sjis.h"

namespace {

// Length of the signature; FileCheckBytes needs this many bytes plus 4 more for the little-endian
// 32-bit version that follows.
constexpr std::size_t kSignatureBytes = kJwwSignature.size();

}  // namespace

// Returns true only when the data holds the signature and a version, the signature decodes to
// kJwwSignature, and the version lies within kJwwMinVersion..kJwwMaxVersion inclusive. Shorter
// input returns false before any decoding. Bytes after the version are never looked at.
bool TJwwData::FileCheckBytes(std::span<const std::uint8_t> data) {
  if (data.size() < kSignatureBytes + 4) return false;
  if (SjisToStr(data.first(kSignatureBytes)) != kJwwSignature) return false;
  const auto ver = LoadLE<std::int32_t>(data.data() + kSignatureBytes);
  return ver >= kJwwMinVersion && ver <= kJwwMaxVersion;
}

// Resets each table to its fixed count of default entries. The fixed-count loops in ReadHeaderBody
// rely on these sizes to index in range. The counts are 16 groups, 16×16 = 256 layers, 257
// extended colours and 33 extended line types.
void TJwwData::SizeTables() {
  EntLgrp.assign(16, {});
  EntLay.assign(256, {});
  EntCol.assign(10, {});
  EntLtp1.assign(8, {});
  EntLtp2.assign(5, {});
  EntLtp3.assign(4, {});
  EntMoj.assign(10, {});
  EntColS.assign(257, {});
  EntLtpS.assign(33, {});
}

// The order of the reads below is the file layout, so moving or dropping one shifts every later
// field. Only a bad signature or version returns early. Later reads ignore their own results, and
// rd.ok() at the end decides the outcome.
bool TJwwData::ReadHeaderBody(ArchiveReader& rd) {
  SizeTables();
  TEntJwwHeader& h = Enthd;
  const std::uint8_t* sig = rd.Take(kSignatureBytes);
  if (sig == nullptr) return false;
  h.jwID = SjisToStr(std::span(sig, kSignatureBytes));
  if (h.jwID != kJwwSignature) return false;
  // The version must be known before the body, because several later sections are present only
  // from certain versions on.
  if (!rd.Get(h.jwVer)) return false;
  const int v = h.jwVer;
  if (v < kJwwMinVersion || v > kJwwMaxVersion) return false;
  rd.ReadCStr(h.strMemo);
  rd.Get(h.nZumen);
  rd.Get(h.nWriteGLay);
  // Each group's record is followed by its 16 layers, so layer l of group g lands at index g*16+l;
  // for example, group 2, layer 5 goes to 37.
  for (int g = 0; g < 16; ++g) {
    TEntJwwLayerGroup& grp = EntLgrp[static_cast<std::size_t>(g)];
    rd.Get(grp.anGLay);
    rd.Get(grp.anWriteLay);
    rd.Get(grp.adScale);
    rd.Get(grp.anGLayProtect);
    for (int l = 0; l < 16; ++l) {
      TEntJwwLayer& lay = EntLay[static_cast<std::size_t>(g * 16 + l)];
      rd.Get(lay.aanLay);
      rd.Get(lay.aanLayProtect);
    }
  }
  // This block is skipped unread; the writer fills the same length with 0x20 bytes.
  rd.Skip(kJwwUnusedBlock1);
  rd.Get(h.lnSunpou1);
  rd.Get(h.lnSunpou2);
  rd.Get(h.lnSunpou3);
  rd.Get(h.lnSunpou4);
  rd.Get(h.lnSunpou5);
  rd.Skip(kJwwUnusedBlock2);
  rd.Get(h.nMaxDrawWid);
  // Values of -101 or below set bSenHaba100 and derive nMaxDrawWidBak. For -500..-401 it is
  // 400-|c| (-450 gives -50). For -300..-201 it is |c|-200 (-250 gives 50). Any other value at or
  // below -101 gives -100. Values above -101 are copied unchanged.
  h.bSenHaba100 = false;
  h.nMaxDrawWidBak = h.nMaxDrawWid;
  if (h.nMaxDrawWid <= -101) {
    const int c = h.nMaxDrawWid;
    h.bSenHaba100 = true;
    if (c >= -500 && c <= -401) {
      h.nMaxDrawWidBak = 400 - std::abs(c);
    } else if (c >= -300 && c <= -201) {
      h.nMaxDrawWidBak = std::abs(c) - 200;
    } else {
      h.nMaxDrawWidBak = -100;
    }
  }
  rd.Get(h.DPPrtGenten_x);
  rd.Get(h.DPPrtGenten_y);
  rd.Get(h.dPrtBairitsu);
  rd.Get(h.nPrtSet);
  rd.Get(h.nMemoriMode);
  rd.Get(h.dMemoriHyoujiMin);
  rd.Get(h.dMemoriX);
  rd.Get(h.dMemoriY);
  rd.Get(h.DpMemoriKjTen_x);
  rd.Get(h.DpMemoriKjTen_y);
  // The names come after all the numeric layer data: 256 layer names first, then 16 group names,
  // in the same index order as above.
  for (auto& lay : EntLay) rd.ReadCStrClean(lay.aStrLayName);
  for (auto& grp : EntLgrp) rd.ReadCStrClean(grp.aStrGLayName);
  rd.Get(h.dKageLevel);
  rd.Get(h.dKageIdo);
  rd.Get(h.nKage9_15JiFlg);
  rd.Get(h.dKabeKageLevel);
  // These two values are present only from version 300 on.
  if (v >= 300) {
    rd.Get(h.dTenkuuZuLevel);
    rd.Get(h.dTenkuuZuEnkoR);
  }
  rd.Get(h.nMMTani3D);
  rd.Get(h.dBairitsu);
  rd.Get(h.DPGenten_x);
  rd.Get(h.DPGenten_y);
  rd.Get(h.dHanniBairitsu);
  rd.Get(h.DPHanniGenten_x);
  rd.Get(h.DPHanniGenten_y);
  // Above 230 there are 8 zoom jumps, each with a group layer, followed by extra values. At 230
  // and below there are only 4 jumps and no group layer. Either way index 0 of the arrays is not
  // read.
  if (v > 230) {
    for (int k = 1; k <= 8; ++k) {
      rd.Get(h.dZoomJumpBairitsu[k]);
      rd.Get(h.DPZoomJumpGenten_x[k]);
      rd.Get(h.DPZoomJumpGenten_y[k]);
      rd.Get(h.nZoomJumpGLay[k]);
    }
    rd.Get(h.dDm11);
    rd.Get(h.dDm12);
    rd.Get(h.dDm13);
    rd.Get(h.lnDm1);
    rd.Get(h.dDm21);
    rd.Get(h.dDm22);
    rd.Get(h.dMojiBG);
    rd.Get(h.nMojiBG);
  } else {
    for (int k = 1; k <= 4; ++k) {
      rd.Get(h.dZoomJumpBairitsu[k]);
      rd.Get(h.DPZoomJumpGenten_x[k]);
      rd.Get(h.DPZoomJumpGenten_y[k]);
    }
  }
  for (double& d : h.adFukusenSuuchi) rd.Get(d);
  rd.Get(h.dRyougawaFukusenTomeDe);
  // The 10 pens are read in two passes: screen colour and width for all of them, then the print
  // values for all of them.
  for (auto& pen : EntCol) {
    rd.Get(pen.aPenColor);
    rd.Get(pen.anPenWidth);
  }
  for (auto& pen : EntCol) {
    rd.Get(pen.aPrtPenColor);
    rd.Get(pen.anPrtPenWidth);
    rd.Get(pen.adPrtTenHankei);
  }
  for (auto& lt : EntLtp1) {
    rd.Get(lt.alLType);
    rd.Get(lt.anTokushuSenUintDot);
    rd.Get(lt.anTokushuSenPich);
    rd.Get(lt.anPrtTokushuSenPich);
  }
  for (auto& lt : EntLtp2) {
    rd.Get(lt.alLType);
    rd.Get(lt.anRandSenWide);
    rd.Get(lt.anTokushuSenPich);
    rd.Get(lt.anPrtRandSenWide);
    rd.Get(lt.anPrtTokushuSenPich);
  }
  for (auto& lt : EntLtp3) {
    rd.Get(lt.alLType);
    rd.Get(lt.anTokushuSenUintDot);
    rd.Get(lt.anTokushuSenPich);
    rd.Get(lt.anPrtTokushuSenPich);
  }
  rd.Get(h.nDrawGamenTen);
  rd.Get(h.nDrawPrtTen);
  rd.Get(h.nBitMapFirstDraw);
  rd.Get(h.nGyakuDraw);
  rd.Get(h.nGyakuSearch);
  rd.Get(h.nColorPrint);
  rd.Get(h.nLayJunPrint);
  rd.Get(h.nColJunPrint);
  rd.Get(h.nPrtRenzoku);
  rd.Get(h.nPrtKyoutsuuGray);
  // One stored integer packs two fields. For example, 3001 gives nPrtDpi 300 and
  // nPrtDispOnlyNonDraw 1. If the read fails, both fields keep their earlier values.
  std::int32_t dpi = 0;
  if (rd.Get(dpi)) {
    h.nPrtDpi = dpi / 10;
    h.nPrtDispOnlyNonDraw = dpi % 10;
  }
  if (v >= 223) {
    rd.Get(h.lnDrawTime);
    rd.Get(h.nEyeInit);
    rd.Get(h.dEye_H_Ichi_1);
    rd.Get(h.dEye_H_Ichi_2);
    rd.Get(h.dEye_H_Ichi_3);
    rd.Get(h.dEye_Z_Ichi_1);
    rd.Get(h.dEye_Y_Ichi_1);
    rd.Get(h.dEye_Z_Ichi_2);
    rd.Get(h.dEye_Y_Ichi_2);
    rd.Get(h.dEye_V_Ichi_3);
  }
  if (v >= 225) {
    rd.Get(h.dSenNagasaSnpou);
    rd.Get(h.dBoxSunpouX);
    rd.Get(h.dBoxSunpouY);
    rd.Get(h.dEnHankeiSnpou);
  }
  if (v >= 230) {
    rd.Get(h.nSolidNinniColor);
    rd.Get(h.SolidColor);
  }
  // From version 420 on, the extended tables follow. In each table every entry's numbers come
  // before every entry's name.
  if (v >= 420) {
    for (auto& c : EntColS) {
      rd.Get(c.aPenColor);
      rd.Get(c.anPenWidth);
    }
    for (auto& c : EntColS) {
      rd.ReadCStrClean(c.astrUDColorName);
      rd.Get(c.aPrtPenColor);
      rd.Get(c.anPrtPenWidth);
      rd.Get(c.adPrtTenHankei);
    }
    for (auto& lt : EntLtpS) {
      rd.Get(lt.alLType);
      rd.Get(lt.anTokushuSenUintDot);
      rd.Get(lt.anTokushuSenPich);
      rd.Get(lt.anPrtTokushuSenPich);
    }
    for (auto& lt : EntLtpS) {
      rd.ReadCStrClean(lt.astrUDLTypeName);
      rd.Get(lt.anUDLTypeSegment);
      // Only pitch slots 1..10 are read; slot 0 is left as it was.
      for (int k = 1; k <= 10; ++k) rd.Get(lt.aadUDLTypePitch[static_cast<std::size_t>(k)]);
    }
  }
  // Each size triple passes through MendTextSize as soon as it is read. On writing,
  // WrittenTextSize is applied to the same sizes.
  for (auto& m : EntMoj) {
    rd.Get(m.adMojiX);
    rd.Get(m.adMojiY);
    rd.Get(m.adMojiD);
    rd.Get(m.anMojiCol);
    MendTextSize(m.adMojiX, m.adMojiY, m.adMojiD);
  }
  rd.Get(h.dMojiSizeX);
  rd.Get(h.dMojiSizeY);
  rd.Get(h.dMojiKankaku);
  MendTextSize(h.dMojiSizeX, h.dMojiSizeY, h.dMojiKankaku);
  rd.Get(h.nMojiColor);
  rd.Get(h.nMojiShu);
  rd.Get(h.dMojiSeiriGyouKan);
  rd.Get(h.dMojiSeiriSuu);
  rd.Get(h.nMojiKijunZureOn);
  rd.Get(h.adMojiKijunZureX0);
  rd.Get(h.adMojiKijunZureX1);
  rd.Get(h.adMojiKijunZureX2);
  rd.Get(h.adMojiKijunZureY0);
  rd.Get(h.adMojiKijunZureY1);
  rd.Get(h.adMojiKijunZureY2);
  return rd.ok();
}

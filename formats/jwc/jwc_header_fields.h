// The values of the text header blocks in file order. Each visitor calls
// f(field) for every field of its block, so that the readers and the writers
// share one list. H is the header record, const or not.
#pragma once

#include "formats/jwc/jwc_records.h"

// JWC block 2: 32 values.
template <class H, class F>
void VisitJwcBlock2(H& h, F&& f) {
  f(h.lineCount);
  f(h.arcCount);
  f(h.mojiCount);
  f(h.tenCount);
  f(h.vtenCount);
  f(h.curFno);
  f(h.curMfno);
  f(h.curMlcol);
  f(h.curMpcol);
  f(h.wLayScale);
  f(h.wLayNo);
  f(h.psize);
  f(h.lcol);
  f(h.ltyp);
  f(h.plotOrgX);
  f(h.plotOrgY);
  f(h.lpitch1);
  f(h.lpitch2);
  f(h.drawtime);
  for (auto& w : h.penWidth) f(w);
  f(h.gridX);
  f(h.gridY);
  f(h.gridOrgX);
  f(h.gridOrgY);
  f(h.gridScale);
  f(h.drawWidth);
  f(h.flgPthin);
}
constexpr std::size_t kJwcBlock2Values = 32;

// JWC block 3: 28 values.
template <class H, class F>
void VisitJwcBlock3(H& h, F&& f) {
  f(h.mvDist);
  f(h.mtDist);
  f(h.arLen);
  f(h.arAng);
  f(h.locMR);
  f(h.flgMconma);
  f(h.flgMzeros);
  f(h.typLside);
  f(h.mvUnit);
  f(h.mvKeta);
  f(h.sOfsetXL);
  f(h.sOfsetXM);
  f(h.sOfsetXR);
  f(h.sOfsetYD);
  f(h.sOfsetYM);
  f(h.sOfsetYT);
  f(h.s1len);
  f(h.sOrgXm);
  f(h.sOrgYm);
  f(h.dlinDistB);
  for (auto& d : h.dlinDist) f(d);
  f(h.svScrnOX);
  f(h.svScrnOY);
  f(h.svScrnScl);
}
constexpr std::size_t kJwcBlock3Values = 28;

// JWC block 4: the two string-pool addresses (segment:offset texts, handled
// by the callers), then these 20 values.
template <class H, class F>
void VisitJwcBlock4Rest(H& h, F&& f) {
  f(h.subZm0X);
  f(h.subZm0Y);
  f(h.subZm0S);
  f(h.subZm1X);
  f(h.subZm1Y);
  f(h.subZm1S);
  f(h.subZm2X);
  f(h.subZm2Y);
  f(h.subZm2S);
  f(h.subZm3X);
  f(h.subZm3Y);
  f(h.subZm3S);
  f(h.subZm4X);
  f(h.subZm4Y);
  f(h.subZm4S);
  f(h.hiIdo);
  f(h.hiHi);
  f(h.hiTaka);
  f(h.flgHok);
  f(h.flg25Dm);
}
constexpr std::size_t kJwcBlock4Values = 22;

// JWK block 2: 9 values.
template <class H, class F>
void VisitJwkBlock2(H& h, F&& f) {
  f(h.lineCount);
  f(h.arcCount);
  f(h.tenCount);
  f(h.mojiCount);
  f(h.org_x);
  f(h.org_y);
  f(h.dispScale);
  f(h.strSpace);
  f(h.scale);
}
constexpr std::size_t kJwkBlock2Values = 9;

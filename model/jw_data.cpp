// The model's life cycle, its element adders and its reference texts.
#include "model/jw_data.h"

#include <new>
#include <utility>

#include "foundation/colors.h"
#include "foundation/dates.h"
#include "model/model_globals.h"
#include "render/attributes.h"

namespace {

// Appends the element and its entity-list entry; on failure neither stays.
template <class T, class R>
bool Append(std::vector<T>& list, R&& e, std::vector<TEntJwNo>& no, int kind, int srcB, int srcE) {
  // Taken before the push, so the new entry points at the element about to be added.
  const auto index = static_cast<std::int32_t>(list.size());
  try {
    list.push_back(std::forward<R>(e));
  } catch (const std::bad_alloc&) {
    return false;
  }
  // When the entry cannot be added, the element is removed too, so every element added here has
  // exactly one entry.
  try {
    // edf starts at -1 because no pass has drawn the element yet.
    no.push_back({kind, index, -1, srcB, srcE});
  } catch (const std::bad_alloc&) {
    list.pop_back();
    return false;
  }
  return true;
}

// Empties the vector and gives its memory back.
template <class T>
void Release(std::vector<T>& v) {
  // Swapping with an empty vector frees the capacity, which clear alone keeps.
  std::vector<T>().swap(v);
}

}  // namespace

TJwData::TJwData() { DataInit(); }

TJwData::~TJwData() {
  DataFree();
  // Reset only when it points at this model's list, so a list set elsewhere stays.
  if (TextRefList == &RefList) TextRefList = nullptr;
}

void TJwData::DataInit() {
  // Freeing first lets a model in use be reset: its old lists and GraAtt go before new ones are
  // made.
  DataFree();
  BlockLimitReached = false;
  JwFileName.clear();
  JwDrawTime.clear();
  JwMemo.clear();
  JwMemo1.clear();
  JwMemo2.clear();
  JwPrtBai = 1.0;
  JwFileDate = DateTimeNow();
  BackColorNo = 0;
  JwwColorMode = 2;
  JwwLtypeMode = 2;
  LtypeDotPitch = 0.035;
  JwwDpiFlag = 0;
  JwcColorReset = true;
  JwcLtypeReset = true;
  JwsColorReset = true;
  JwsLtypeReset = true;

  // GraAtt is null from DataFree until the next DataInit makes a new one.
  GraAtt = std::make_unique<TgraAttribute>();
  TgraAttribute& g = *GraAtt;
  g.SetDisplayMode(true);
  g.SetBackColor(BackColorNo);
  g.SetDefaultColor();
  g.SetDefaultLayer();
  g.SetDefaultWidth();
  g.SetDefaultTenR();
  g.SetDefaultLtype();
  g.SetDispHojo(1);
  g.SetDispKijun(1);
  g.SetGrayColor(RgbToArgb(128, 128, 128));
  g.SetAll1Color(false);
  // Must come after the defaults above, since it takes the look of the tables GraAtt now has.
  ResetScreenLook();
  Grid = TJwGrid{};
  TextRefList = &RefList;
}

void TJwData::DataFree() {
  // The tables are left empty; SizeTables sizes them again.
  BindImageFolder.clear();
  Release(RefList);
  ClearTables();
  Release(EntNo);
  Release(EntLine);
  Release(EntEnko);
  Release(EntTen);
  Release(EntMoji);
  Release(EntSolid);
  Index.Clear();
  GraAtt.reset();
}

void TJwData::ClearTables() {
  Release(EntLgrp);
  Release(EntLay);
  Release(EntCol);
  Release(EntLtp1);
  Release(EntLtp2);
  Release(EntLtp3);
  Release(EntColS);
  Release(EntLtpS);
  Release(EntMoj);
}

void TJwData::SizeTables() {
  // These sizes match the index ranges of the fields, for example 257 colours as index 0 plus
  // 1..256.
  EntLgrp.assign(16, {});
  EntLay.assign(256, {});
  EntCol.assign(10, {});
  EntLtp1.assign(8, {});
  EntLtp2.assign(5, {});
  EntLtp3.assign(4, {});
  EntColS.assign(257, {});
  EntLtpS.assign(33, {});
  EntMoj.assign(10, {});
}

bool TJwData::AddLine(const TEntJwwLine& e, int srcB, int srcE) {
  return Append(EntLine, e, EntNo, kJwLine, srcB, srcE);
}
bool TJwData::AddEnko(const TEntJwwEnko& e, int srcB, int srcE) {
  return Append(EntEnko, e, EntNo, kJwEnko, srcB, srcE);
}
bool TJwData::AddTen(const TEntJwwTen& e, int srcB, int srcE) { return Append(EntTen, e, EntNo, kJwTen, srcB, srcE); }
bool TJwData::AddMoji(const TEntJwwMoji& e, int srcB, int srcE) {
  return Append(EntMoji, e, EntNo, kJwMoji, srcB, srcE);
}
bool TJwData::AddMoji(TEntJwwMoji&& e, int srcB, int srcE) {
  return Append(EntMoji, std::move(e), EntNo, kJwMoji, srcB, srcE);
}
bool TJwData::AddSolid(const TEntJwwSolid& e, int srcB, int srcE) {
  return Append(EntSolid, e, EntNo, kJwSolid, srcB, srcE);
}

double TJwData::GroupScale(int g) const {
  // Groups outside the table, and any group while the tables are empty, scale by 1.
  return g >= 0 && g < static_cast<int>(EntLgrp.size()) ? EntLgrp[static_cast<std::size_t>(g)].adScale : 1.0;
}

void TJwData::RefFileOpen(std::u16string_view fn) {
  Release(RefList);
  RefList = LoadRefList(fn);
  TextRefList = &RefList;
}

// The measurement list, the steps of each function click by click, point
// picking and the scales of the real values.
#include "viewer/measure.h"

#include <array>

#include "render/attributes.h"
#include "viewer/measure_parts.h"

using namespace measure;

namespace {

constexpr std::array<TMeasureFunction, 11> kFunctions = {{
    {1000, u"要素情報", u"【要素を指示して下さい】"},
    {1010, u"要素情報（線分）", u"【線分要素を指示して下さい】"},
    {1020, u"要素情報（円弧）", u"【円弧要素を指示して下さい】"},
    {1030, u"要素情報（点）", u"【点要素を指示して下さい】"},
    {1040, u"要素情報（文字）", u"【文字要素を指示して下さい】"},
    {1050, u"要素情報（ソリッド）", u"【ソリッド要素を指示して下さい】"},
    {1100, u"距離測定（２点）", u"【距離測定：始点を指示して下さい】"},
    {1110, u"距離測定（２点円弧長）　※反時計回り", u"【距離測定(弧長)：円弧を指示して下さい】"},
    {1120, u"距離測定（３点円弧長）", u"【距離測定(弧長)：始点を指示して下さい】"},
    {1200, u"面積測定（三角形）", u"【面積測定：第１点を指示して下さい】"},
    {1210, u"面積測定（円弧・ソリッド）", u"【面積測定：円弧・ソリッド要素を指示して下さい】"},
}};

// Kind masks of the searches.
constexpr int kMaskLine = 1;
constexpr int kMaskArc = 2;
constexpr int kMaskTen = 4;
constexpr int kMaskMoji = 8 | 16;
constexpr int kMaskSolid = 32;
constexpr int kMaskAll = kMaskLine | kMaskArc | kMaskTen | kMaskMoji | kMaskSolid;

// The kinds each element-information function picks.
int InfoMask(int funcNo) {
  switch (funcNo) {
    case 1010: return kMaskLine;
    case 1020: return kMaskArc;
    case 1030: return kMaskTen;
    case 1040: return kMaskMoji;
    case 1050: return kMaskSolid;
    default: return kMaskAll;
  }
}

constexpr int kLayersPerGroup = TgraAttribute::kLayerCount / TgraAttribute::kGLayerCount;

// Scales no drawing uses; within them the real value of any point a view
// can show stays finite.
constexpr double kMaxGroupScale = 1e100;

}  // namespace

std::span<const TMeasureFunction> MeasureFunctions() { return kFunctions; }

TJwMeasure::TJwMeasure(const TJwData& jw, TMeasureView& view) : jw_(jw), view_(view) {}

void TJwMeasure::Init() {
  FuncNo = 0;
  FuncMess.clear();
  FuncComm.clear();
  FuncPos.clear();
  FuncEntN = -1;
  FuncTLen = 0;
}

void TJwMeasure::Choose(const TMeasureFunction& f) {
  FuncNo = f.FuncNo;
  FuncComm = f.prompt;
  view_.dispDraw();
}

void TJwMeasure::MyFunc(double MX, double MY) {
  // Every first step, and every click of a one-step function, starts a
  // fresh result text.
  if (FuncNo % 10 == 0) FuncMess.clear();
  // The point of the click; a click that picks none ends the step there.
  std::optional<TVec> p;
  const auto pick = [&] {
    p = PickPoint(MX, MY);
    return p.has_value();
  };
  switch (FuncNo) {
    case 1000:
    case 1010:
    case 1020:
    case 1030:
    case 1040:
    case 1050: {
      const int i = jw_.SearchEnt(InfoMask(FuncNo), MX, MY);
      if (i >= 0) MyFuncSub01(i);
      break;
    }

    case 1100:
      FuncPos.clear();
      FuncTLen = 0;
      if (!pick()) break;
      FuncComm = u"【距離測定：終点を指示して下さい】";
      PutPos(0, *p);
      FuncNo = 1101;
      view_.dispDraw();
      break;
    case 1101:
      if (!pick()) break;
      PutPos(1, *p);
      MyFuncSub02();
      FuncNo = 1102;
      view_.dispDraw();
      break;
    case 1102: {
      // The next leg starts at the previous end point.
      if (!pick()) break;
      const TVec from = FuncPos.empty() ? *p : FuncPos.back();
      PutPos(0, from);
      PutPos(1, *p);
      MyFuncSub02();
      view_.dispDraw();
      break;
    }

    case 1110: {
      FuncEntN = -1;
      FuncPos.clear();
      const int i = jw_.SearchEnt(kMaskArc, MX, MY);
      const TEntJwwEnko* arc = ArcOf(i);
      if (arc == nullptr || !Circular(arc->dHenpeiRitsu)) break;
      FuncComm = u"【距離測定(２点円弧長)：始点を指示して下さい】";
      view_.dispDraw();
      view_.dispDrawRb1(i);
      FuncEntN = i;
      FuncNo = 1111;
      break;
    }
    case 1111:
      if (!pick()) break;
      FuncComm = u"【距離測定(２点円弧長)：終点を指示して下さい】";
      PutPos(0, *p);
      FuncNo = 1112;
      view_.dispDraw();
      break;
    case 1112:
      if (!pick()) break;
      PutPos(1, *p);
      MyFuncSub03();
      FuncNo = 1110;
      FuncEntN = -1;
      FuncComm = u"【距離測定(２点円弧長)：円弧を指示して下さい】";
      view_.dispDraw();
      break;

    case 1120:
      FuncEntN = -1;
      FuncPos.clear();
      if (!pick()) break;
      FuncComm = u"【距離測定(３点円弧長)：終点を指示して下さい】";
      PutPos(0, *p);
      FuncNo = 1121;
      view_.dispDraw();
      break;
    case 1121:
      if (!pick()) break;
      FuncComm = u"【距離測定(３点円弧長)：通過点を指示して下さい】";
      PutPos(1, *p);
      FuncNo = 1122;
      view_.dispDraw();
      break;
    case 1122:
      if (!pick()) break;
      PutPos(2, *p);
      MyFuncSub04();
      FuncNo = 1120;
      FuncComm = u"【距離測定(３点円弧長)：始点を指示して下さい】";
      view_.dispDraw();
      break;

    case 1200:
      FuncPos.clear();
      FuncTLen = 0;
      if (!pick()) break;
      FuncComm = u"【面積測定：第２点を指示して下さい】";
      PutPos(0, *p);
      FuncNo = 1201;
      view_.dispDraw();
      break;
    case 1201:
      if (!pick()) break;
      FuncComm = u"【面積測定：第３点を指示して下さい】";
      PutPos(1, *p);
      FuncNo = 1202;
      view_.dispDraw();
      break;
    case 1202:
      if (!pick()) break;
      PutPos(2, *p);
      MyFuncSub05();
      FuncComm = u"【面積測定：第１点を指示して下さい】";
      FuncNo = 1203;
      view_.dispDraw();
      break;
    case 1203:
      // The next triangle; the total goes on.
      FuncPos.clear();
      if (!pick()) break;
      FuncComm = u"【面積測定：第２点を指示して下さい】";
      PutPos(0, *p);
      FuncNo = 1201;
      view_.dispDraw();
      break;

    case 1210: {
      const int i = jw_.SearchEnt(kMaskArc | kMaskSolid, MX, MY);
      if (i >= 0) MyFuncSub06(i);
      break;
    }

    default:
      FuncMess.clear();
      FuncComm.clear();
      break;
  }
}

// A crossing of lines and arcs, else a characteristic point of any element;
// none when the click is on neither.
std::optional<TVec> TJwMeasure::PickPoint(double MX, double MY) const {
  double tx = 0;
  double ty = 0;
  int id1 = -1;
  int id2 = -1;
  if (jw_.SearchCTen(kMaskLine | kMaskArc, MX, MY, tx, ty, id1, id2)) return TVec{tx, ty};
  if (jw_.SearchTTen(kMaskAll, MX, MY, tx, ty) >= 0) return TVec{tx, ty};
  return std::nullopt;
}

void TJwMeasure::PutPos(int k, TVec p) {
  if (k < 0 || k >= kMaxFuncPos) return;
  FuncPos.resize(static_cast<std::size_t>(k) + 1);
  FuncPos[static_cast<std::size_t>(k)] = p;
}

const TEntJwNo* TJwMeasure::EntryOf(int i) const {
  if (i < 0 || i >= jw_.EntNoN()) return nullptr;
  const TEntJwNo& n = jw_.EntNo[static_cast<std::size_t>(i)];
  int count = 0;
  switch (n.EntType) {
    case kJwLine: count = jw_.EntLineN(); break;
    case kJwEnko: count = jw_.EntEnkoN(); break;
    case kJwTen: count = jw_.EntTenN(); break;
    case kJwMoji: count = jw_.EntMojiN(); break;
    case kJwSolid: count = jw_.EntSolidN(); break;
    default: return nullptr;
  }
  return n.EntNo >= 0 && n.EntNo < count ? &n : nullptr;
}

const TEntJwwEnko* TJwMeasure::ArcOf(int i) const {
  const TEntJwNo* n = EntryOf(i);
  if (n == nullptr || n->EntType != kJwEnko) return nullptr;
  return &jw_.EntEnko[static_cast<std::size_t>(n->EntNo)];
}

// A group the model lacks, or a scale that is no usable positive number (a
// damaged file), is measured 1:1 rather than giving infinite or undefined
// real values.
TScale TJwMeasure::GroupScale(int group) const {
  TScale s;
  s.group = group;
  if (group >= 0 && group < static_cast<int>(jw_.EntLgrp.size())) {
    const double scale = jw_.EntLgrp[static_cast<std::size_t>(group)].adScale;
    if (scale >= 1 / kMaxGroupScale && scale <= kMaxGroupScale) s.r = 1 / scale;
  }
  return s;
}

TScale TJwMeasure::CurrentScale() const {
  int group = 0;
  if (GraAtt && GraAtt->jwvCLay >= 0 && GraAtt->jwvCLay < TgraAttribute::kLayerCount) {
    group = GraAtt->jwvCLay / kLayersPerGroup;
  }
  return GroupScale(group);
}

std::u16string measure::ResultHeader(std::u16string_view title, const TScale& s) {
  std::u16string h(title);
  h += u"　現在レイヤグループ[";
  h += Int(s.group);
  h += u"] 尺度:";
  h += Gen(s.r);
  return h;
}

// Distances: two points with a running total, along an arc between two
// points, and along the arc through three points.
#include <cmath>

#include "viewer/measure.h"
#include "viewer/measure_parts.h"

using namespace measure;

namespace {

// A counter-clockwise turn in [0, 2pi): angles within the tolerance of
// each other turn by nothing, not by a whole circle.
double CcwTurn(double from, double to) {
  const double t = to - from;
  if (std::abs(t) <= kTol) return 0;
  return t < 0 ? t + kTwoPi : t;
}

// Length along an arc of radius r turning by theta, paper and real, and the
// angle.
std::u16string ArcLengthLines(double theta, double radius, const TScale& s) {
  const double length = theta * radius;
  std::u16string t = u"　距離（円弧長）:" + F8(length) + std::u16string(kPaperMm);
  AddLine(t, u"　距離（円弧長）:" + F8(s.Real(length)) + std::u16string(kRealMm));
  AddLine(t, u"　円弧角度:" + F8(RadToDeg(theta)) + std::u16string(kDegree));
  return t;
}

}  // namespace

void TJwMeasure::MyFuncSub02() {
  if (FuncPosN() < 2) return;
  const TScale s = CurrentScale();
  const TVec p0 = FuncPos[0];
  const TVec p1 = FuncPos[1];
  const double d = GetDist(p0.x, p0.y, p1.x, p1.y);
  const double dx = std::abs(p1.x - p0.x);
  const double dy = std::abs(p1.y - p0.y);
  const double a = RadToDeg(GetAngle(p1.x - p0.x, p1.y - p0.y));
  FuncTLen += RoundDigit(s.Real(d), 8, 2);

  if (!FuncMess.empty()) FuncMess += kCrLf;
  FuncMess += ResultHeader(u"距離計測（２点）", s);
  AddLine(FuncMess, u"　距離:" + F8(d) + u"　Ｘ距離:" + F8(dx) + u"　Ｙ距離:" + F8(dy) + std::u16string(kPaperMm));
  AddLine(FuncMess, u"　距離:" + F8(s.Real(d)) + u"　Ｘ距離:" + F8(s.Real(dx)) + u"　Ｙ距離:" + F8(s.Real(dy)) +
                        std::u16string(kRealMm));
  AddLine(FuncMess, u"　角度:" + F8(a) + u" [°]　　合計距離:" + Gen(FuncTLen) + u" [mm]");
}

void TJwMeasure::MyFuncSub03() {
  const TEntJwwEnko* arc = ArcOf(FuncEntN);
  if (FuncPosN() < 2 || arc == nullptr || !Circular(arc->dHenpeiRitsu)) return;
  const TScale s = CurrentScale();
  const TVec c{arc->start_x, arc->start_y};
  const TVec p0 = FuncPos[0];
  const TVec p1 = FuncPos[1];
  // A point at the centre (the arc's own centre snap, or any point of an
  // arc of radius 0) has no direction on the circle: it measures no turn.
  const bool directions =
      arc->dHankei > kTol && GetDist(c.x, c.y, p0.x, p0.y) > kTol && GetDist(c.x, c.y, p1.x, p1.y) > kTol;
  const double theta = directions ? CcwTurn(GetAngle(p0.x - c.x, p0.y - c.y), GetAngle(p1.x - c.x, p1.y - c.y)) : 0;

  FuncMess = ResultHeader(u"距離計測（２点円弧長）", s);
  AddLine(FuncMess, ArcLengthLines(theta, arc->dHankei, s));
}

void TJwMeasure::MyFuncSub04() {
  if (FuncPosN() < 3) return;
  const TScale s = CurrentScale();
  const TVec p0 = FuncPos[0];  // start
  const TVec p1 = FuncPos[1];  // end
  const TVec p2 = FuncPos[2];  // passed through
  FuncMess = ResultHeader(u"距離計測（３点円弧長）", s);

  double cx = 0, cy = 0, r = 0, sa = 0, ea = 0;
  bool first = false;
  if (Circle3Pt(p0.x, p0.y, p2.x, p2.y, p1.x, p1.y, cx, cy, r, sa, ea, first) == 0) {
    // Collinear or coincident points: the straight distance.
    const double d = GetDist(p0.x, p0.y, p1.x, p1.y);
    AddLine(FuncMess, u"　距離:" + F8(d) + std::u16string(kPaperMm));
    AddLine(FuncMess, u"　距離:" + F8(s.Real(d)) + std::u16string(kRealMm));
    return;
  }
  AddLine(FuncMess, ArcLengthLines(CcwTurn(sa, ea), r, s));
}

// Measurement and element information in the view's function mode: the
// functions of the measurement list, what each click does in the chosen
// function, and the result texts the user copies from the result memo.
// Clicks pick what the last whole-drawing pass drew (the searches of the
// model), so a render must have run before the first click.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/geometry.h"
#include "model/jw_data.h"

namespace measure {
struct TScale;
}

// What a measurement asks of the view it runs in.
class TMeasureView {
 public:
  virtual ~TMeasureView() = default;
  virtual void dispDraw() = 0;           // redraw: shows FuncComm and crosses at FuncPos
  virtual void dispDrawRb1(int id) = 0;  // highlight entry id of JW.EntNo
};

// One entry of the measurement list: its function number, the list text and
// the prompt shown when it is chosen.
struct TMeasureFunction {
  int FuncNo;
  std::u16string_view entry;
  std::u16string_view prompt;
};

// The eleven list entries, in list order.
std::span<const TMeasureFunction> MeasureFunctions();

// The measurement half of the view panel. FuncNo names the function and
// its step (1100 the first click of the two-point distance, 1101 the
// second, ...); each result leaves it at a step that starts the next
// measurement, so measurements repeat without choosing again.
class TJwMeasure {
 public:
  // Picked points are kept for the crosses of the picture; no step needs
  // more than three.
  static constexpr int kMaxFuncPos = 10;

  TJwMeasure(const TJwData& jw, TMeasureView& view);

  int FuncNo = 0;             // 0: no function
  std::u16string FuncMess;    // result text, lines separated by CR LF
  std::u16string FuncComm;    // prompt for the next click
  std::vector<TVec> FuncPos;  // points picked so far, in drawing coordinates
  int FuncPosN() const { return static_cast<int>(FuncPos.size()); }
  int FuncEntN = -1;    // the arc of a two-point arc length (JW.EntNo index), -1 none
  double FuncTLen = 0;  // running total of distances (mm) or areas (mm2)

  // What opening a file resets: no function, no result, no points.
  void Init();
  // A click on the list: the function and its prompt, then a redraw that
  // shows the prompt. The points of an earlier function stay until the
  // new function's first step replaces them.
  void Choose(const TMeasureFunction& f);
  // One click at drawing point (MX, MY).
  void MyFunc(double MX, double MY);

  // Element information of JW.EntNo entry i.
  void MyFuncSub01(int i);
  // Distance of FuncPos[0] and FuncPos[1], added to the total.
  void MyFuncSub02();
  // Length counter-clockwise from FuncPos[0] to FuncPos[1] on the circle of
  // the arc FuncEntN.
  void MyFuncSub03();
  // Length of the arc from FuncPos[0] through FuncPos[2] to FuncPos[1].
  void MyFuncSub04();
  // Area of the triangle FuncPos[0..2], added to the total.
  void MyFuncSub05();
  // Area of the arc or solid of JW.EntNo entry i.
  void MyFuncSub06(int i);

 private:
  // The scale of the real values of layer group g, and of the current group.
  measure::TScale GroupScale(int g) const;
  measure::TScale CurrentScale() const;

  std::optional<TVec> PickPoint(double MX, double MY) const;
  // FuncPos[k] = p with FuncPosN = k + 1.
  void PutPos(int k, TVec p);
  // The arc of entry i, when it is one.
  const TEntJwwEnko* ArcOf(int i) const;
  // Entry i of the entity list, when it addresses an element.
  const TEntJwNo* EntryOf(int i) const;

  const TJwData& jw_;
  TMeasureView& view_;
};

class TGraph;

// The prompt and the picked points over the elements of a full redraw: the
// prompt in 14-pixel red characters along the top edge of the view, a red
// cross 20 pixels across at each point. Takes copies of FuncComm and FuncPos
// so that a render may run on its own snapshot.
void DrawMeasureMarks(TGraph& g, std::u16string_view prompt, std::span<const TVec> points);

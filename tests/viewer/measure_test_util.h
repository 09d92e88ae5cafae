// A measurement on a small drawing built in code: the drawing is imported
// and drawn once on a 2100 x 2100 pixel view of its 200 x 200 paper centred
// at (100, 100), 10 pixels per unit, so that clicks catch within 2 units. A
// recording view keeps every redraw (with the prompt and the number of
// points it shows) and every highlight.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/jww/jww_data.h"
#include "foundation/strings.h"
#include "model/jw_data.h"
#include "model/model_globals.h"
#include "render/canvas.h"
#include "render/render_scene.h"
#include "viewer/measure.h"

namespace measuretest {

class RecordingView : public TMeasureView {
 public:
  const TJwMeasure* m = nullptr;
  // "draw PROMPT N" or "rb1 ID".
  std::vector<std::string> calls;

  void dispDraw() override { calls.push_back("draw " + ToUtf8(m->FuncComm) + " " + std::to_string(m->FuncPosN())); }
  void dispDrawRb1(int id) override { calls.push_back("rb1 " + std::to_string(id)); }
};

inline std::string Draw(const std::string& prompt, int points) {
  return "draw " + prompt + " " + std::to_string(points);
}
inline std::string Rb1(int id) { return "rb1 " + std::to_string(id); }

// The CR LF separated lines of a text joined from pieces.
inline std::string Lines(std::initializer_list<std::string> lines) {
  std::string s;
  for (const std::string& l : lines) {
    if (!s.empty()) s += "\r\n";
    s += l;
  }
  return s;
}

class MeasureTest : public ::testing::Test {
 protected:
  TJwwData doc;
  TJwData jw;
  RecordingView view;
  TJwMeasure m{jw, view};

  void SetUp() override {
    doc.DataDefaultSet();
    view.m = &m;
  }

  // Imports doc and draws it once.
  void DrawDrawing() {
    doc.AddEntPost();
    jw.JwwToJw(doc);
    PaperWidth = 200;
    PaperHeight = 200;
    PaperCenterX = 100;
    PaperCenterY = 100;
    TMuteCanvas canvas;
    TRenderOptions o;
    o.width = 2100;
    o.height = 2100;
    RenderScene(jw, canvas, o);
    ASSERT_DOUBLE_EQ(DspScale, 10);
  }

  void Choose(int funcNo) {
    for (const TMeasureFunction& f : MeasureFunctions()) {
      if (f.FuncNo == funcNo) return m.Choose(f);
    }
    FAIL() << "no function " << funcNo;
  }

  std::string Mess() const { return ToUtf8(m.FuncMess); }
  std::string Comm() const { return ToUtf8(m.FuncComm); }
};

}  // namespace measuretest

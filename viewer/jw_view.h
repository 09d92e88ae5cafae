// The drawing view without its widget: the view window, scale and rotation,
// the view operations and the mouse gestures of the four modes. The widget
// passes pointer events in pixels of its drawing area and carries out what
// the view asks of it through TJwViewHost.
#pragma once

#include "model/jw_data.h"
#include "render/view_state.h"
#include "viewer/view_transform.h"

// What the view asks of the widget that shows it.
class TJwViewHost {
 public:
  virtual ~TJwViewHost() = default;
  // The view changed: render it anew.
  virtual void dispDraw() = 0;
  // Rubber band: a box between two pixel corners (x1 <= x2, y1 <= y2), or a
  // line from (x1, y1) to (x2, y2); RubberBandOff removes either.
  virtual void dispRBBox(double x1, double y1, double x2, double y2) = 0;
  virtual void dispRBLine(double x1, double y1, double x2, double y2) = 0;
  virtual void RubberBandOff() = 0;
  // Pan feedback: the picture shown moved by (dx, dy) pixels with the mouse.
  virtual void dispDrag(double dx, double dy) = 0;
  // Highlight entry id of the entity list over the picture.
  virtual void dispDrawRb1(int id) = 0;
  // A click in function mode at a drawing point.
  virtual void MyFunc(double x, double y) = 0;
};

enum : int {
  kDspMove = 1,
  kDspZoom = 2,
  kDspRotate = 3,
  kDspFunc = 4,
};

class TJwView {
 public:
  // view is the window the view operations change (the screen's DspView in
  // the window); jw is the model searched when a rotation follows an element.
  TJwView(TDspView& view, const TJwData& jw, TJwViewHost& host);

  int JWtype = 0;          // format of the open file: 0 none
  int DspMode = kDspMove;  // mouse mode
  int mwheel1 = 1;         // non-zero: wheel forward zooms in
  double mwheel2 = 1.5;    // zoom factor of one wheel step
  int MouseBtnState = 0;   // buttons and keys since the last release (viewer/mouse_buttons.h)
  double MouseBtnX = 0, MouseBtnY = 0;
  double MouseX = 0, MouseY = 0;
  double MouseLX = 0, MouseLY = 0;
  double DrawRBx1 = 0, DrawRBy1 = 0, DrawRBx2 = 0, DrawRBy2 = 0;
  double DrawAng = 0;  // view rotation in degrees, counter-clockwise about the paper centre

  // Size of the widget's drawing area in pixels.
  void SetArea(double width, double height);
  // The view as the renderer needs it: window, scale, rotation and axis.
  TViewFrame Frame() const;
  // True while a pan drag lasts (from a move-mode press to its release).
  bool Dragging() const { return dragging_; }

  // What opening a file resets.
  void Init();

  // Pointer events; bits are the press's buttons and keys.
  void MyMouseDown(double x, double y, int bits);
  void MyMouseMove(double x, double y);
  void MyMouseUp(double x, double y);
  // Wheel: delta > 0 forward.
  void MyMouseWheel(double delta);
  // The area was resized: keeps the top-left corner and the scale.
  void MyResized(double width, double height);

  // View operations; each ends by asking for a render.
  void dispMouseWheelUp();
  void dispMouseWheelDown();
  void dispMouseWheel(double r);
  void dispMoveCenter();
  void dispMoveLeft();
  void dispMoveRight();
  void dispMoveUp();
  void dispMoveDown();
  void dispMoveFree(double dx, double dy, double r);
  void dispCenter(double r);
  void dispBai(double px, double py, double bai);
  void dispMove(double x1, double y1);
  void dispMoveDx(double dx, double dy);
  void dispZoom(double x1, double y1, double x2, double y2);
  void dispZoomDown(double x1, double y1, double x2, double y2);
  void dispZoomPap();

 private:
  // The drawing area's size into the view, in whole pixels.
  void MeasureArea();
  // The window to the area's size, keeping its top-left corner and scale.
  void FitAreaKeepingCorner();
  // The window of the current area centred on (cx, cy) at scale s; a scale
  // that is not a positive finite number, or beyond what doubles can show
  // the drawing at, is kept in range.
  void CentreWindow(double cx, double cy, double s);
  // The point of the turned frame under a pixel, and the drawing point.
  TVec Framed(double px, double py) const;
  void SetMouseL(const TVec& framed);
  void ZoomGesture(const TVec& p, const TVec& r);
  void RotateToElement();
  void RotateDrag(const TVec& p, const TVec& r);
  // The drawing extents' box in the turned frame.
  void FramedExtents(double& minX, double& minY, double& maxX, double& maxY) const;

  TDspView& view_;
  const TJwData& jw_;
  TJwViewHost& host_;
  double areaWidth_ = 0;
  double areaHeight_ = 0;
  bool dragging_ = false;
  bool fitWhenSized_ = false;
};

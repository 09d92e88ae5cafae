// The layer strip below the drawing view: "Ｄ", the 16 layer-group buttons
// and the group "All" button above the 16 layer buttons of the current group
// and the layer "All" button, each with its state mark, and the names of the
// current group and layer.
#pragma once

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <array>

#include "viewer/layer_states.h"

class TLayPanel;

// A group or layer button: it tells the strip of its press, release and
// keys, the right button included.
class TLayButton : public QPushButton {
  Q_OBJECT

 public:
  TLayButton(TLayPanel& panel, int tag, QWidget* parent);
  int Tag() const { return tag_; }
  QLabel* Mark() const { return mark_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  TLayPanel& panel_;
  int tag_;
  QLabel* mark_;
};

class TLayPanel : public QWidget {
  Q_OBJECT

 public:
  // S: button size, L: room for the two name labels, in pixels.
  explicit TLayPanel(QWidget* parent = nullptr, int S = 28, int L = 120);

  // Shows the states of GraAtt; fileOpen false shows the initial look.
  void LayBtnDisp(bool fileOpen);

  void LayBtnMouseDown(TLayButton& b, int bits);
  void LayBtnMouseUp(TLayButton& b, int bits);
  void LayBtnKeyDown(TLayButton& b);
  void LayBtnDefaultClick();

 signals:
  // A layer state changed: the view shows it.
  void LayersChanged();

 private:
  void Act(TLayAction action);

  int BSize;
  TLayerStates states_;
  bool fileOpen_ = false;
  QElapsedTimer btTime;
  int BtnState = 0;
  QPushButton* btd;
  std::array<TLayButton*, 17> btg{};
  std::array<TLayButton*, 17> btl{};
  QLabel* llg;
  QLabel* lly;
};

// The "画面" page: the mode buttons above the drawing view and the layer
// strip below it.
#pragma once

#include <QButtonGroup>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include <array>

#include "app/jw_panel.h"
#include "app/lay_panel.h"

class TViewPage : public QWidget {
  Q_OBJECT

 public:
  explicit TViewPage(QWidget* parent = nullptr);

  TJwPanel* JWP;
  TLayPanel* JLP;

  // The mouse mode of the view, with only its button shown pressed.
  void SetMode(int mode);
  // The look of the view: Jw_cad's screen, or the drawing as printed.
  void SetLook(bool print);
  bool PrintLook() const;

 private:
  QToolBar* ToolBar1;
  std::array<QToolButton*, 4> SpeedButtons{};
  QToolButton* screenLook_;
  QToolButton* printLook_;
};

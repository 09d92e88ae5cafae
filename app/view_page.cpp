/*
 * Builds the view page: a toolbar with four exclusive mode buttons and the screen/print look pair,
 * the drawing panel JWP with the layer strip JLP below it, and the print and export buttons at the
 * right of the bar. Mode button ids run from 1 to 4 and go straight into View.DspMode. The print
 * look button sets the panel's render mode.
 */
#include "app/view_page.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/print_export.h"

TViewPage::TViewPage(QWidget* parent) : QWidget(parent) {
  ToolBar1 = new QToolBar(this);
  ToolBar1->setFixedHeight(40);
  auto* group = new QButtonGroup(this);
  const QString captions[] = {QStringLiteral("移動"), QStringLiteral("拡縮"), QStringLiteral("回転"),
                              QStringLiteral("機能")};
  const QString tips[] = {
      QStringLiteral("ドラッグで移動、クリックで中心へ、右ドラッグで拡大・縮小"),
      QStringLiteral("ドラッグした範囲を拡大"),
      QStringLiteral("ドラッグで回転、線や文字のクリックでその向きに合わせる"),
      QStringLiteral("測定ページで選んだ機能のクリック"),
  };
  for (int i = 0; i < 4; ++i) {
    QToolButton* b = new QToolButton(ToolBar1);
    b->setText(captions[i]);
    b->setToolTip(tips[i]);
    b->setCheckable(true);
    b->setFixedSize(50, 40);
    // Ids start at 1, so button i carries mode i + 1, the value SetMode writes to View.DspMode.
    group->addButton(b, i + 1);
    ToolBar1->addWidget(b);
    SpeedButtons[static_cast<std::size_t>(i)] = b;
  }
  group->setExclusive(true);
  ToolBar1->addSeparator();
  // The look's "印刷" shows the drawing as printed; printing itself is the
  // menu button further right, with a printer beside its caption.
  auto* lookLabel = new QLabel(QStringLiteral(" 表示 "), ToolBar1);
  ToolBar1->addWidget(lookLabel);
  auto* looks = new QButtonGroup(this);
  screenLook_ = new QToolButton(ToolBar1);
  printLook_ = new QToolButton(ToolBar1);
  screenLook_->setText(QStringLiteral("画面"));
  screenLook_->setToolTip(QStringLiteral("Jw_cad の画面のように表示"));
  printLook_->setText(QStringLiteral("印刷"));
  printLook_->setToolTip(QStringLiteral("印刷したときの線幅・線種・色で表示"));
  for (QToolButton* b : {screenLook_, printLook_}) {
    b->setCheckable(true);
    b->setFixedSize(50, 40);
    looks->addButton(b);
    ToolBar1->addWidget(b);
  }
  looks->setExclusive(true);
  screenLook_->setChecked(true);
  JWP = new TJwPanel(this);
  JLP = new TLayPanel(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(ToolBar1);
  layout->addWidget(JWP, 1);
  layout->addWidget(JLP);
  connect(group, &QButtonGroup::idClicked, this, &TViewPage::SetMode);
  connect(printLook_, &QToolButton::toggled, this, &TViewPage::SetLook);
  connect(JLP, &TLayPanel::LayersChanged, JWP, [this] {
    // A layer change clears GraAtt's jwvLayFlg, when GraAtt exists, before the panel redraws.
    if (GraAtt) GraAtt->jwvLayFlg = false;
    JWP->dispDraw();
  });
  // Going through SetMode keeps DspMode and the pressed button in agreement from the start.
  SetMode(kDspMove);
  // TPrintExport takes the toolbar as its QObject parent, so no pointer to it needs to be kept
  // here.
  new TPrintExport(JWP, ToolBar1);
}

void TViewPage::SetMode(int mode) {
  JWP->View.DspMode = mode;
  // Only the button whose id equals mode is checked; a mode outside 1..4 leaves none pressed.
  for (int i = 0; i < 4; ++i) SpeedButtons[static_cast<std::size_t>(i)]->setChecked(i + 1 == mode);
}

void TViewPage::SetLook(bool print) {
  (print ? printLook_ : screenLook_)->setChecked(true);
  const TRenderMode mode = print ? TRenderMode::Print : TRenderMode::Screen;
  // The panel's render mode is changed only when it differs.
  if (JWP->RenderMode() != mode) JWP->SetRenderMode(mode);
}

bool TViewPage::PrintLook() const { return printLook_->isChecked(); }

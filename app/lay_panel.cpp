/*
 * Lays out the layer strip in units of the button size S and sends each button's press, release
 * and keys to the panel. The panel turns them into a TLayAction with LayBtnReleaseAction or
 * LayBtnCurrentAction, applies it to GraAtt through states_, redraws the buttons with LayBtnDisp
 * and emits LayersChanged when a state changed. BtnState gathers button bits from press to
 * release, and btTime times the hold; both start again at the next press. Input acts only after
 * LayBtnDisp(true) has run with GraAtt set.
 */
#include "app/lay_panel.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "app/qt_text.h"
#include "render/attributes.h"
#include "viewer/layer_display.h"
#include "viewer/mouse_buttons.h"

namespace {

const QString kFont = QStringLiteral("MS Gothic");

QFont FontOf(double pixels) {
  QFont f(kFont);
  // The pixel size is at least 1, so a small S never gives a zero size.
  f.setPixelSize(std::max(1, static_cast<int>(pixels)));
  return f;
}

// Merges the held buttons with the one that fired the event; modifiers are not read here.
int ButtonBits(const QMouseEvent* e) {
  TPointerPress p;
  const Qt::MouseButtons b = e->buttons() | e->button();
  p.left = b & Qt::LeftButton;
  p.right = b & Qt::RightButton;
  p.middle = b & Qt::MiddleButton;
  return MouseButtonBits(p);
}

void ShowButton(TLayButton* b, const TLayButtonView& v) {
  b->setText(Q(v.text));
  b->setChecked(v.pressed);
  b->Mark()->setText(Q(v.mark));
  // The mark colour is set through a style sheet built from the packed colour's name.
  b->Mark()->setStyleSheet(QStringLiteral("color: %1").arg(QColor::fromRgba(v.markColor).name()));
}

}  // namespace

TLayButton::TLayButton(TLayPanel& panel, int tag, QWidget* parent)
    : QPushButton(parent), panel_(panel), tag_(tag), mark_(new QLabel(this)) {
  setCheckable(true);
  mark_->setAlignment(Qt::AlignCenter);
  // Clicks pass through the mark label to the button under it.
  mark_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// The base handler is not called, so QPushButton neither toggles nor emits clicked; the pressed
// look comes only from LayBtnDisp.
void TLayButton::mousePressEvent(QMouseEvent* event) {
  panel_.LayBtnMouseDown(*this, ButtonBits(event));
  event->accept();
}

void TLayButton::mouseReleaseEvent(QMouseEvent* event) {
  panel_.LayBtnMouseUp(*this, ButtonBits(event));
  event->accept();
}

void TLayButton::keyPressEvent(QKeyEvent* event) {
  const QString t = event->text();
  // Return or Enter is passed as 13 and any other key as 0, together with the first typed
  // character. Keys that IsLayBtnKey rejects get the normal button handling.
  if (IsLayBtnKey(event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ? 13 : 0,
                  t.isEmpty() ? u'\0' : t.at(0).unicode())) {
    panel_.LayBtnKeyDown(*this);
    event->accept();
  } else {
    QPushButton::keyPressEvent(event);
  }
}

TLayPanel::TLayPanel(QWidget* parent, int S, int L) : QWidget(parent), BSize(S) {
  setObjectName(QStringLiteral("Jlp1"));
  // Column 0 holds the two-row button, columns 1 to 17 the group and layer buttons, and the labels
  // start at column 18; S = 28 and L = 120 give a minimum width of 624.
  setFixedHeight(2 * S);
  setMinimumWidth(18 * S + L);
  btd = new QPushButton(QStringLiteral("Ｄ"), this);
  btd->setGeometry(0, 0, S, 2 * S);
  btd->setFont(FontOf(0.75 * S));
  btd->setToolTip(QStringLiteral("ファイルのレイヤ状態に戻す"));
  connect(btd, &QPushButton::clicked, this, &TLayPanel::LayBtnDefaultClick);
  for (int i = 0; i <= 16; ++i) {
    // Buttons 0 to 15 are labelled with one upper-case hex digit, and button 16 is the All button.
    const QString text = i == 16 ? QStringLiteral("All") : QString::number(i, 16).toUpper();
    // The tag, kLayTagGroupFirst or kLayTagLayerFirst plus i, is what the action functions
    // receive.
    btg[i] = new TLayButton(*this, kLayTagGroupFirst + i, this);
    btl[i] = new TLayButton(*this, kLayTagLayerFirst + i, this);
    for (TLayButton* b : {btg[i], btl[i]}) {
      b->setText(text);
      b->setFont(FontOf(0.5 * S));
      b->setFocusPolicy(Qt::TabFocus);
    }
    btg[i]->setGeometry((i + 1) * S, 0, S, S);
    btl[i]->setGeometry((i + 1) * S, S, S, S);
    if (i < 16) {
      // Group marks are raised 2 pixels and use a larger font than layer marks.
      btg[i]->Mark()->setGeometry(0, -2, S, S);
      btg[i]->Mark()->setFont(FontOf(S));
      btl[i]->Mark()->setGeometry(0, 0, S, S);
      btl[i]->Mark()->setFont(FontOf(0.875 * S));
    } else {
      // The All buttons are never shown as pressed.
      btg[i]->setCheckable(false);
      btl[i]->setCheckable(false);
    }
  }
  llg = new QLabel(this);
  lly = new QLabel(this);
  llg->move(18 * S, static_cast<int>(0.25 * S));
  lly->move(18 * S, static_cast<int>(1.25 * S));
  for (QLabel* l : {llg, lly}) {
    l->setFont(FontOf(0.5 * S));
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  LayBtnDisp(false);
}

void TLayPanel::LayBtnDisp(bool fileOpen) {
  // Stays false without GraAtt, so the handlers do nothing until attributes exist.
  fileOpen_ = fileOpen && GraAtt;
  // Default attributes give the look shown when there is no GraAtt.
  static const TgraAttribute defaults;
  const TLayPanelView v = ::LayBtnDisp(GraAtt ? *GraAtt : defaults, fileOpen_);
  // Only buttons 0 to 15 take texts from the view; the All buttons keep their fixed text.
  for (int i = 0; i < 16; ++i) {
    ShowButton(btg[i], v.groups[static_cast<std::size_t>(i)]);
    ShowButton(btl[i], v.layers[static_cast<std::size_t>(i)]);
  }
  llg->setText(Q(v.groupLabel));
  lly->setText(Q(v.layerLabel));
  llg->adjustSize();
  lly->adjustSize();
}

void TLayPanel::LayBtnMouseDown(TLayButton&, int bits) {
  btTime.start();
  BtnState |= bits;
}

void TLayPanel::LayBtnMouseUp(TLayButton& b, int bits) {
  BtnState |= bits;
  if (fileOpen_ && GraAtt) {
    // Seconds the button was held, or 0 when no press started the timer.
    const double held = btTime.isValid() ? static_cast<double>(btTime.elapsed()) / 1000 : 0;
    Act(LayBtnReleaseAction(b.Tag(), BtnState, held));
  } else {
    LayBtnDisp(false);  // a checkable button must not stay pressed without a file
  }
  // Clears the gathered bits so that the next gesture starts empty.
  BtnState = 0;
}

void TLayPanel::LayBtnKeyDown(TLayButton& b) {
  if (fileOpen_ && GraAtt) Act(LayBtnCurrentAction(b.Tag()));
}

void TLayPanel::LayBtnDefaultClick() {
  if (!fileOpen_ || !GraAtt) return;
  states_.LayBtnDefaultClick(*GraAtt);
  LayBtnDisp(true);
  emit LayersChanged();
}

void TLayPanel::Act(TLayAction action) {
  // Perform returns whether any layer state changed.
  const bool changed = states_.Perform(*GraAtt, action);
  // Redrawn either way: the buttons' pressed looks follow the states.
  LayBtnDisp(true);
  if (changed) emit LayersChanged();
}

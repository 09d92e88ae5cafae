/*
 * Builds the measurement page: a splitter with the list of measurement entries on the left and, on
 * the right, the results memo above a copy button and a clear button. The list is filled in
 * MeasureFunctions() order, so a clicked row goes out through FunctionChosen as that function's
 * index. AddResult feeds the memo, and ListWidth and SetListWidth read and restore the list side
 * of the splitter.
 */
#include "app/measure_page.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/qt_text.h"
#include "viewer/measure.h"

namespace {

constexpr int kListWidth = 200;

}  // namespace

TMeasurePage::TMeasurePage(QWidget* parent) : QWidget(parent) {
  ListBox1 = new QListWidget(this);
  // Rows are added in MeasureFunctions() order, so a row index is also the index of that function.
  for (const TMeasureFunction& f : MeasureFunctions()) ListBox1->addItem(Q(f.entry));
  Memo2 = new QPlainTextEdit(this);
  SpeedButtonC = new QPushButton(QStringLiteral("CLP"), this);
  SpeedButtonD = new QPushButton(QStringLiteral("消去"), this);
  for (QPushButton* b : {SpeedButtonC, SpeedButtonD}) b->setFixedSize(50, 34);
  SpeedButtonC->setToolTip(QStringLiteral("結果をクリップボードにコピー"));

  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->addStretch(1);
  buttons->addWidget(SpeedButtonC);
  buttons->addStretch(1);
  buttons->addWidget(SpeedButtonD);
  auto* Panel3 = new QWidget(this);
  auto* panelLayout = new QVBoxLayout(Panel3);
  panelLayout->setContentsMargins(0, 0, 0, 0);
  panelLayout->addWidget(Memo2, 1);
  panelLayout->addLayout(buttons);

  Splitter2 = new QSplitter(Qt::Horizontal, this);
  Splitter2->addWidget(ListBox1);
  Splitter2->addWidget(Panel3);
  Splitter2->setHandleWidth(16);
  Splitter2->setChildrenCollapsible(false);
  Splitter2->setSizes({kListWidth, 10000});
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Splitter2);

  connect(ListBox1, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { emit FunctionChosen(ListBox1->row(item)); });
  connect(SpeedButtonC, &QPushButton::clicked, this, &TMeasurePage::SpeedButtonCClick);
  connect(SpeedButtonD, &QPushButton::clicked, Memo2, &QPlainTextEdit::clear);
}

void TMeasurePage::AddResult(const std::u16string& text) {
  // The results keep their CR LF between lines; the memo shows lines.
  Memo2->appendPlainText(Q(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// value(0, kListWidth) gives kListWidth when the splitter reports no sizes.
int TMeasurePage::ListWidth() const { return Splitter2->sizes().value(0, kListWidth); }

void TMeasurePage::SetListWidth(int w) {
  // The total is at least w + 100, so the memo side is given at least 100 even before the splitter
  // has its real width; for example, width 0 and w 200 give sizes {200, 100}.
  const int total = std::max(Splitter2->width(), w + 100);
  Splitter2->setSizes({w, total - w});
}

// Copies the whole memo by selecting everything and copying, then clears the selection so the text
// is not left highlighted.
void TMeasurePage::SpeedButtonCClick() {
  Memo2->selectAll();
  Memo2->copy();
  QTextCursor c = Memo2->textCursor();
  c.clearSelection();
  Memo2->setTextCursor(c);
}

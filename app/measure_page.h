// The "測定" page: the measurement functions and the memo their results
// gather in.
#pragma once

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QWidget>

#include <string>

class TMeasurePage : public QWidget {
  Q_OBJECT

 public:
  explicit TMeasurePage(QWidget* parent = nullptr);

  // Appends a result text as one more entry of Memo2.
  void AddResult(const std::u16string& text);
  QString Results() const { return Memo2->toPlainText(); }
  int ListWidth() const;
  void SetListWidth(int w);

 signals:
  // Entry index of MeasureFunctions() chosen.
  void FunctionChosen(int index);

 private:
  void SpeedButtonCClick();

  QListWidget* ListBox1;
  QSplitter* Splitter2;
  QPlainTextEdit* Memo2;
  QPushButton* SpeedButtonC;
  QPushButton* SpeedButtonD;
};

// The one window, "Tovik 2.0.1": the folder browser, the file summary, the
// drawing view and the measurement page on four tabs, and the status bar
// with the cursor position, the current scale and "閉じる".
#pragma once

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>

#include <string>

#include "app/browser_page.h"
#include "app/measure_page.h"
#include "app/view_page.h"

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);

  // Opens what the command line or a drop names: a drawing on the view
  // page, a folder in the browser. False when a file could not be opened
  // (the window says why).
  bool OpenPath(const std::u16string& path);

  TBrowserPage* Page1() const { return TabItem1; }
  QPlainTextEdit* Memo1() const { return Memo1_; }
  TViewPage* Page3() const { return TabItem3; }
  TMeasurePage* Page4() const { return TabItem4; }
  QTabWidget* Tabs() const { return TabControl1; }
  // The settings file the window reads and writes.
  std::u16string SettingsPath() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void StringGrid1CellClick(const TFileRow& row);
  // Opens the file and fills the summary; false when it was not accepted.
  bool OpenDrawing(const std::u16string& path, const std::vector<std::u16string>& headLines, TOpenOperation op);
  void ShowProblem(const std::u16string& path);
  void ListBox1ItemClick(int index);
  void TabControl1Change();
  void ShowCursor(double x, double y);
  void ShowScale();
  void LoadSettings();
  void SaveSettings();

  QTabWidget* TabControl1;
  TBrowserPage* TabItem1;
  QPlainTextEdit* Memo1_;
  TViewPage* TabItem3;
  TMeasurePage* TabItem4;
  QLabel* cursorLabel_;
  QLabel* scaleLabel_;
  QPushButton* Button1;
  bool shown_ = false;
  std::u16string pendingPath_;
};

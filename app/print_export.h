// The view page's print and export actions: "印刷" (Ctrl+P) with its
// preview and the choice to fit the paper to a smaller sheet, and "PDF に
// 書き出し…", "SVG に書き出し…", "PNG に書き出し…" and "DXF に書き出し…".
// The drawing is printed with the layer states shown; what prints how is
// decided below the window (render/paper_page.h).
#pragma once

#include <QObject>
#include <QPrinter>
#include <QSize>
#include <QString>
#include <QToolBar>

#include "app/jw_panel.h"

class QAction;

class TPrintExport : public QObject {
  Q_OBJECT

 public:
  // Adds the actions to the bar.
  TPrintExport(TJwPanel* panel, QToolBar* bar);

  // The printer set for the open drawing: its paper and orientation, the
  // whole page, colour or black as the drawing prints.
  void PreparePrinter(QPrinter& printer) const;
  // Prints on the printer as its dialog left it: on its sheet, at the
  // drawing's scale or fitted, in colour or grey scale.
  void PrintOn(QPrinter& printer) const;
  bool FitToSheet() const;

  // The exports without their dialogs; false (the window having said why)
  // when nothing was written.
  bool ExportPdf(const QString& path);
  bool ExportPicture(const QString& path, QSize size);
  bool ExportDxf(const QString& path);

 private:
  void Print();
  void Preview();
  void AskPdf();
  void AskPicture(const QString& ext);
  void AskDxf();
  QString AskPath(const QString& title, const QString& ext, const QString& filter);
  void Problem(const QString& path, const QString& text) const;
  bool Open() const;

  TJwPanel* panel_;
  QAction* fit_;
  QSize pictureSize_{1920, 1080};
};

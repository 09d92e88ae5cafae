// The "ファイル選択" page: the well-known folders, the folder tree and the grid
// of the drawing files of the current folder.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTreeWidget>
#include <QWidget>

#include <string>
#include <vector>

#include "viewer/folder_browser.h"

class TBrowserPage : public QWidget {
  Q_OBJECT

 public:
  explicit TBrowserPage(QWidget* parent = nullptr);

  // FormShow's start: the folder choices, then the saved selection and
  // folder.
  void Start(int comboIndex, const std::u16string& savedFolder);
  // Builds the tree below path and lists its files.
  void SetFolder(const std::u16string& path);
  // Lists the files of the current folder into the grid.
  void ListFiles();

  // The current folder (Label1), with trailing separator; empty for none.
  const std::u16string& Folder() const { return folder_; }
  int ComboIndex() const { return ComboBox1->currentIndex(); }
  int TreeHeight() const;
  void SetTreeHeight(int h);
  const std::vector<TFileRow>& Rows() const { return rows_; }

 signals:
  // A row of the grid was clicked.
  void FileClicked(const TFileRow& row);

 private:
  void Button2Click();
  void ComboBox1Change(int index);
  void TreeView1Change();
  void SetLabel(const std::u16string& folder);

  QPushButton* Button2;
  QComboBox* ComboBox1;
  QSplitter* Splitter1;
  QTreeWidget* TreeView1;
  QLabel* Label1;
  QTableWidget* StringGrid1;
  std::u16string folder_;
  std::vector<TFolderItem> tree_;
  std::vector<TFileRow> rows_;
};

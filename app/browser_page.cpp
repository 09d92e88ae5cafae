/*
 * Builds the folder-browsing page. The button and the combo box pick a root folder, and SetFolder
 * fills the tree with the folders below it and lists the root's files. Selecting a tree item lists
 * the files of that item's folder. folder_ is the folder the grid lists and is set only through
 * SetLabel. tree_ and rows_ line up by index with the tree items and grid rows, so stored item
 * indexes and clicked row numbers index them directly. Start fills the combo box, so it runs
 * before the combo box is used.
 */
#include "app/browser_page.h"

#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "app/qt_text.h"
#include "foundation/paths.h"

namespace {

// Starting height of the tree pane in pixels, also returned by TreeHeight when the splitter
// reports no sizes.
constexpr int kTreeHeight = 168;

}  // namespace

TBrowserPage::TBrowserPage(QWidget* parent) : QWidget(parent) {
  Button2 = new QPushButton(QStringLiteral("フォルダ参照："), this);
  Button2->setFixedWidth(97);
  ComboBox1 = new QComboBox(this);
  auto* top = new QHBoxLayout;
  top->setContentsMargins(0, 0, 0, 0);
  top->addWidget(Button2);
  top->addWidget(ComboBox1, 1);

  TreeView1 = new QTreeWidget(this);
  TreeView1->setHeaderHidden(true);
  Label1 = new QLabel(this);
  Label1->setTextInteractionFlags(Qt::TextSelectableByMouse);
  StringGrid1 = new QTableWidget(0, 4, this);
  StringGrid1->setHorizontalHeaderLabels(
      {QStringLiteral("ファイル名"), QStringLiteral("サイズ"), QStringLiteral("日付"), QStringLiteral("時間")});
  StringGrid1->setColumnWidth(0, 240);
  StringGrid1->setColumnWidth(1, 120);
  StringGrid1->setColumnWidth(2, 120);
  StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid1->verticalHeader()->hide();
  StringGrid1->horizontalHeader()->setSectionsMovable(true);
  StringGrid1->horizontalHeader()->setStretchLastSection(true);

  auto* lower = new QWidget(this);
  auto* lowerLayout = new QVBoxLayout(lower);
  lowerLayout->setContentsMargins(0, 0, 0, 0);
  lowerLayout->addWidget(Label1);
  lowerLayout->addWidget(StringGrid1, 1);
  Splitter1 = new QSplitter(Qt::Vertical, this);
  Splitter1->addWidget(TreeView1);
  Splitter1->addWidget(lower);
  Splitter1->setHandleWidth(16);
  Splitter1->setChildrenCollapsible(false);
  // The lower pane is asked for far more than the tree, so the file grid takes most of the height.
  Splitter1->setSizes({kTreeHeight, 10000});

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(3, 3, 3, 3);
  layout->addLayout(top);
  layout->addWidget(Splitter1, 1);

  connect(Button2, &QPushButton::clicked, this, &TBrowserPage::Button2Click);
  // activated fires only on user choice, so the setCurrentIndex calls in Start and Button2Click do
  // not rebuild the tree a second time.
  connect(ComboBox1, &QComboBox::activated, this, &TBrowserPage::ComboBox1Change);
  connect(TreeView1, &QTreeWidget::itemSelectionChanged, this, &TBrowserPage::TreeView1Change);
  // The row number indexes rows_ directly because ListFiles fills rows_ and the grid rows in the
  // same order; the bounds check drops any other row.
  connect(StringGrid1, &QTableWidget::cellClicked, this, [this](int row, int) {
    if (row >= 0 && row < static_cast<int>(rows_.size())) emit FileClicked(rows_[static_cast<std::size_t>(row)]);
  });
}

// StartFolders picks the combo index and two folders from the saved values and the choices. The
// tree is built for treeFolder, and only when listFolder differs from the folder SetFolder just
// listed are the label and grid switched to it.
void TBrowserPage::Start(int comboIndex, const std::u16string& savedFolder) {
  const std::vector<std::u16string> choices = FolderChoices();
  ComboBox1->clear();
  for (const std::u16string& c : choices) ComboBox1->addItem(Q(c));
  const TStartFolders start = StartFolders(comboIndex, savedFolder, choices);
  ComboBox1->setCurrentIndex(start.comboIndex);
  if (!start.treeFolder.empty()) SetFolder(start.treeFolder);
  if (!start.listFolder.empty() && start.listFolder != folder_) {
    SetLabel(start.listFolder);
    ListFiles();
  }
}

// Falls back to kTreeHeight when sizes() is empty.
int TBrowserPage::TreeHeight() const { return Splitter1->sizes().value(0, kTreeHeight); }

void TBrowserPage::SetTreeHeight(int h) {
  // The total is at least h + 100, so the lower pane keeps 100 pixels even before layout; h = 168
  // on a 0-pixel splitter gives sizes {168, 100}.
  const int total = std::max(Splitter1->height(), h + 100);
  Splitter1->setSizes({h, total - h});
}

void TBrowserPage::SetLabel(const std::u16string& folder) {
  folder_ = folder;
  // The label shows the DisplayPath form, while folder_ keeps the raw path that ListFiles and the
  // settings use.
  Label1->setText(Q(DisplayPath(folder)));
}

void TBrowserPage::SetFolder(const std::u16string& path) {
  SetLabel(IncludePathDelim(path));
  // Signals are blocked so that clear() and the new items do not run TreeView1Change against a
  // half-built tree_.
  TreeView1->blockSignals(true);
  TreeView1->clear();
  tree_ = BuildFolderTree(folder_);
  std::vector<QTreeWidgetItem*> items;
  items.reserve(tree_.size());
  // Each f.parent must index an earlier entry of tree_, because items[f.parent] has to exist
  // already when its child is made.
  for (const TFolderItem& f : tree_) {
    QTreeWidgetItem* item = f.parent < 0 ? new QTreeWidgetItem(TreeView1)
                                         : new QTreeWidgetItem(items[static_cast<std::size_t>(f.parent)]);
    item->setText(0, Q(f.text));
    // The item's index in tree_ is stored here and read back by TreeView1Change.
    item->setData(0, Qt::UserRole, static_cast<int>(items.size()));
    items.push_back(item);
  }
  TreeView1->expandAll();
  TreeView1->blockSignals(false);
  // Lists the new root's own files, since no tree item is selected yet.
  ListFiles();
}

void TBrowserPage::ListFiles() {
  // Clearing the grid first means an empty folder_ leaves an empty grid.
  StringGrid1->setRowCount(0);
  if (folder_.empty()) return;
  rows_ = ::ListFiles(folder_);
  StringGrid1->setRowCount(static_cast<int>(rows_.size()));
  for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
    const TFileRow& row = rows_[static_cast<std::size_t>(r)];
    const std::u16string name = DisplayPath(row.name);
    // The pointer array lets one loop make the four cells in column order: name, size, date, time.
    // Only the size column is right-aligned.
    const std::u16string* cells[] = {&name, &row.size, &row.date, &row.time};
    for (int c = 0; c < 4; ++c) {
      auto* cell = new QTableWidgetItem(Q(*cells[c]));
      if (c == 1) cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      StringGrid1->setItem(r, c, cell);
    }
  }
}

// A real folder picker: the result is a folder, given a trailing separator.
void TBrowserPage::Button2Click() {
  // The dialog opens at the current folder. Qt returns an empty string when it is cancelled, and
  // nothing changes then.
  const QString dir = QFileDialog::getExistingDirectory(this, QStringLiteral("フォルダ参照"), Q(folder_));
  if (dir.isEmpty()) return;
  // Index -1 shows that the folder no longer comes from the combo choices.
  ComboBox1->setCurrentIndex(-1);
  // The QString is turned back into file-system bytes with QFile::encodeName before FromFsPath, so
  // the path takes the same conversion as the other paths.
  SetFolder(FromFsPath(QFile::encodeName(dir).toStdString()));
}

void TBrowserPage::ComboBox1Change(int index) {
  if (index < 0) return;
  const std::u16string text = U(ComboBox1->itemText(index));
  // The separator entry between the choices is not a folder and is ignored.
  if (text == kFolderChoiceSeparator) return;
  SetFolder(text);
}

void TBrowserPage::TreeView1Change() {
  const QList<QTreeWidgetItem*> selected = TreeView1->selectedItems();
  if (selected.isEmpty()) return;
  // Only the first selected item counts, and its stored index is range-checked against tree_
  // before use.
  const int i = selected.front()->data(0, Qt::UserRole).toInt();
  if (i < 0 || i >= static_cast<int>(tree_.size())) return;
  // Switches the label and grid to the chosen folder without rebuilding the tree.
  SetLabel(tree_[static_cast<std::size_t>(i)].path);
  ListFiles();
}

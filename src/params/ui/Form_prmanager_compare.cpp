// The parameter manager window's comparisons: the Compare menu, the marks beside the lines, the
// counts above the list and the filter that shows only the differences.
#include <QAction>
#include <QBrush>
#include <QColor>
#include <QLabel>
#include <QListWidget>
#include <QMenu>

#include "core/program.h"
#include "params/parameter_comparison.h"
#include "params/ui/Form_prmanager.h"
#include "params/ui/comparison_marks.h"

namespace {

// Where an item keeps the line it shows without its mark, and whether it is an entry only the
// other side has (a row beyond the list's lines).
constexpr int kPlainTextRole = Qt::UserRole + 1;
constexpr int kOtherOnlyRole = Qt::UserRole + 2;

}  // namespace

void TForm_PrManager::BuildCompareMenu() {
  MenuItem_Compare = new QMenu("MenuItem_Compare", this);
  MenuItem_Compare->setObjectName("MenuItem_Compare");
  // Each Compare item is named after its object name and runs a handler that takes no argument;
  // Show differences is built apart because it is checkable and follows toggled(bool) instead.
  const auto item = [this](const char* name, void (TForm_PrManager::*handler)()) {
    QAction* action = MenuItem_Compare->addAction(name);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, handler);
    return action;
  };
  MenuItem_CompareDrive =
      item("MenuItem_CompareDrive", &TForm_PrManager::MenuItem_CompareDriveClick);
  MenuItem_CompareFile = item("MenuItem_CompareFile", &TForm_PrManager::MenuItem_CompareFileClick);
  MenuItem_CompareDefaults =
      item("MenuItem_CompareDefaults", &TForm_PrManager::MenuItem_CompareDefaultsClick);
  MenuItem_Compare->addSeparator();
  MenuItem_ShowDifferences = MenuItem_Compare->addAction("MenuItem_ShowDifferences");
  MenuItem_ShowDifferences->setObjectName("MenuItem_ShowDifferences");
  MenuItem_ShowDifferences->setCheckable(true);
  // Toggled rather than triggered, so a check set from code also refilters the list.
  connect(MenuItem_ShowDifferences, &QAction::toggled, this,
          &TForm_PrManager::MenuItem_ShowDifferencesClick);
  MenuItem_EndCompare = item("MenuItem_EndCompare", &TForm_PrManager::MenuItem_EndCompareClick);
  // Esc ends a comparison wherever the focus is in the window, also with the menu not merged.
  MenuItem_EndCompare->setShortcut(Qt::Key_Escape);
  MenuItem_EndCompare->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  // Added to the window as well as the menu, so the window-wide shortcut context has a widget to
  // act in.
  addAction(MenuItem_EndCompare);
  // All five items start disabled; ClearComparisonMarks and showComparison switch End and Show
  // differences with the comparison shown.
  for (QAction* action : {MenuItem_CompareDrive, MenuItem_CompareFile, MenuItem_CompareDefaults,
                          MenuItem_ShowDifferences, MenuItem_EndCompare}) {
    action->setEnabled(false);
  }
}

void TForm_PrManager::MenuItem_WriteDiffClick() { engine_->startWriteDifferences(true); }
void TForm_PrManager::MenuItem_CompareDriveClick() { engine_->startCompareWithDrive(); }

void TForm_PrManager::MenuItem_CompareFileClick() {
  const std::optional<std::string> path = chooseFileToOpen();
  // A cancelled dialog or an empty path compares nothing.
  if (path && !path->empty()) engine_->compareWithFile(*path);
}

void TForm_PrManager::MenuItem_CompareDefaultsClick() { engine_->compareWithDefaults(); }
void TForm_PrManager::MenuItem_EndCompareClick() { engine_->endComparison(); }

void TForm_PrManager::MenuItem_ShowDifferencesClick(bool) { ApplyDifferencesFilter(); }

// Does nothing when no comparison is shown, so it can be called before every new comparison.
void TForm_PrManager::ClearComparisonMarks() {
  if (!comparisonShown_) return;
  comparisonShown_ = false;
  fillingList_ = true;
  // Walks from the last row down because takeItem shifts the rows after it; the other side's rows
  // sit after the list's lines, so removing them never moves a line's row.
  for (int row = CheckListBox_PrList->count() - 1; row >= 0; --row) {
    QListWidgetItem* item = CheckListBox_PrList->item(row);
    // A row the comparison added is deleted outright; a list row gets back the text kept in
    // kPlainTextRole, and loses its tooltip and colour.
    if (item->data(kOtherOnlyRole).toBool()) {
      delete CheckListBox_PrList->takeItem(row);
      continue;
    }
    item->setText(item->data(kPlainTextRole).toString());
    item->setData(kPlainTextRole, {});
    item->setToolTip({});
    item->setBackground({});
    CheckListBox_PrList->setRowHidden(row, false);
  }
  fillingList_ = false;
  Label_CompareCounts->clear();
  Label_CompareCounts->setVisible(false);
  MenuItem_EndCompare->setEnabled(false);
  MenuItem_ShowDifferences->setEnabled(false);
}

// Clears the previous marks first, so marks never stack and the text kept as plain is the list's
// own line; a null comparison leaves the list plain.
void TForm_PrManager::showComparison(const Comparison* comparison) {
  ClearComparisonMarks();
  if (comparison == nullptr) return;
  const int language = program_.LanguageIndex;
  fillingList_ = true;
  for (const ComparedEntry& entry : comparison->entries) {
    QListWidgetItem* item = nullptr;
    QString plain;
    if (entry.line && static_cast<int>(*entry.line) < CheckListBox_PrList->count()) {
      item = CheckListBox_PrList->item(static_cast<int>(*entry.line));
      plain = item->text();
    } else {
      // An entry only the other side has: a row of its own after the list's lines, which no
      // command acts on.
      item = new QListWidgetItem;
      item->setFlags(Qt::ItemIsEnabled);
      item->setData(kOtherOnlyRole, true);
      plain = QString::fromStdString(entry.entry);
      CheckListBox_PrList->addItem(item);
    }
    // The plain text is kept before the marked text replaces it, so ClearComparisonMarks can
    // restore the line.
    item->setData(kPlainTextRole, plain);
    item->setText(MarkedLineText(entry, plain, language));
    // The mark in words, and whose the value in the column is.
    item->setToolTip(QString::fromUtf8(MarkText(entry.mark, language)) +
                     (entry.right
                          ? QString(" · %1: %2")
                                .arg(QString::fromUtf8(OtherSideText(comparison->with, language)),
                                     QString::fromStdString(*entry.right))
                          : QString()));
    // Same entries keep the default background.
    if (entry.mark != CompareMark::Same) item->setBackground(MarkBrush(entry.mark));
  }
  fillingList_ = false;
  comparisonShown_ = true;
  Label_CompareCounts->setText(QString::fromStdString(CountsText(*comparison, language)));
  Label_CompareCounts->setVisible(true);
  MenuItem_EndCompare->setEnabled(true);
  MenuItem_ShowDifferences->setEnabled(true);
  // Applies the Show differences check as it already stands to the new marks.
  ApplyDifferencesFilter();
}

void TForm_PrManager::ApplyDifferencesFilter() {
  // Without a shown comparison or with the item unchecked, every row is shown again.
  const bool onlyDifferences = comparisonShown_ && MenuItem_ShowDifferences->isChecked();
  const std::optional<Comparison>& comparison = engine_->comparison();
  for (int row = 0; row < CheckListBox_PrList->count(); ++row) {
    const ComparedEntry* entry =
        comparison ? comparison->ofLine(static_cast<std::size_t>(row)) : nullptr;
    // Only rows whose entry is Same are hidden; a row for which ofLine gives no entry stays
    // visible.
    CheckListBox_PrList->setRowHidden(
        row, onlyDifferences && entry != nullptr && entry->mark == CompareMark::Same);
  }
}

// The kept names side by side: "比较" under the shortlist (已选名字) opens a table of its
// names, with their readings, strokes, grids, talents, scores, elements against the birth
// chart, meanings and sources; any column sorts it, and "导出CSV" writes it for a spreadsheet.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "numerology/NameComparison.h"
#include "widgets/NameTips.h"

class QListWidget;
class QPushButton;
class QTableWidget;

namespace qinghe {

struct ListTabControls;
class BirthBoxes;

class ComparisonWindow : public QDialog {
  public:
    ComparisonWindow(QWidget* parent, std::vector<ComparedName> names);
    const std::vector<ComparedName>& Names() const { return m_names; }
    // Writes the table as CSV (ComparisonCsv) to `file`, in the order shown, whole or not at
    // all; false with the reason shown when it cannot.
    bool ExportTo(const QString& file);
    // The names in the order the table shows them, as the parent sorted it.
    std::vector<ComparedName> ShownNames() const;

  private:
    void ExportClick();
    std::vector<ComparedName> m_names;
    QTableWidget* m_table = nullptr;
};

// The figures of the entries of a kept list ("张浩然(85分)"), split at the page's surname, with
// the elements the chart of the page's birth boxes favours (none when they give no chart) and
// the poem line or idiom each was found by as its source.
std::vector<ComparedName> ComparedEntries(QListWidget* list, const QString& surname,
                                          const BirthBoxes& birth);

// Adds "比较" (objectName `name`) under the kept list of `tabs`; a click opens the table of the
// list's names, or says "已选名字为空" when there are none.
QPushButton* AddCompareButton(const ListTabControls& tabs, const char* name, SurnameOf surname,
                              const BirthBoxes& birth);

}  // namespace qinghe

/*
 * Builds the comparison dialog for the kept names. It fills a sortable, read-only table from
 * ComparisonCells, one row per ComparedName. Each first-column cell carries its row's index into
 * m_names, so ShownNames can rebuild the names in the order the user sorted them, and ExportTo
 * writes that order as CSV. ComparedEntries turns a kept list's entries into ComparedName values,
 * using the birth boxes' chart. AddCompareButton wires a "比较" button that builds those entries and
 * opens the dialog on each click.
 */
#include "widgets/ComparisonWindow.h"

#include <QBoxLayout>
#include <QFileDialog>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>

#include "base/Errors.h"
#include "base/ReportFile.h"
#include "chart/DayMaster.h"
#include "numerology/ZodiacAdvice.h"
#include "refdata/ReferenceDb.h"
#include "widgets/BirthBoxes.h"
#include "widgets/Controls.h"
#include "widgets/ResultLists.h"
#include "widgets/SecondaryWindow.h"
#include "widgets/ShowInfo.h"

namespace qinghe {

namespace {

// The columns that hold numbers sort by their value.
bool IsNumberColumn(std::size_t column) {
    // Looks up each column's index by its header name on every call, so it follows the order
    // ComparisonColumns gives.
    for (const char* name : {"天格", "人格", "地格", "总格", "外格", "评分"})
        if (column == ComparisonColumn(name)) return true;
    return false;
}

// A cell that shows one text and sorts by a value of its own (the ★ of 推荐 by the appeal).
class ValueItem : public QTableWidgetItem {
  public:
    ValueItem(const QString& text, double value) : QTableWidgetItem(text), m_value(value) {}
    bool operator<(const QTableWidgetItem& other) const override {
        const auto* item = dynamic_cast<const ValueItem*>(&other);
        // Two ValueItems compare by their own value. A comparison against any other item falls
        // back to Qt's default comparison.
        return item != nullptr ? m_value < item->m_value : QTableWidgetItem::operator<(other);
    }

  private:
    double m_value;
};

}  // namespace

ComparisonWindow::ComparisonWindow(QWidget* parent, std::vector<ComparedName> names)
    : QDialog(parent), m_names(std::move(names)) {
    setObjectName(QStringLiteral("TFrmCompare"));
    setWindowTitle(QStringLiteral("比较已选名字"));
    auto* column = new QVBoxLayout(this);
    const std::vector<std::string>& headers = ComparisonColumns();
    m_table =
        new QTableWidget(static_cast<int>(m_names.size()), static_cast<int>(headers.size()), this);
    m_table->setObjectName(QStringLiteral("CompareGrid"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->verticalHeader()->hide();
    QStringList labels;
    for (const std::string& h : headers) labels << QString::fromStdString(h);
    m_table->setHorizontalHeaderLabels(labels);
    for (std::size_t r = 0; r < m_names.size(); ++r) {
        const std::vector<std::string> cells = ComparisonCells(m_names[r]);
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const QString text = QString::fromStdString(cells[c]);
            // Only the 推荐 column gets ValueItems, so its ★ text sorts by appeal rather than by the
            // number of stars.
            QTableWidgetItem* item = c == ComparisonColumn("推荐")
                                         ? new ValueItem(text, m_names[r].appeal)
                                         : new QTableWidgetItem;
            bool number = false;
            const double value = text.toDouble(&number);
            // Storing a double in the display role makes the number columns sort numerically, so
            // "9" comes before "10". Text that does not parse, such as an empty cell, stays text.
            if (IsNumberColumn(c) && number)
                item->setData(Qt::DisplayRole, value);
            else
                item->setText(text);
            if (c >= ComparisonColumn("寓意")) item->setToolTip(text);     // long texts
            // The index survives sorting because it moves with the row. ShownNames reads it back
            // to find the ComparedName.
            if (c == 0) item->setData(Qt::UserRole, static_cast<int>(r));  // for the export
            m_table->setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
    }
    // The kept list's order first; a click on a column's header sorts by it, names equal in
    // it keeping the order of the column sorted before (the sort is stable).
    m_table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Sorting is switched on only after every cell is set, so rows cannot be reordered while
    // setItem still places cells by their original index r.
    m_table->setSortingEnabled(true);
    m_table->resizeColumnsToContents();
    for (const char* name : {"寓意", "出处"}) {
        const int c = static_cast<int>(ComparisonColumn(name));
        // Caps the two long-text columns at 320 pixels after fitting them to their contents. Their
        // full text stays in the tooltip.
        m_table->setColumnWidth(c, std::min(m_table->columnWidth(c), 320));
    }
    column->addWidget(m_table, 1);

    auto* buttons = new QHBoxLayout;
    column->addLayout(buttons);
    buttons->addStretch(1);
    QPushButton* exportCsv = NewButton(this, "BtnExportCsv", "导出CSV");
    QPushButton* close = NewButton(this, "BtnCloseCompare", "关闭");
    buttons->addWidget(exportCsv);
    buttons->addWidget(close);
    connect(exportCsv, &QPushButton::clicked, this, &ComparisonWindow::ExportClick);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // The height grows 28 pixels per name for up to 12 names: 5 names give 160 + 140 = 300, and 20
    // names give 160 + 336 = 496.
    SetOuterSizeCentred(
        this, QSize(1180, 160 + 28 * static_cast<int>(std::min<std::size_t>(m_names.size(), 12))));
}

void ComparisonWindow::ExportClick() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("导出CSV"),
                                                      folder + QStringLiteral("/已选名字.csv"),
                                                      QStringLiteral("CSV 文件 (*.csv)"));
    // An empty result means the dialog was cancelled. ".csv" is added only when missing, compared
    // case-insensitively: "名单" becomes "名单.csv", while "a.CSV" is kept.
    if (!file.isEmpty())
        ExportTo(file.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)
                     ? file
                     : file + QStringLiteral(".csv"));
}

bool ComparisonWindow::ExportTo(const QString& file) {
    try {
        // Only ReportSaveError is caught here; other exceptions from building or saving the CSV
        // pass to the caller.
        SaveWholeFile(file.toStdString(), ComparisonCsv(ShownNames()));
        return true;
    } catch (const ReportSaveError& e) {
        ShowError(e);
        return false;
    }
}

std::vector<ComparedName> ComparisonWindow::ShownNames() const {
    std::vector<ComparedName> shown;
    // at() throws if a stored index falls outside m_names. Rows are read in their current view
    // order.
    for (int row = 0; row < m_table->rowCount(); ++row)
        shown.push_back(m_names.at(m_table->item(row, 0)->data(Qt::UserRole).toInt()));
    return shown;
}

std::vector<ComparedName> ComparedEntries(QListWidget* list, const QString& surname,
                                          const BirthBoxes& birth) {
    // Starts with no favoured elements and animal -1. If the first call succeeds and the second
    // throws, the favoured elements are kept but the animal stays -1.
    std::string favoured;
    int animal = -1;
    try {
        favoured = FavouredElementsOfBirth(birth.Input());
        animal = ZodiacBranchOf(ReadBirthMoment(birth.Input()));
    } catch (const std::runtime_error&) {
        // Boxes that give no chart give no verdict on the elements, and no animal.
    }
    const bool boy = birth.Input().sex == Sex::Male;
    std::vector<ComparedName> names;
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem* item = list->item(i);
        const std::optional<SplitName> split = SplitEntry(item->text(), surname);
        // Entries that do not split at the given surname are left out of the comparison.
        if (!split) continue;
        names.push_back(CompareName(split->surname, split->given, favoured, boy, animal));
        // The poem line or idiom it was found by, before a source the name table knows.
        if (const QString source = item->data(kSourceRole).toString(); !source.isEmpty())
            names.back().source = source.toStdString();
    }
    return names;
}

QPushButton* AddCompareButton(const ListTabControls& tabs, const char* name, SurnameOf surname,
                              const BirthBoxes& birth) {
    // The second tab's list is the kept one. The button goes into that tab page's own box layout,
    // below the list and its button row.
    QListWidget* kept = tabs.lists[1];
    QWidget* page = kept->parentWidget();
    QPushButton* button = NewButton(page, name, "比较");
    static_cast<QBoxLayout*>(page->layout())->addWidget(button);
    // surname() is called at each click, so the page's current surname is used. birth is held by
    // reference and read at click time.
    QObject::connect(button, &QPushButton::clicked, page, [kept, surname, &birth, page] {
        if (kept->count() == 0) {
            ShowInfo(QStringLiteral("已选名字为空，请先添加名字。"));
            return;
        }
        try {
            auto* window =
                new ComparisonWindow(page->window(), ComparedEntries(kept, surname(), birth));
            window->setAttribute(Qt::WA_DeleteOnClose);
            window->show();
        } catch (const ReferenceDbError& e) {
            ShowError(e);
        }
    });
    return button;
}

}  // namespace qinghe

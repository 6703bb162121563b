// The good-days window: its search is the core's (GoodDays.h), the same days and lines as
// qinghe-cli days. A refusal (an event the almanac does not know, a range ending before it
// starts) clears the list and says why under it.
#include "calendar/TFormZeri.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "base/Errors.h"
#include "calendar/Sexagenary.h"
#include "calendar/TFormHuangdao.h"
#include "refdata/ReferenceDb.h"
#include "widgets/Controls.h"
#include "widgets/SecondaryWindow.h"
#include "widgets/Today.h"

namespace {

// Copies the fields one for one with no check. Fields that form no real day give an invalid QDate.
QDate ToQDate(const qinghe::CivilDate& d) {
    return QDate(d.year, d.month, d.day);
}

// Inverse of ToQDate: year, month and day are taken from a QDate.
qinghe::CivilDate ToCivil(const QDate& d) {
    return {d.year(), d.month(), d.day()};
}

}  // namespace

TFormZeri::TFormZeri(QWidget* parent, std::optional<qinghe::CivilDate> birth, int animal)
    : QDialog(parent) {
    using namespace qinghe;
    setObjectName(QStringLiteral("TFormZeri"));
    setWindowTitle(QStringLiteral("择日"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    auto* column = new QVBoxLayout(this);

    auto* what = NewRow(column);
    m_event = new QComboBox(this);
    m_event->setObjectName(QStringLiteral("ZeriEvent"));
    // Each event the almanac lists becomes one entry, in the order AlmanacEvents returns them.
    try {
        for (const std::string& e : AlmanacEvents()) m_event->addItem(QString::fromStdString(e));
    } catch (const ReferenceDbError&) {
        // The list stays empty; 查找 then says the almanac is missing.
    }
    what->addWidget(NewLabelFor(this, "事项：", m_event, "事项"));
    what->addWidget(m_event);
    const QDate today = Today();
    // Both date edits are limited to the almanac's first and last day, so the pickers cannot
    // choose a day the search has no data for.
    const auto newDate = [this](const char* name, const QDate& date) {
        auto* edit = new QDateEdit(date, this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        edit->setCalendarPopup(true);
        edit->setDateRange(ToQDate(FirstAlmanacDay()), ToQDate(LastAlmanacDay()));
        return edit;
    };
    m_from = newDate("ZeriFrom", today);
    // QDate::addMonths keeps the day of the month, or uses the last day of the next month when
    // that month is shorter.
    m_to = newDate("ZeriTo", today.addMonths(1));
    what->addSpacing(8);
    what->addWidget(NewLabelFor(this, "从", m_from, "开始日期"));
    what->addWidget(m_from);
    what->addWidget(NewLabelFor(this, "到", m_to, "结束日期"));
    what->addWidget(m_to);
    auto* find = NewButton(this, "ZeriFind", "查找");
    // As the default button, 查找 takes Enter pressed in the date edits. The other buttons turn
    // auto-default off so that focusing them does not take Enter away.
    find->setDefault(true);
    what->addSpacing(8);
    what->addWidget(find);
    what->addStretch(1);

    auto* clashes = NewRow(column);
    clashes->addWidget(NewLabel(this, "避开相冲的生肖："));
    for (int i = 1; i <= 12; ++i) {
        const int branch = i % 12;  // 1 子 (鼠) .. 0 亥 (猪)
        const std::string name = "ZeriAnimal" + std::to_string(i);
        // The box is ticked when its branch equals `animal`. The default animal of -1 matches no
        // branch, so no box starts ticked.
        QCheckBox* box = NewCheck(this, name.c_str(), AnimalText(branch).c_str(), branch == animal);
        box->setAccessibleName(QStringLiteral("避开冲") +
                               QString::fromStdString(AnimalText(branch)));
        clashes->addWidget(box);
        // m_animals keeps the boxes in creation order. Find turns index i back into branch (i + 1)
        // % 12 on that basis.
        m_animals.push_back(box);
    }
    clashes->addStretch(1);

    if (birth) {
        auto* baby = NewRow(column);
        QString said = QStringLiteral("宝宝生于%1").arg(ToQDate(*birth).toString(Qt::ISODate));
        if (animal >= 0)
            said += QStringLiteral("，属") + QString::fromStdString(AnimalText(animal));
        baby->addWidget(new QLabel(
            said + QStringLiteral("。找这些日子前后%1天：").arg(kCelebrationSpread), this));
        // The three buttons below read entries 0, 1 and 2 in the order 满月, 百日, 周岁.
        m_celebrations = CelebrationsOf(*birth);
        const char* names[] = {"ZeriFullMonth", "ZeriHundredDays", "ZeriFirstBirthday"};
        for (int n = 0; n < 3; ++n) {
            const Celebration& c = m_celebrations[n];
            const QString caption =
                QStringLiteral("%1（%2）")
                    .arg(QString::fromStdString(c.name), ToQDate(c.day).toString(Qt::ISODate));
            auto* button = NewButton(this, names[n], caption.toUtf8().constData());
            button->setAutoDefault(false);
            baby->addWidget(button);
            // n is captured by value, so each button passes its own index.
            connect(button, &QPushButton::clicked, this, [this, n] { AroundCelebration(n); });
        }
        baby->addStretch(1);
    }

    m_days = new QTreeWidget(this);
    m_days->setObjectName(QStringLiteral("ZeriDays"));
    m_days->setAccessibleName(QStringLiteral("合适的日子"));
    m_days->setRootIsDecorated(false);
    m_days->setUniformRowHeights(true);
    m_days->setAllColumnsShowFocus(true);
    m_days->setHeaderLabels({QStringLiteral("日期"), QStringLiteral("星期"), QStringLiteral("农历"),
                             QStringLiteral("黄道/黑道"), QStringLiteral("建除"),
                             QStringLiteral("冲煞")});
    // Each column takes the width of its content, and the last column (冲煞) stretches over what
    // remains.
    m_days->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_days->header()->setStretchLastSection(true);
    column->addWidget(m_days, 1);
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("ZeriCount"));
    m_count->setWordWrap(true);
    column->addWidget(m_count);

    auto* bottom = NewRow(column);
    bottom->addWidget(NewLabel(this, "双击一天（或按回车）在黄道吉日窗口中查看。"));
    bottom->addStretch(1);
    auto* close = NewButton(this, "ZeriClose", "关闭");
    close->setAutoDefault(false);
    bottom->addWidget(close);

    connect(find, &QPushButton::clicked, this, &TFormZeri::Find);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    // itemActivated comes from a double-click or from Enter on an item. OpenDay then reads the
    // current item.
    connect(m_days, &QTreeWidget::itemActivated, this, &TFormZeri::OpenDay);
    // The window is at least 640 × 480, or larger if the layout asks for more.
    resize(sizeHint().expandedTo(QSize(640, 480)));
    CentreOnScreen(this);
}

void TFormZeri::AroundCelebration(int n) {
    // at() throws std::out_of_range if m_celebrations is empty. It is filled only when a birth was
    // given, and only then do the buttons that call this exist.
    const qinghe::Celebration& c = m_celebrations.at(static_cast<std::size_t>(n));
    // The range is set before Find is called, so the search uses the celebration's from and to
    // days.
    m_from->setDate(ToQDate(c.from));
    m_to->setDate(ToQDate(c.to));
    Find();
}

void TFormZeri::Find() {
    using namespace qinghe;
    m_days->clear();
    // m_found is emptied together with the tree, so row r of the list always matches m_found[r],
    // which is the pairing OpenDay relies on.
    m_found.clear();
    std::vector<int> protect;
    QStringList spared;
    for (std::size_t i = 0; i < m_animals.size(); ++i)
        if (m_animals[i]->isChecked()) {
            // This is the same mapping as in the constructor: index 0 (鼠) gives 1, and index 11
            // (猪) gives 0.
            protect.push_back(static_cast<int>((i + 1) % 12));
            spared << m_animals[i]->text();
        }
    const QString event = m_event->currentText();
    try {
        m_found = FindGoodDays(ToCivil(m_from->date()), ToCivil(m_to->date()), event.toStdString(),
                               protect);
    } catch (const InputRefused& e) {
        // The refusal's message becomes the count label's text, and the list stays empty.
        m_count->setText(QString::fromStdString(e.what()));
        return;
    } catch (const ReferenceDbError&) {
        m_count->setText(QStringLiteral("黄历数据无法读取。"));
        return;
    }
    // One row is added per day, in the order FindGoodDays returned them.
    for (const GoodDay& d : m_found) {
        QStringList cells;
        for (const std::string& cell : GoodDayCells(d)) cells << QString::fromStdString(cell);
        auto* item = new QTreeWidgetItem(m_days, cells);
        // Yellow-path days get an accessible description on column 3 (黄道/黑道). Other rows get none.
        if (d.spirit.yellow)
            item->setData(3, Qt::AccessibleDescriptionRole, QStringLiteral("黄道吉日"));
    }
    // For example, five days found for 嫁娶 read "宜嫁娶的日子共5天". The ticked animals are then appended,
    // joined by "、".
    QString said = QStringLiteral("宜%1的日子共%2天").arg(event).arg(m_found.size());
    if (!spared.isEmpty())
        said += QStringLiteral("（已避开冲%1的日子）").arg(spared.join(QStringLiteral("、")));
    m_count->setText(said + QStringLiteral("。"));
    // Selecting the first row lets Enter open it in the almanac without a click.
    if (m_days->topLevelItemCount() > 0) m_days->setCurrentItem(m_days->topLevelItem(0));
}

void TFormZeri::OpenDay() {
    // With no current item, indexOfTopLevelItem returns -1, and the guard below returns.
    const int row = m_days->indexOfTopLevelItem(m_days->currentItem());
    if (row < 0 || row >= static_cast<int>(m_found.size())) return;
    // The almanac dialog lives on the stack: exec blocks until it closes, and it is destroyed when
    // OpenDay returns.
    TFormHuangdao almanac(this);
    almanac.OpenOn(m_found[static_cast<std::size_t>(row)].date);
    almanac.exec();
}

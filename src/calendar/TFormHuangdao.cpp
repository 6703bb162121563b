// The almanac window: 600 × 464 client area, centred, system menu only. Its look-up is the
// core's (Almanac.h); a day without a row clears the entry and says so, so that yesterday's
// 宜 and 忌 are never read as today's.
#include "calendar/TFormHuangdao.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <tuple>

#include "base/Errors.h"
#include "calendar/Almanac.h"
#include "widgets/BirthBoxes.h"
#include "widgets/Controls.h"
#include "widgets/SecondaryWindow.h"
#include "widgets/ShowInfo.h"
#include "widgets/Today.h"

namespace {

// The glossary of almanac terms, one string a line (lines 12-13 and 18-19 are one explanation
// each, broken over two lines).
constexpr const char* kGlossary[] = {
    "嫁娶 ：男娶女嫁，举行结婚大典的吉日 ",
    "祭祀 ：指祠堂之祭祀、即拜祭祖先或庙寺的祭拜、神明等事 ",
    "安葬 ：举行埋葬等仪式 ",
    "出行 ：指外出旅行、观光游览 ",
    "祈福 ：祈求神明降福或设醮还愿之事 ",
    "动土 ：建筑时、第一次动起锄头挖土 ",
    "安床 ：指安置睡床卧铺之意 ",
    "开光 ：佛像塑成后、供奉上位之事 ",
    "纳采 ：缔结婚姻的仪式、受授聘金 ",
    "入殓 ：将尸体放入棺材之意 ",
    "移徙 ：指搬家迁移住所之意 ",
    "破土 ：仅指埋葬用的破土、与一般建筑房屋的“动土”不同，即“破土”属阴宅，“动土”属阳宅也。现",
    "今社会上多已滥用属阴宅择日时属阴宅须辨别之。 ",
    "解除 ：指冲洗清扫宅舍、解除灾厄等事 ",
    "入宅 ：即迁入新宅、所谓“新居落成典礼”也 ",
    "修造 ：指阳宅之造与修理 ",
    "栽种 ：种植物“接果”“种田禾”同 ",
    "开市 ：“开业”之意，商品行号开张做生意“开幕典礼”“开工”同。包括：(1)年头初开始营业或开工等",
    "事(2)新设店铺商行或新厂开幕等事 ",
    "移柩 ：行葬仪时、将棺木移出屋外之事 ",
    "订盟 ：订婚仪式的一种，俗称小聘(订) ",
    "拆卸 ：拆掉建筑物 ",
    "立卷 ：订立各种契约互相买卖之事 ",
    "交易 ：订立各种契约互相买卖之事 ",
    "求嗣 ：指向神明祈求后嗣(子孙)之意 ",
    "上梁 ：装上建筑物屋顶的梁，同架马 ",
    "纳财 ：购屋产业、进货、收帐、收租、讨债、贷款、五谷入仓等 ",
    "起基 ：建筑时、第一次动起锄头挖土 ",
    "斋醮 ：庙宇建醮前需举行的斋戒仪式 ",
    "赴任 ：走马上任 ",
    "冠笄 ：男女年满二十岁所举行的成年礼仪式 ",
    "安门 ：放置正门门框 ",
    "修坟 ：修理坟墓 ",
    "挂匾 ：指悬挂招牌或各种匾额"};

// The years of the almanac days the reference file holds (data/almanac).
constexpr int kFirstAlmanacYear = 1901;
// Both ends are inclusive, so the year list built from these holds 200 entries.
constexpr int kLastAlmanacYear = 2100;

// Builds the decimal strings from `from` to `to` inclusive, zero-padded on the left to `width`
// digits: Numbers(1, 12, 2) gives "01", "02" … "12". If `from` is greater than `to`, the list is
// empty.
QStringList Numbers(int from, int to, int width) {
    QStringList items;
    for (int i = from; i <= to; ++i) items << QStringLiteral("%1").arg(i, width, 10, QChar('0'));
    return items;
}

}  // namespace

TFormHuangdao::TFormHuangdao(QWidget* parent) : QDialog(parent) {
    using namespace qinghe;
    setObjectName(QStringLiteral("TFormHuangdao"));
    setWindowTitle(QStringLiteral("黄道吉日"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    ADOQuery1 = ReferenceConnectionString(kTalBirth);

    auto* column = new QVBoxLayout(this);
    auto* pick = NewRow(column);
    pick->addWidget(NewLabel(this, "选择黄历："));
    // The year list uses four digits and the month and day lists two. FormShow writes the boxes
    // with the "yyyy", "MM" and "dd" formats, so its text has the same form as the list entries.
    m_year = NewNumberList(this, QStringLiteral("SYear"),
                           Numbers(kFirstAlmanacYear, kLastAlmanacYear, 4), {});
    m_month = NewNumberList(this, QStringLiteral("SMonth"), Numbers(1, 12, 2), {});
    // Every month offers all 31 days. An impossible combination is only judged when AlmanacOf
    // receives the three texts in RzBitBtn1Click.
    m_day = NewNumberList(this, QStringLiteral("Sday"), Numbers(1, 31, 2), {});
    // Each entry pairs a box with the unit label shown after it and the accessible name given to
    // that label. The loop lays the row out as box, unit, box, unit, box, unit.
    const std::tuple<QComboBox*, const char*, const char*> boxes[] = {
        {m_year, "年", "黄历年份"}, {m_month, "月", "黄历月份"}, {m_day, "日", "黄历日期"}};
    for (const auto& [box, unit, spoken] : boxes) {
        pick->addWidget(box);
        pick->addWidget(NewLabelFor(this, unit, box, spoken));
    }
    auto* run = NewButton(this, "RzBitBtn1", "测算");
    auto* close = NewButton(this, "RzBitBtn2", "关闭");
    pick->addSpacing(12);
    pick->addWidget(run);
    pick->addWidget(close);
    pick->addStretch(1);
    auto* overviewRow = NewRow(column);
    overviewRow->addWidget(NewLabel(this, "当日统览："));
    m_overview = new QLabel(this);
    m_overview->setObjectName(QStringLiteral("Label1"));
    // Stretch 1 gives the overview label all spare width, while m_ruling keeps its natural size at
    // the right end of the row.
    overviewRow->addWidget(m_overview, 1);
    // The day's spirit (黄道 or 黑道) and officer (建除).
    m_ruling = new QLabel(this);
    m_ruling->setObjectName(QStringLiteral("LabelRuling"));
    overviewRow->addWidget(m_ruling);

    auto* result = new QGroupBox(QStringLiteral("测算结果："), this);
    auto* resultColumn = new QVBoxLayout(result);
    m_entry = NewMemo(result, "Memo1", true);
    m_entry->setAccessibleName(QStringLiteral("测算结果"));
    m_entry->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    resultColumn->addWidget(m_entry);
    // With stretch 3 here and 2 for the glossary, extra height is shared 3 to 2 between the result
    // and the glossary.
    column->addWidget(result, 3);

    auto* terms = new QGroupBox(QStringLiteral("黄历名词解释："), this);
    auto* termsColumn = new QVBoxLayout(terms);
    QPlainTextEdit* glossary = NewMemo(terms, "Memo2", true);
    glossary->setAccessibleName(QStringLiteral("黄历名词解释"));
    QStringList lines;
    // The entries are narrow UTF-8 literals, so each is decoded with fromUtf8. Joining with '\n'
    // shows one array element per line.
    for (const char* line : kGlossary) lines << QString::fromUtf8(line);
    glossary->setPlainText(lines.join('\n'));
    termsColumn->addWidget(glossary);
    column->addWidget(terms, 2);

    connect(run, &QPushButton::clicked, this, &TFormHuangdao::RzBitBtn1Click);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    // Resizing comes before centring so that CentreOnScreen works from the final 600 × 464 size.
    resize(600, 464);
    CentreOnScreen(this);
}

// FormShow runs only on the first show. That lets OpenOn, called after construction, take effect
// before the boxes are filled, and a later re-show keeps whatever day the user picked.
void TFormHuangdao::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_shown) return;
    m_shown = true;
    FormShow();
}

void TFormHuangdao::FormShow() {
    const QDate today = qinghe::Today();
    // Without OpenOn the window opens on qinghe::Today().
    const QDate day = m_openOn ? QDate(m_openOn->year, m_openOn->month, m_openOn->day) : today;
    m_year->setEditText(day.toString(QStringLiteral("yyyy")));
    m_month->setEditText(day.toString(QStringLiteral("MM")));
    m_day->setEditText(day.toString(QStringLiteral("dd")));
    // Runs the look-up at once, so the window opens with the day's entry already shown.
    RzBitBtn1Click();
}

void TFormHuangdao::RzBitBtn1Click() {
    try {
        // The boxes' current text goes in as it stands, so typed text reaches AlmanacOf unchecked
        // here.
        const auto entry = qinghe::AlmanacOf(m_year->currentText().toStdString(),
                                             m_month->currentText().toStdString(),
                                             m_day->currentText().toStdString());
        // The clearing comes after AlmanacOf returns. If AlmanacOf throws, the overview, ruling
        // and entry keep the previous day's text.
        m_entry->clear();
        m_overview->clear();
        m_ruling->clear();
        if (!entry) {
            qinghe::ShowInfo(QStringLiteral("没有该日的黄历数据!"));
            return;
        }
        m_overview->setText(QString::fromStdString(entry->overview));
        m_ruling->setText(QString::fromStdString(entry->ruling));
        QStringList lines;
        for (const std::string& line : entry->lines) lines << QString::fromStdString(line);
        m_entry->setPlainText(lines.join('\n'));
    } catch (const qinghe::InputRefused& e) {
        qinghe::ShowError(e);
    } catch (const qinghe::ReferenceDbError&) {
        // The file cannot be read: the window stays open with what it shows.
    }
}

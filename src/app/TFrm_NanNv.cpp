// The boy-or-girl table window: caption, size (594 × 561, centred) and close button; the
// calculator (the mother's lunar age and the lunar month of conception, typed or reckoned from
// her birthday and the day of conception) with the table's answer and the note that it is folk
// belief; the table of the mother's age 18 to 45 by month of conception in a memo, columns
// padded with blanks in the report font (a Chinese character two ASCII widths, so the columns
// line up), and the note under it.
#include "app/TFrm_NanNv.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "base/Errors.h"
#include "base/Utf8.h"
#include "calendar/BoyOrGirl.h"
#include "print/ProgramFonts.h"
#include "widgets/Controls.h"
#include "widgets/SecondaryWindow.h"
#include "widgets/Today.h"

namespace {

// `text` followed by blanks up to `cells` display cells.
std::string Padded(const std::string& text, int cells) {
    return text +
           std::string(static_cast<std::size_t>(std::max(0, cells - qinghe::DisplayWidth(text))),
                       ' ');
}

}  // namespace

QString BoyOrGirlTableText() {
    std::string text = Padded("年龄", 6);
    for (int m = 1; m <= 12; ++m) text += Padded(std::to_string(m) + "月", m < 12 ? 5 : 0);
    for (int age = 18; age <= 45; ++age) {
        std::string line = Padded(std::to_string(age), 6);
        for (int m = 1; m <= 12; ++m) line += Padded(qinghe::BoyOrGirlOf(age, m), m < 12 ? 5 : 0);
        text += "\n" + line;
    }
    return QString::fromStdString(text);
}

TFrm_NanNv::TFrm_NanNv(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("TFrm_NanNv"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("生男生女"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* column = new QVBoxLayout(this);

    // The calculator: the table's row and column, and its answer.
    auto* folk = new QLabel(QString::fromUtf8(qinghe::kBoyOrGirlFolkNote), this);
    folk->setObjectName(QStringLiteral("LabelFolk"));
    folk->setWordWrap(true);
    column->addWidget(folk);
    auto* pick = new QHBoxLayout;
    column->addLayout(pick);
    m_age = new QComboBox(this);
    m_age->setObjectName(QStringLiteral("CBAge"));
    for (int age = qinghe::kFirstTableAge; age <= qinghe::kLastTableAge; ++age)
        m_age->addItem(QString::number(age), age);
    m_month = new QComboBox(this);
    m_month->setObjectName(QStringLiteral("CBMonth"));
    for (int month = 1; month <= 12; ++month)
        m_month->addItem(QStringLiteral("%1月").arg(month), month);
    pick->addWidget(qinghe::NewLabelFor(this, "母亲虚岁：", m_age, "母亲虚岁"));
    pick->addWidget(m_age);
    pick->addWidget(qinghe::NewLabelFor(this, "受孕农历月份：", m_month, "受孕农历月份"));
    pick->addWidget(m_month);
    m_answer = new QLabel(this);
    m_answer->setObjectName(QStringLiteral("LabelAnswer"));
    m_answer->setAccessibleName(QStringLiteral("表中答案"));
    QFont bold = m_answer->font();
    bold.setBold(true);
    m_answer->setFont(bold);
    pick->addWidget(m_answer, 1);
    auto* reckon = new QHBoxLayout;
    column->addLayout(reckon);
    const QDate today = qinghe::Today();
    m_motherBorn = new QDateEdit(today.addYears(-28), this);
    m_motherBorn->setObjectName(QStringLiteral("MotherBorn"));
    m_conceived = new QDateEdit(today, this);
    m_conceived->setObjectName(QStringLiteral("Conceived"));
    for (QDateEdit* d : {m_motherBorn, m_conceived}) {
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setCalendarPopup(true);
        d->setDateRange(QDate(1901, 1, 1), QDate(2100, 12, 31));
    }
    reckon->addWidget(
        qinghe::NewLabelFor(this, "或由日期推算：母亲生日", m_motherBorn, "母亲生日"));
    reckon->addWidget(m_motherBorn);
    reckon->addWidget(qinghe::NewLabelFor(this, "受孕日期", m_conceived, "受孕日期"));
    reckon->addWidget(m_conceived);
    auto* run = qinghe::NewButton(this, "BtnReckon", "推算");
    reckon->addWidget(run);
    reckon->addStretch(1);
    connect(m_age, &QComboBox::currentIndexChanged, this, &TFrm_NanNv::ShowAnswer);
    connect(m_month, &QComboBox::currentIndexChanged, this, &TFrm_NanNv::ShowAnswer);
    connect(run, &QPushButton::clicked, this, &TFrm_NanNv::Reckon);

    auto* table = new QPlainTextEdit(this);
    table->setObjectName(QStringLiteral("Memo1"));
    table->setAccessibleName(QStringLiteral("生男生女表"));
    table->setReadOnly(true);
    table->setFont(qinghe::ReportFont());
    table->setLineWrapMode(QPlainTextEdit::NoWrap);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    table->setPlainText(BoyOrGirlTableText());
    column->addWidget(table, 1);
    auto* note = new QLabel(
        QStringLiteral("说明：此表年龄为母亲虚岁年龄，月份指怀孕月份，以农历为准。遇闰月，"
                       "上半月以上个月份计算，下半月以下个月份计算。"),
        this);
    note->setObjectName(QStringLiteral("Label1"));
    note->setWordWrap(true);
    column->addWidget(note);
    ShowAnswer();
    qinghe::SetOuterSizeCentred(this, QSize(594, 561));
}

void TFrm_NanNv::ShowAnswer() {
    m_answer->setText(QString::fromStdString(
        qinghe::BoyOrGirlLine(m_age->currentData().toInt(), m_month->currentData().toInt())));
}

void TFrm_NanNv::Reckon() {
    const QDate born = m_motherBorn->date(), conceived = m_conceived->date();
    try {
        const qinghe::Conception c =
            qinghe::ConceptionOf({born.year(), born.month(), born.day()},
                                 {conceived.year(), conceived.month(), conceived.day()});
        qinghe::BoyOrGirlOf(c.lunarAge, c.lunarMonth);  // an age outside the table is refused
        m_age->setCurrentIndex(m_age->findData(c.lunarAge));
        m_month->setCurrentIndex(m_month->findData(c.lunarMonth));
        ShowAnswer();
    } catch (const qinghe::InputRefused& e) {
        m_answer->setText(QString::fromUtf8(e.what()));
    }
}

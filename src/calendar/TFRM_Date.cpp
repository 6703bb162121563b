// The calendar window lays its controls out at fixed places, as the month grid's geometry
// asks: day numbers from (14, 56), lunar texts from (13, 73), 42 pixels a column and 32 a
// row. Texts come from DateCn; their colours tell what they are.
#include "calendar/TFRM_Date.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QWheelEvent>

#include "base/Errors.h"
#include "calendar/Almanac.h"
#include "calendar/DateCn.h"
#include "print/Contrast.h"
#include "print/ProgramFonts.h"
#include "refdata/ReferenceDb.h"
#include "widgets/SecondaryWindow.h"
#include "widgets/Today.h"

namespace {

const QColor kLunarColour(0, 64, 0);        // the lunar-day template's colour
const QColor kMonthColour(255, 0, 0);       // the first day of a lunar month
const QColor kFestivalColour(255, 128, 0);  // lunar and Gregorian festivals
const QColor kTermColour(83, 83, 255);      // solar terms

// The label is owned by parent, so Qt deletes it with the window. Grid cells pass an empty name.
QLabel* Text(QWidget* parent, const char* name, const QString& text, QRect place) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(place);
    return l;
}

// The label in `colour`, or in a shade of it that reads on the desktop's ground, light or dark.
void Colour(QLabel* label, const QColor& colour) {
    QPalette p = label->palette();
    // The ground is the Window colour of the label's own palette, so the shade follows the
    // desktop's light or dark scheme.
    p.setColor(QPalette::WindowText, qinghe::ReadableOn(colour, p.color(QPalette::Window), 4.5));
    label->setPalette(p);
}

}  // namespace

// ---- The steppers -----------------------------------------------------------------------

UpDown::UpDown(QWidget* parent, const char* name, const QString& unit, int minimum, int maximum)
    : QWidget(parent), m_position(minimum), m_minimum(minimum), m_maximum(maximum) {
    setObjectName(QString::fromLatin1(name));
    auto* up = new QToolButton(this);
    up->setAccessibleName(QStringLiteral("下一") + unit);
    up->setArrowType(Qt::UpArrow);
    up->setGeometry(0, 0, 17, 11);
    auto* down = new QToolButton(this);
    down->setAccessibleName(QStringLiteral("上一") + unit);
    down->setArrowType(Qt::DownArrow);
    down->setGeometry(0, 11, 17, 11);
    connect(up, &QToolButton::clicked, this, [this] { Step(1); });
    connect(down, &QToolButton::clicked, this, [this] { Step(-1); });
    resize(17, 22);
}

void UpDown::SetPosition(int position) {
    // Clamps without emitting clicked, so the window can move a stepper to a date without the
    // stepper redrawing the month.
    m_position = std::clamp(position, m_minimum, m_maximum);
}

void UpDown::Step(int by) {
    const int next = std::clamp(m_position + by, m_minimum, m_maximum);
    if (next == m_position) return;  // at a limit: no wrap, no change
    m_position = next;
    // Emitting only after a real change keeps UpDown1Click and UpDown2Click from redrawing the
    // same month.
    emit clicked();
}

// ---- The window -------------------------------------------------------------------------

TFRM_Date::TFRM_Date(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFRM_Date"));
    setWindowTitle(QStringLiteral("万年历"));
    setFocusPolicy(Qt::StrongFocus);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    const QColor ground = palette().color(QPalette::Window);
    const QColor ink = palette().color(QPalette::WindowText);

    // Behind the grid, drawn first: the year and the month, large and pale.
    m_bigYear = Text(this, "Label20", {}, {40, 60, 260, 90});
    // Both watermarks are created before every grid label, so they start under the grid in
    // stacking order. DrawMonth lowers them again after moving the highlight.
    m_bigMonth = Text(this, "Label16", {}, {150, 130, 180, 110});
    for (QLabel* big : {m_bigYear, m_bigMonth}) {
        // Sizes in the window's font: at the desktop's usual 12 pixels, 64 and 96.
        QFont f = qinghe::ScaledFont(font(), big == m_bigYear ? 5.33 : 8.0);
        f.setBold(true);
        big->setFont(f);
        big->setAlignment(Qt::AlignCenter);
        QPalette pale = big->palette();  // a watermark, barely off the ground
        // On a dark ground the watermark is the ground moved 12 % towards the text colour; on a
        // light one it is a fixed pale green.
        pale.setColor(QPalette::WindowText, qinghe::IsDark(ground) ? qinghe::Mix(ground, ink, 0.12)
                                                                   : QColor(232, 240, 228));
        big->setPalette(pale);
    }

    m_year = Text(this, "Label1", {}, {10, 6, 42, 18});
    m_year->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_year->setToolTip(QStringLiteral("单击改变年份"));
    Text(this, "Label19", QStringLiteral("年"), {54, 6, 16, 18});
    // The year stepper's limits are the calendar's first and last years, the same range that GoTo
    // and StepMonths clamp to.
    m_yearStepper = new UpDown(this, "UpDown1", QStringLiteral("年"), qinghe::kCalendarFirstYear,
                               qinghe::kCalendarLastYear);
    m_yearStepper->move(72, 4);
    m_month = Text(this, "Label17", {}, {100, 6, 20, 18});
    m_month->setToolTip(QStringLiteral("单击改变月份"));
    m_month->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Text(this, "Label18", QStringLiteral("月"), {121, 6, 16, 18});
    m_monthStepper = new UpDown(this, "UpDown2", QStringLiteral("个月"), 1, 12);
    m_monthStepper->move(139, 4);
    m_animal = Text(this, "Label21", {}, {170, 6, 40, 18});
    m_sign = Text(this, "Label22", {}, {212, 6, 56, 18});
    auto* today = new QPushButton(QStringLiteral("今天"), this);
    today->setObjectName(QStringLiteral("StaticText1"));
    today->setAccessibleName(QStringLiteral("回到今天"));
    today->setAutoDefault(false);
    today->setFocusPolicy(Qt::TabFocus);
    today->setGeometry(274, 3, 54, 24);
    connect(today, &QPushButton::clicked, this, &TFRM_Date::StaticText1Click);

    static constexpr const char* kWeekdays[7] = {"星期日", "星期一", "星期二", "星期三",
                                                 "星期四", "星期五", "星期六"};
    // The weekday heads are named Label2 to Label8, Sunday to Saturday. Columns 0 and 6, Sunday
    // and Saturday, are red.
    for (int c = 0; c < 7; ++c) {
        const QByteArray name = "Label" + QByteArray::number(2 + c);
        QLabel* head = Text(this, name.constData(), QString::fromUtf8(kWeekdays[c]),
                            {10 + 42 * c, 34, 42, 16});
        head->setAlignment(Qt::AlignCenter);
        head->setFont(qinghe::ScaledFont(font(), 0.92));
        Colour(head, c == 0 || c == 6 ? QColor(255, 0, 0) : ink);
    }

    // Under the grid: what the selected day suits and avoids, and its almanac.
    m_almanac = Text(this, "DayAlmanac", {}, {10, 250, 234, 40});
    m_almanac->setAccessibleName(QStringLiteral("当日宜忌"));
    m_almanac->setFont(qinghe::ScaledFont(font(), 0.92));
    m_almanac->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* open = new QPushButton(QStringLiteral("查看黄历"), this);
    open->setObjectName(QStringLiteral("OpenAlmanac"));
    open->setAutoDefault(false);
    open->setFocusPolicy(Qt::TabFocus);
    open->setGeometry(250, 254, 78, 26);
    connect(open, &QPushButton::clicked, this, &TFRM_Date::OpenAlmanac);

    m_highlight = new QFrame(this);
    m_highlight->setObjectName(QStringLiteral("Shape2"));
    m_highlight->resize(38, 30);
    m_highlight->setAutoFillBackground(true);
    QPalette hp = m_highlight->palette();
    const QColor green(126, 226, 129);
    hp.setColor(QPalette::Window,
                qinghe::IsDark(ground) ? qinghe::Mix(ground, green, 0.45) : green);
    m_highlight->setPalette(hp);

    const QFont dayFont = qinghe::ScaledFont(font(), 1.22);
    const QFont lunarFont = qinghe::ScaledFont(font(), 0.92);
    // 37 cells cover the longest layout: a 31-day month whose 1st is a Saturday starts in cell 7
    // and ends in cell 37. Cell k sits in column (k - 1) % 7 and row (k - 1) / 7, so cell 9 puts
    // its day number at (56, 88) and its lunar text at (55, 105).
    for (int k = 1; k <= 37; ++k) {
        const int column = (k - 1) % 7, row = (k - 1) / 7;
        QLabel* day = Text(this, "", {}, {14 + 42 * column, 56 + 32 * row, 36, 16});
        day->setFont(dayFont);
        day->setAlignment(Qt::AlignCenter);
        QLabel* lunar = Text(this, "", {}, {13 + 42 * column, 73 + 32 * row, 36, 12});
        lunar->setFont(lunarFont);
        lunar->setAlignment(Qt::AlignCenter);
        lunar->setProperty("lunar", true);
        for (QLabel* l : {day, lunar}) {
            // Both labels of a cell carry its number in the property cell. eventFilter reads it to
            // tell grid clicks from clicks on the year and month.
            l->setProperty("cell", k);
            l->installEventFilter(this);
            l->hide();
        }
        m_days[k - 1] = day;
        m_lunar[k - 1] = lunar;
    }

    for (QLabel* l : {m_year, m_month}) l->installEventFilter(this);
    connect(m_yearStepper, &UpDown::clicked, this, &TFRM_Date::UpDown1Click);
    connect(m_monthStepper, &UpDown::clicked, this, &TFRM_Date::UpDown2Click);

    const QDate now = qinghe::Today();
    m_selected = {now.year(), now.month(), now.day()};
    m_rememberedDay = m_selected.day;
    qinghe::SetOuterSizeCentred(this, QSize(339, 319));
}

void TFRM_Date::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Every showing sets the steppers to the selected date and redraws, since SetPosition emits
    // nothing.
    FormShow();
}

void TFRM_Date::FormShow() {
    m_yearStepper->SetPosition(m_selected.year);
    m_monthStepper->SetPosition(m_selected.month);
    DrawMonth(m_selected);
}

bool TFRM_Date::event(QEvent* event) {
    // The window closes as soon as it loses activation.
    if (event->type() == QEvent::WindowDeactivate && isVisible()) close();
    return QDialog::event(event);
}

bool TFRM_Date::eventFilter(QObject* watched, QEvent* event) {
    const QVariant cell = watched->property("cell");
    // A double-click on either label of a cell selects its day and closes the window, asking for
    // that day's almanac.
    if (event->type() == QEvent::MouseButtonDblClick && cell.isValid()) {
        DayClick(cell.toInt());
        OpenAlmanac();
        return true;
    }
    // Other events go to the base filter. Each press on a watched label is handled here and
    // consumed.
    if (event->type() != QEvent::MouseButtonPress) return QDialog::eventFilter(watched, event);
    if (watched == m_year) {
        Label1Click();
    } else if (watched == m_month) {
        Label17Click();
    } else if (cell.isValid()) {
        // Whether the pressed label is one of m_lunar only changes the arithmetic in
        // MoveHighlight.
        MoveHighlight(cell.toInt(), std::find(std::begin(m_lunar), std::end(m_lunar), watched) !=
                                        std::end(m_lunar));
        DayClick(cell.toInt());
    }
    return true;
}

void TFRM_Date::DrawMonth(const qinghe::CivilDate& date) {
    using namespace qinghe;
    m_selected = date;
    m_year->setText(QString::number(date.year));
    m_bigYear->setText(QString::number(date.year));
    m_month->setText(QString::number(date.month));
    m_bigMonth->setText(QString::number(date.month));
    m_animal->setText(QString::fromStdString(CalendarAnimalText(date)));
    for (int k = 0; k < 37; ++k) {
        m_days[k]->hide();
        m_lunar[k]->hide();
        // Every cell is first hidden and given the default colours again, so cells past a shorter
        // month and the colours of the previous month do not linger.
        Colour(m_days[k], palette().color(QPalette::WindowText));
        Colour(m_lunar[k], kLunarColour);
    }
    // The 1st lies in cell w (Sunday-first weeks).
    const int w = Weekday({date.year, date.month, 1}) + 1;
    const int n = DaysInMonth(date.year, date.month);
    for (int d = 1; d <= n; ++d) {
        const int k = w + d - 1;
        QLabel* day = m_days[k - 1];
        QLabel* lunar = m_lunar[k - 1];
        const CivilDate today{date.year, date.month, d};
        const CalendarCell cell = CalendarCellOf(today);
        day->setText(QString::number(d));
        // The day number is stored on both labels; DayClick reads it from the day label of the
        // cell.
        day->setProperty("day", d);
        lunar->setProperty("day", d);
        lunar->setText(QString::fromStdString(cell.text));
        switch (cell.kind) {
            case CalendarTextKind::LunarDay:
                break;
            case CalendarTextKind::LunarMonth:
                Colour(lunar, kMonthColour);
                break;
            case CalendarTextKind::SolarTerm:
                Colour(lunar, kTermColour);
                break;
            case CalendarTextKind::SolarFestival:
            case CalendarTextKind::LunarFestival:
                Colour(lunar, kFestivalColour);
                break;
        }
        // Only the selected day moves the highlight and sets the star sign.
        if (d == date.day) {
            m_highlight->move(day->x() - 1, day->y() + 1);
            m_sign->setText(QString::fromStdString(CalendarZodiacSign(today)));
        }
        day->show();
        lunar->show();
    }
    // Each lower() puts a widget under all its siblings. After these three the order from the
    // bottom is the big month, the big year, the highlight, then the texts.
    m_highlight->lower();
    m_bigYear->lower();
    m_bigMonth->lower();
    ShowAlmanacLine();
}

void TFRM_Date::ShowAlmanacLine() {
    QString suits, avoids;
    try {
        // AlmanacOf takes the year, month and day as decimal strings; an empty result leaves both
        // texts empty.
        if (const auto entry =
                qinghe::AlmanacOf(std::to_string(m_selected.year), std::to_string(m_selected.month),
                                  std::to_string(m_selected.day))) {
            suits = QString::fromStdString(entry->suits);
            avoids = QString::fromStdString(entry->avoids);
        }
    } catch (const std::runtime_error&) {
        // A file that cannot be read (ReferenceDbError): the line says the day is missing.
    }
    // Both texts empty covers a day with no entry, an entry with neither list, and a file that
    // could not be read.
    if (suits.isEmpty() && avoids.isEmpty()) {
        m_almanac->setText(QStringLiteral("黄历中没有这一天"));
        m_almanac->setToolTip({});
        return;
    }
    // One line each, cut to the label's width; the whole entry in the tooltip.
    const QFontMetrics metrics(m_almanac->font());
    const auto line = [&](const QString& head, const QString& items) {
        // Each line is elided at the label's current width, so a long list ends in an ellipsis
        // instead of wrapping into the other line.
        return metrics.elidedText(head + items, Qt::ElideRight, m_almanac->width());
    };
    m_almanac->setText(line(QStringLiteral("宜："), suits) + '\n' +
                       line(QStringLiteral("忌："), avoids));
    m_almanac->setToolTip(QStringLiteral("宜：%1\n忌：%2").arg(suits, avoids));
}

void TFRM_Date::GoTo(const qinghe::CivilDate& date) {
    using namespace qinghe;
    // Any date is clamped by day count to the span from 1 January of the first year to 31 December
    // of the last, so the arrow keys stop at the ends.
    const SysDays first = DaysFromCivil(kCalendarFirstYear, 1, 1);
    const SysDays last = DaysFromCivil(kCalendarLastYear, 12, 31);
    const CivilDate day = CivilFromDays(std::clamp(DaysFromCivil(date), first, last));
    m_yearStepper->SetPosition(day.year);
    m_monthStepper->SetPosition(day.month);
    m_rememberedDay = day.day;
    DrawMonth(day);
}

void TFRM_Date::StepMonths(int months) {
    // Months are counted as year * 12 + month - 1. 2024-12 is 24299; plus 1 gives 24300, which is
    // year 2025, month 1. The clamp keeps the result between January of the first year and
    // December of the last.
    const int index =
        std::clamp(m_selected.year * 12 + m_selected.month - 1 + months,
                   qinghe::kCalendarFirstYear * 12, qinghe::kCalendarLastYear * 12 + 11);
    const int year = index / 12, month = index % 12 + 1;
    const int remembered = m_rememberedDay;  // the 31st stays the 31st through February
    GoTo({year, month, std::min(remembered, qinghe::DaysInMonth(year, month))});
    // GoTo stored the clamped day, so the remembered one is put back. From 31 January, February
    // 2024 shows the 29th and March shows the 31st again.
    m_rememberedDay = remembered;
}

void TFRM_Date::keyPressEvent(QKeyEvent* event) {
    using qinghe::Days;
    const auto byDays = [this](int n) {
        // Day moves go through GoTo, which clamps to the calendar's range and makes the new day
        // the remembered one.
        GoTo(qinghe::CivilFromDays(qinghe::DaysFromCivil(m_selected) + Days{n}));
    };
    // Shift or Control turns PageUp and PageDown into a year, twelve months through StepMonths.
    const bool years = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    switch (event->key()) {
        case Qt::Key_PageUp:
            StepMonths(years ? -12 : -1);
            break;
        case Qt::Key_PageDown:
            StepMonths(years ? 12 : 1);
            break;
        case Qt::Key_Left:
            byDays(-1);
            break;
        case Qt::Key_Right:
            byDays(1);
            break;
        case Qt::Key_Up:
            byDays(-7);
            break;
        case Qt::Key_Down:
            byDays(7);
            break;
        case Qt::Key_Home:
            StaticText1Click();
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            OpenAlmanac();
            break;
        default:
            QDialog::keyPressEvent(event);
    }
}

void TFRM_Date::wheelEvent(QWheelEvent* event) {
    // A turn away from the user (up) goes back a month, towards the user forward.
    m_wheel += event->angleDelta().y();
    // A standard notch is 120. Smaller deltas add up in m_wheel until they make a month, and the
    // remainder is kept for the next event.
    while (m_wheel >= 120) {
        m_wheel -= 120;
        StepMonths(-1);
    }
    while (m_wheel <= -120) {
        m_wheel += 120;
        StepMonths(1);
    }
    event->accept();
}

void TFRM_Date::OpenAlmanac() {
    // The caller reads the request through AlmanacAskedFor once the dialog returns accepted.
    m_almanacAskedFor = m_selected;
    accept();
}

void TFRM_Date::MoveHighlight(int cell, bool lunar) {
    const QLabel* label = (lunar ? m_lunar : m_days)[cell - 1];
    // Both branches give the same place. The lunar text at (13 + 42c, 73 + 32r), moved up 16, is
    // at (13 + 42c, 57 + 32r), as is the day number at (14 + 42c, 56 + 32r) moved by (-1, +1).
    if (lunar)
        m_highlight->move(label->x(), label->y() - 16);
    else
        m_highlight->move(label->x() - 1, label->y() + 1);
}

void TFRM_Date::DayClick(int cell) {
    const QVariant day = m_days[cell - 1]->property("day");
    // A hidden cell, or one never filled and so without a day property, is ignored. Hidden cells
    // keep the day of an earlier month, hence the visibility test.
    if (!m_days[cell - 1]->isVisible() || !day.isValid()) return;
    m_rememberedDay = day.toInt();
    m_selected.day = m_rememberedDay;  // the grid is not redrawn; the star sign stays
    ShowAlmanacLine();
}

void TFRM_Date::Label17Click() {
    // Both steppers are visible until the first click; this click leaves only the month stepper.
    m_monthStepper->show();
    m_yearStepper->hide();
}

void TFRM_Date::Label1Click() {
    m_yearStepper->show();
    m_monthStepper->hide();
}

void TFRM_Date::UpDown1Click() {
    const int year = m_yearStepper->Position();
    // The remembered day, not the one shown, is clamped to the new month. A remembered 29 shows 28
    // in February 2023 and 29 again in February 2024, since this path leaves m_rememberedDay as it
    // is.
    DrawMonth({year, m_selected.month,
               std::min(m_rememberedDay, qinghe::DaysInMonth(year, m_selected.month))});
}

void TFRM_Date::UpDown2Click() {
    const int month = m_monthStepper->Position();
    // The same clamping applies to a change of month. The 31st of March stepped to April shows the
    // 30th, and stepped on to May shows the 31st.
    DrawMonth({m_selected.year, month,
               std::min(m_rememberedDay, qinghe::DaysInMonth(m_selected.year, month))});
}

void TFRM_Date::StaticText1Click() {
    const QDate now = qinghe::Today();
    // Today is read afresh at each click; FormShow then sets the steppers and redraws.
    m_selected = {now.year(), now.month(), now.day()};
    m_rememberedDay = m_selected.day;
    FormShow();
}

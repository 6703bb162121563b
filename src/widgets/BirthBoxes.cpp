// Birth boxes: year 1900 to 2100, the years of the lunar calendar (drop-down of 30 rows), month
// 1 to 12 with the leap tick of a lunar month, day 1 to 31 for every month, the 24 hour items,
// minute 0 to 59; initial 男, 公历, 1 January of the year of today (the windows' clock), 子 0, 0.
// The birthplace is empty and the 子-hour rule the page's last.
#include "widgets/BirthBoxes.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QDoubleValidator>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStringListModel>
#include <map>
#include <tuple>

#include "calendar/LunarCalendar.h"
#include "chart/Places.h"
#include "chart/TrueSolarTime.h"
#include "refdata/ReferenceDb.h"
#include "widgets/Controls.h"
#include "widgets/ProgramSettings.h"
#include "widgets/Today.h"

namespace qinghe {

namespace {

QStringList Numbers(int from, int to) {
    QStringList items;
    for (int i = from; i <= to; ++i) items << QString::number(i);
    return items;
}

QStringList HourItems() {
    QStringList items;
    for (const char* item : kHourItems) items << QString::fromUtf8(item);
    return items;
}

// Wide enough for the longest item in the current font, however large.
// Wide enough for the longest item, counted in characters (a Chinese one as two) rather than
// measured item by item: the year box alone has two hundred.
void FitToItems(QComboBox* box) {
    qsizetype longest = 1;
    for (int i = 0; i < box->count(); ++i) {
        const QString text = box->itemText(i);
        qsizetype width = 0;
        for (const QChar c : text) width += c.unicode() >= 0x2E80 ? 2 : 1;
        longest = std::max(longest, width);
    }
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(static_cast<int>(longest));
}

// The place box's items: none, by longitude, then every place of the table by its full name
// ("新疆乌鲁木齐市天山区"). Without the table the box still takes a typed name, which the report
// then reads or refuses.
QStringList PlaceItems() {
    QStringList list{QString(), QString::fromUtf8(kPlaceByLongitude)};
    try {
        for (const Place& p : FindPlaces("")) list << QString::fromStdString(p.province + p.Name());
    } catch (const ReferenceDbError&) {
    }
    return list;
}

// The system's time zones, Asia/Shanghai first.
QStringList ZoneItems() {
    QStringList list{QStringLiteral("Asia/Shanghai")};
    for (const std::string& z : ZoneNames())
        if (z != "Asia/Shanghai") list << QString::fromStdString(z);
    return list;
}

// One list for every page's box of them: thousands of places are listed once, not once for
// each page. At the program's start it is read once the window is up (or before, if a box of it
// is clicked or given the focus); until then each box holds only the text set into it, which
// filling the list leaves as it is.
class SharedList : public QObject {
  public:
    explicit SharedList(QStringList (*items)())
        : QObject(QCoreApplication::instance()), m_items(items) {}

    QComboBox* NewBox(QWidget* parent, const QString& name, const QString& initial, int chars) {
        auto* box = new QComboBox(parent);
        box->setObjectName(name);
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setModel(&m_model);
        box->setCurrentIndex(static_cast<int>(m_model.stringList().indexOf(initial)));
        box->setEditText(initial);
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(chars);
        box->installEventFilter(this);
        box->lineEdit()->installEventFilter(this);
        m_boxes << box;
        if (!s_later) Fill();
        return box;
    }

    void Fill() {
        if (m_filled) return;
        m_filled = true;
        std::vector<std::pair<QComboBox*, QString>> texts;
        for (const QPointer<QComboBox>& box : m_boxes)
            if (box) texts.emplace_back(box, box->currentText());
        // Quietly: to the user and to whoever watches the boxes, nothing has changed.
        for (const auto& [box, text] : texts) box->blockSignals(true);
        m_model.setStringList(m_items());
        for (const auto& [box, text] : texts) {
            box->setCurrentIndex(static_cast<int>(m_model.stringList().indexOf(text)));
            box->setEditText(text);
            box->blockSignals(false);
        }
    }

    static inline bool s_later = false;  // see BirthBoxes::FillListsLater

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type t = event->type();
        if (t == QEvent::FocusIn || t == QEvent::MouseButtonPress) Fill();
        return false;
    }

  private:
    QStringList (*m_items)();  // read once, into the model
    QStringListModel m_model;
    QList<QPointer<QComboBox>> m_boxes;
    bool m_filled = false;
};

SharedList& Places() {
    static SharedList* const list = new SharedList(&PlaceItems);
    return *list;
}

SharedList& Zones() {
    static SharedList* const list = new SharedList(&ZoneItems);
    return *list;
}

// Typing shows the items holding the text anywhere, so "天山" finds 新疆乌鲁木齐市天山区.
void CompleteByAnyPart(QComboBox* box) {
    box->completer()->setFilterMode(Qt::MatchContains);
    box->completer()->setCompletionMode(QCompleter::PopupCompletion);
    box->completer()->setCaseSensitivity(Qt::CaseInsensitive);
}

// One model for every box of the same items: the year box's two hundred are listed once, not
// once for each page that shows a birth. A box whose items change takes its own (SetOwnItems).
QStringListModel* SharedItems(const QStringList& items) {
    static std::map<QString, QPointer<QStringListModel>> models;
    QPointer<QStringListModel>& model = models[items.join(QChar(0x1F))];
    if (!model) model = new QStringListModel(items, QCoreApplication::instance());
    return model;
}

QString DayStartKey(const QString& name) {
    return QStringLiteral("dayStart/") + name;
}

}  // namespace

QComboBox* NewEditableList(QWidget* parent, const QString& name, const QStringList& items,
                           const QString& initial) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setModel(SharedItems(items));
    box->setCurrentIndex(static_cast<int>(items.indexOf(initial)));
    box->setEditText(initial);
    FitToItems(box);
    return box;
}

QComboBox* NewNumberList(QWidget* parent, const QString& name, const QStringList& items,
                         const QString& initial) {
    QComboBox* box = NewEditableList(parent, name, items, initial);
    // Completion would turn a typed "1" into the list's "10" (or "01" into "010"): a number
    // stays as typed.
    box->setCompleter(nullptr);
    return box;
}

void SetOwnItems(QComboBox* box, const QStringList& items) {
    box->setModel(new QStringListModel(items, box));
}

QComboBox* NewFixedList(QWidget* parent, const QString& name, const QStringList& items) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItems(items);
    box->setCurrentIndex(0);
    FitToItems(box);
    return box;
}

void BirthBoxes::FillListsLater() {
    SharedList::s_later = true;
}

void BirthBoxes::FillListsNow() {
    SharedList::s_later = false;
    Places().Fill();
    Zones().Fill();
}

BirthBoxes::BirthBoxes(QWidget* parent, const BirthBoxNames& names)
    : sex(NewFixedList(parent, names.sex, {QStringLiteral("男"), QStringLiteral("女")})),
      calendar(
          NewFixedList(parent, names.calendar, {QStringLiteral("公历"), QStringLiteral("农历")})),
      year(NewNumberList(parent, names.year, Numbers(kFirstLunarYear, kLastLunarYear),
                         QString::number(Today().year()))),
      month(NewNumberList(parent, names.month, Numbers(1, 12), QStringLiteral("1"))),
      leap(new QCheckBox(QStringLiteral("闰月"), parent)),
      day(NewNumberList(parent, names.day, Numbers(1, 31), QStringLiteral("1"))),
      hour(NewEditableList(parent, names.hour, HourItems(), QStringLiteral("子 0"))),
      minute(NewNumberList(parent, names.minute, Numbers(0, 59), QStringLiteral("0"))),
      place(Places().NewBox(parent, names.place, QString(), 12)),
      longitude(new QLineEdit(parent)),
      zone(Zones().NewBox(parent, names.zone, QStringLiteral("Asia/Shanghai"), 14)),
      dayStart(new QCheckBox(QStringLiteral("子时换日"), parent)) {
    year->setMaxVisibleItems(30);
    CompleteByAnyPart(place);
    place->setMaxVisibleItems(20);
    place->setToolTip(QStringLiteral("出生地：按省、市、县区的名字查找；空着则按所填钟点排盘"));
    CompleteByAnyPart(zone);
    longitude->setObjectName(names.longitude);
    longitude->setPlaceholderText(QStringLiteral("东经度数"));
    longitude->setMaxLength(12);
    longitude->setFixedWidth(
        longitude->fontMetrics().horizontalAdvance(QStringLiteral("-180.0000")) + 16);
    longitude->setToolTip(QStringLiteral("经度：东经为正，西经为负，如 87.6 或 -0.13"));
    leap->setObjectName(names.leap);
    leap->setAccessibleName(QStringLiteral("闰月"));
    const auto offerLeap = [this] { UpdateLeap(); };
    QObject::connect(calendar, &QComboBox::currentIndexChanged, offerLeap);
    QObject::connect(year, &QComboBox::currentTextChanged, offerLeap);
    QObject::connect(month, &QComboBox::currentTextChanged, offerLeap);
    // A tick restored or set where the month is no leap month does not stay.
    QObject::connect(leap, &QCheckBox::toggled, offerLeap);
    UpdateLeap();
    dayStart->setObjectName(names.dayStart);
    dayStart->setToolTip(
        QStringLiteral("选中：23点起日柱取次日；不选：23点至24点日柱仍取当日，时柱取次日子时"));
    const QString key = DayStartKey(names.dayStart);
    dayStart->setChecked(ProgramSettings().value(key, false).toBool());
    QObject::connect(dayStart, &QCheckBox::toggled,
                     [key](bool on) { ProgramSettings().setValue(key, on); });
    const auto showFreeEntry = [this] {
        const bool byLongitude = place->currentText() == QString::fromUtf8(kPlaceByLongitude);
        longitude->setVisible(byLongitude);
        zone->setVisible(byLongitude);
    };
    QObject::connect(place, &QComboBox::currentTextChanged, showFreeEntry);
    showFreeEntry();
}

void BirthBoxes::UpdateLeap() const {
    bool yearOk = false, monthOk = false;
    const int y = year->currentText().trimmed().toInt(&yearOk);
    const int m = month->currentText().trimmed().toInt(&monthOk);
    const bool lunar = calendar->currentIndex() == 1;
    const bool known = lunar && yearOk && y >= kFirstLunarYear && y <= kLastLunarYear;
    const int leapMonth = known ? LunarLeapMonth(y) : 0;
    const bool offered = monthOk && leapMonth != 0 && m == leapMonth;
    leap->setEnabled(offered);
    if (!offered && leap->isChecked()) leap->setChecked(false);
    leap->setToolTip(!known ? QStringLiteral("农历出生且当年有此闰月时可选")
                     : leapMonth == 0
                         ? QStringLiteral("农历%1年没有闰月").arg(y)
                         : QStringLiteral("农历%1年闰%2")
                               .arg(y)
                               .arg(QString::fromStdString(LunarMonthName(leapMonth, false))));
}

void BirthBoxes::AddSexTo(QBoxLayout* row) const {
    row->addWidget(NewLabelFor(sex->parentWidget(), "性别", sex));
    row->addWidget(sex);
}

void BirthBoxes::AddDateTo(QBoxLayout* row) const {
    QWidget* parent = year->parentWidget();
    calendar->setAccessibleName(QStringLiteral("历法"));
    row->addWidget(calendar);
    // The unit after each box is its label; a reader says what it is.
    const std::tuple<QComboBox*, const char*, const char*> parts[] = {{year, "年", "出生年"},
                                                                      {month, "月", "出生月"},
                                                                      {day, "日", "出生日"},
                                                                      {hour, "时", "出生时辰"},
                                                                      {minute, "分", "出生分钟"}};
    for (const auto& [box, unit, spoken] : parts) {
        row->addWidget(box);
        row->addWidget(NewLabelFor(parent, unit, box, spoken));
        if (box == month) row->addWidget(leap);
    }
}

void BirthBoxes::AddPlaceTo(QBoxLayout* row) const {
    row->addWidget(NewLabelFor(place->parentWidget(), "出生地", place));
    longitude->setAccessibleName(QStringLiteral("出生地经度"));
    zone->setAccessibleName(QStringLiteral("出生地时区"));
    dayStart->setAccessibleName(QStringLiteral("子时换日"));
    row->addWidget(place);
    row->addWidget(longitude);
    row->addWidget(zone);
    row->addWidget(dayStart);
}

void BirthBoxes::AddFavouredTo(QBoxLayout* row, const QString& yongName, const QString& xiName) {
    QWidget* parent = place->parentWidget();
    const QStringList items{QStringLiteral("自动"), QStringLiteral("木"), QStringLiteral("火"),
                            QStringLiteral("土"),   QStringLiteral("金"), QStringLiteral("水")};
    for (auto [box, name, caption] : {std::tuple{&yong, yongName, QStringLiteral("用神")},
                                      std::tuple{&xi, xiName, QStringLiteral("喜神")}}) {
        auto* label = new QLabel(caption, parent);
        *box = NewFixedList(parent, name, items);
        label->setBuddy(*box);
        (*box)->setAccessibleName(caption);
        (*box)->setToolTip(caption +
                           QStringLiteral("：自动则按日主强弱、调候与格局取；"
                                          "也可按自己的判断指定，报告注明“按使用者指定”"));
        row->addWidget(label);
        row->addWidget(*box);
    }
}

void BirthBoxes::SetInput(const BirthInput& in) const {
    const bool byLongitude = in.place.empty() && !in.longitude.empty();
    const std::pair<QWidget*, std::string> values[] = {
        {sex, in.sex == Sex::Female ? "女" : "男"},
        {calendar, in.calendarKind == 1 ? "农历" : "公历"},
        {year, in.year},
        {month, in.month},
        {day, in.day},
        {leap, in.leapMonth ? "1" : "0"},  // after the year and month that offer it
        {hour, in.hourText},
        {minute, in.minute},
        {dayStart, in.dayStart == DayStart::Hour23 ? "1" : "0"},
        {place, byLongitude ? kPlaceByLongitude : in.place},
        {longitude, in.longitude},
        {zone, in.zone.empty() ? "Asia/Shanghai" : in.zone}};
    for (const auto& [box, value] : values) SetBoxAsTheUserWould(box, value);
}

std::vector<QWidget*> BirthBoxes::BirthWidgets() const {
    return {sex, calendar, year, month, leap, day, hour, minute, dayStart, place, longitude, zone};
}

BirthInput BirthBoxes::Input() const {
    BirthInput in;
    in.sex = sex->currentIndex() == 0 ? qinghe::Sex::Male : qinghe::Sex::Female;
    in.calendarKind = calendar->currentIndex();
    in.year = year->currentText().toStdString();
    in.month = month->currentText().toStdString();
    in.leapMonth = in.calendarKind == 1 && leap->isChecked();
    in.day = day->currentText().toStdString();
    in.hourText = hour->currentText().toStdString();
    in.minute = minute->currentText().toStdString();
    in.dayStart = dayStart->isChecked() ? DayStart::Hour23 : DayStart::Midnight;
    for (auto [box, text] : {std::pair{yong, &in.yong}, std::pair{xi, &in.xi}})
        if (box != nullptr && box->currentIndex() > 0) *text = box->currentText().toStdString();
    const QString where = place->currentText().trimmed();
    if (where == QString::fromUtf8(kPlaceByLongitude) && !longitude->text().trimmed().isEmpty()) {
        in.longitude = longitude->text().toStdString();
        in.zone = zone->currentText().trimmed().toStdString();
    } else {  // by longitude without one: the place's refusal says so
        in.place = where.toStdString();
    }
    return in;
}

}  // namespace qinghe

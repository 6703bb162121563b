/*
 * Keeps a naming page's 五行喜用 tick and note in step with its birth boxes. Changes to the birth, 用神
 * or 喜神 boxes restart a 150 ms single-shot timer that calls Update. Update uses the elements
 * ticked by hand in the two element groups when there are any. Otherwise it charts the birth
 * through ChartNote, then turns the tick on only when a result is usable and the user last wanted
 * it on. m_setting tells Update's own changes to the tick apart from the user's.
 */
#include "widgets/FavouredNote.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include "base/Errors.h"
#include "chart/BirthChart.h"
#include "chart/DayMaster.h"
#include "refdata/ReferenceDb.h"
#include "widgets/BirthBoxes.h"
#include "widgets/Controls.h"

namespace qinghe {

namespace {

// The favoured elements of the boxes' birth and why, or why there are none; true with a chart.
bool ChartNote(const BirthBoxes& boxes, QString& note) {
    try {
        const BirthMoment birth = ReadBirthMoment(boxes.Input());
        note = QString::fromStdString(FavouredLine(AnalyseDayMaster(BirthChartFromTables(birth))));
        return true;
    } catch (const InputRefused& e) {
        // Bad or unconvertible birth input, and unreadable chart tables, each leave a reason in
        // the note and make the function return false. Other exceptions pass to the caller.
        note = QStringLiteral("出生信息有误，五行喜用未用：") + QString::fromUtf8(e.what());
    } catch (const ConversionError& e) {
        note = QStringLiteral("出生信息有误，五行喜用未用：") + QString::fromUtf8(e.what());
    } catch (const ReferenceDbError& e) {  // the chart's tables cannot be read
        note = QStringLiteral("无法排盘，五行喜用未用：") + QString::fromUtf8(e.what());
    }
    return false;
}

}  // namespace

FavouredNote::FavouredNote(QObject* parent, const BirthBoxes& boxes, QCheckBox* tick, QLabel* note)
    : QObject(parent), m_boxes(boxes), m_tick(tick), m_note(note), m_wanted(tick->isChecked()) {
    m_pause.setSingleShot(true);
    // Each change restarts the timer, so a burst of typing charts once, 150 ms after the last
    // change.
    m_pause.setInterval(150);
    connect(&m_pause, &QTimer::timeout, this, &FavouredNote::Update);
    const auto changed = [this] { m_pause.start(); };
    std::vector<QWidget*> watched = boxes.BirthWidgets();
    for (QComboBox* byHand : {boxes.yong, boxes.xi})
        if (byHand != nullptr) watched.push_back(byHand);
    for (QWidget* w : watched) OnBoxChanged(w, this, changed);
    connect(tick, &QCheckBox::toggled, this, [this](bool on) {
        // Only the user's toggles change m_wanted; Update sets the tick with m_setting raised, so
        // its own changes are ignored here.
        if (!m_setting) m_wanted = on;
    });
    m_note->setWordWrap(false);
    m_pause.start();  // a moment after the window shows, not before: the chart takes a while
}

void FavouredNote::FollowElementBoxes(const ElementBoxes (&groups)[2]) {
    // Stores a pointer to the caller's two-group array, not a copy, so the array must outlive this
    // object.
    m_elements = groups;
    for (const ElementBoxes& group : groups)
        for (QCheckBox* box : group.boxes)
            connect(box, &QCheckBox::toggled, this, &FavouredNote::Update);
}

void FavouredNote::Update() {
    m_pause.stop();
    QStringList ticked;
    // An element ticked in both groups is listed once, in the 金 木 水 火 土 order of its first
    // appearance.
    for (int g = 0; m_elements != nullptr && g < 2; ++g)
        for (int i = 0; i < 5; ++i)
            if (m_elements[g].boxes[i]->isChecked() && !ticked.contains(kElementNames[i]))
                ticked << QString::fromUtf8(kElementNames[i]);
    // Elements ticked by hand stand for the chart.
    QString note = QStringLiteral("喜用：%1（按所勾五行，不按八字）").arg(ticked.join(' '));
    // With any element ticked, ChartNote is not called and the note names the ticked elements.
    // With none ticked, ChartNote replaces the note with the chart's result or the reason it
    // failed.
    const bool usable = !ticked.isEmpty() || ChartNote(m_boxes, note);
    m_setting = true;
    // The tick comes on only when there is a usable result and the user left it on; a tick the
    // user took off stays off.
    m_tick->setChecked(usable && m_wanted);
    m_setting = false;
    m_note->setText(note);
    m_note->setToolTip(note);
}

}  // namespace qinghe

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

FavouredNote::FavouredNote(QObject* parent, const BirthBoxes& boxes, QCheckBox* tick, QLabel* note)
    : QObject(parent), m_boxes(boxes), m_tick(tick), m_note(note), m_wanted(tick->isChecked()) {
    m_pause.setSingleShot(true);
    m_pause.setInterval(150);
    connect(&m_pause, &QTimer::timeout, this, &FavouredNote::Update);
    const auto changed = [this] { m_pause.start(); };
    std::vector<QWidget*> watched = boxes.BirthWidgets();
    for (QComboBox* byHand : {boxes.yong, boxes.xi})
        if (byHand != nullptr) watched.push_back(byHand);
    for (QWidget* w : watched) OnBoxChanged(w, this, changed);
    connect(tick, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_setting) m_wanted = on;
    });
    m_note->setWordWrap(false);
    Update();
}

void FavouredNote::Update() {
    m_pause.stop();
    QString note;
    bool charted = false;
    try {
        const BirthMoment birth = ReadBirthMoment(m_boxes.Input());
        note = QString::fromStdString(FavouredLine(AnalyseDayMaster(BirthChartFromTables(birth))));
        charted = true;
    } catch (const InputRefused& e) {
        note = QStringLiteral("出生信息有误，五行喜用未用：") + QString::fromUtf8(e.what());
    } catch (const ConversionError& e) {
        note = QStringLiteral("出生信息有误，五行喜用未用：") + QString::fromUtf8(e.what());
    } catch (const ReferenceDbError& e) {  // the chart's tables cannot be read
        note = QStringLiteral("无法排盘，五行喜用未用：") + QString::fromUtf8(e.what());
    }
    m_setting = true;
    m_tick->setChecked(charted && m_wanted);
    m_setting = false;
    m_note->setText(note);
    m_note->setToolTip(note);
}

}  // namespace qinghe

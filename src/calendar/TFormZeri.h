// The good-days window "择日", beside the almanac: an event of the almanac's 宜 entries, a range
// of dates, the animals whose clash leaves a day out (the baby's ticked when a birth is known),
// and, with a birth, buttons that set the range around the baby's 满月, 百日 and 周岁. "查找"
// lists every day that suits the event: date, weekday, lunar date, 黄道/黑道 spirit, officer
// and clash. A double-click on a day (or Enter) opens that day in the almanac window. Shown
// modally; the main window destroys the previous instance at every opening.
#pragma once

#include <QDialog>
#include <optional>
#include <vector>

#include "base/CivilDate.h"
#include "calendar/GoodDays.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QTreeWidget;

class TFormZeri : public QDialog {
    Q_OBJECT
  public:
    // `birth`: the baby's birthday and the branch of its year pillar (by 立春), if known.
    explicit TFormZeri(QWidget* parent = nullptr,
                       std::optional<qinghe::CivilDate> birth = std::nullopt, int animal = -1);

  public slots:
    void Find();                    // "查找"
    void AroundCelebration(int n);  // 满月 (0), 百日 (1), 周岁 (2): the range around it
    void OpenDay();                 // the current day of the list in the almanac

  private:
    QComboBox* m_event = nullptr;       // ZeriEvent
    QDateEdit* m_from = nullptr;        // ZeriFrom
    QDateEdit* m_to = nullptr;          // ZeriTo
    std::vector<QCheckBox*> m_animals;  // ZeriAnimal1 (鼠) .. ZeriAnimal12 (猪)
    QTreeWidget* m_days = nullptr;      // ZeriDays
    QLabel* m_count = nullptr;          // ZeriCount
    std::vector<qinghe::Celebration> m_celebrations;
    std::vector<qinghe::GoodDay> m_found;
};

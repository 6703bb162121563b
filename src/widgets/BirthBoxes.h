// One page's set of birth boxes: sex, calendar, year, month, day, hour and minute, with
// the item lists, initial values and row counts every page shares. Each page owns its own
// set; CurrentBirth keeps them showing one birth.
#pragma once

#include <QComboBox>
#include <QString>
#include <vector>

#include "chart/BirthMoment.h"
#include "chart/Places.h"  // kPlaceByLongitude, the place box's item

class QBoxLayout;
class QCheckBox;
class QLineEdit;
class QWidget;

namespace qinghe {

// The objectNames of one page's boxes.
struct BirthBoxNames {
    QString sex, calendar, year, month, leap, day, hour, minute;
    QString place, longitude, zone, dayStart;
};

class BirthBoxes {
  public:
    // Creates the boxes as children of `parent`.
    BirthBoxes(QWidget* parent, const BirthBoxNames& names);

    // The place and time-zone lists, thousands of items shared by every page's boxes, are read
    // when the first box is made; at the program's start, after FillListsLater, only when a box
    // is first used or FillListsNow is called, once the window is on the screen.
    static void FillListsLater();
    static void FillListsNow();

    // Adds sex, then calendar, year "年", month "月" and the leap tick, day "日", hour "时",
    // minute "分".
    void AddSexTo(QBoxLayout* row) const;
    void AddDateTo(QBoxLayout* row) const;
    // Adds "出生地" with the place box, the longitude and zone of a place typed by hand (shown
    // only for it), and the 子时换日 check.
    void AddPlaceTo(QBoxLayout* row) const;
    // Creates and adds "用神" and "喜神": 自动 (the analysis's) or an element set by hand, what
    // the reports and the generators then take.
    void AddFavouredTo(QBoxLayout* row, const QString& yongName, const QString& xiName);

    // What the boxes hold now.
    BirthInput Input() const;
    // Sets the boxes to a birth as the user would (the page reacts as to the user), all but
    // 用神 and 喜神, which stay the page's own.
    void SetInput(const BirthInput& in) const;
    // The boxes that make up a birth, for watching their changes.
    std::vector<QWidget*> BirthWidgets() const;

    QComboBox* sex;
    QComboBox* calendar;
    QComboBox* year;
    QComboBox* month;
    // 闰月: a lunar month is its year's leap month. Enabled only for a lunar date whose year has
    // a leap month of that number, and unticked whenever it is not.
    QCheckBox* leap;
    QComboBox* day;
    QComboBox* hour;
    QComboBox* minute;
    // Empty (the default: the clock time as it stands), a place of the list or typed (searched
    // by any part of its name), or kPlaceByLongitude.
    QComboBox* place;
    QLineEdit* longitude;       // degrees east, for kPlaceByLongitude
    QComboBox* zone;            // the system's time zones, Asia/Shanghai first
    QCheckBox* dayStart;        // 子时换日; each page remembers it in the user's settings
    QComboBox* yong = nullptr;  // 用神 set by hand, where the page offers it
    QComboBox* xi = nullptr;    // 喜神 set by hand

  private:
    // Offers the leap tick where the lunar year has a leap month of the month chosen.
    void UpdateLeap() const;
};

// A list that also accepts typed text; typing never adds items to the list.
QComboBox* NewEditableList(QWidget* parent, const QString& name, const QStringList& items,
                           const QString& initial);
// An editable list of numbers: the same without completion, so a number stays as typed.
QComboBox* NewNumberList(QWidget* parent, const QString& name, const QStringList& items,
                         const QString& initial);
// Gives a box a list of its own, to change without changing the other boxes' lists.
void SetOwnItems(QComboBox* box, const QStringList& items);
// A fixed list, first item selected.
QComboBox* NewFixedList(QWidget* parent, const QString& name, const QStringList& items);

}  // namespace qinghe

// The one birth every page and window with birth boxes shows (the naming, poetry, name-analysis
// and chart pages, and the name-analysis window opened from a list): the surname with the birth
// boxes. A change of a box on one page changes the birth; every other page takes it when it is
// next shown, as the user would have set it there, so that its own handlers run. 用神 and 喜神
// set by hand and the given name stay each page's own.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

#include "chart/SavedBirths.h"

class QLineEdit;
class QWidget;

namespace qinghe {

class BirthBoxes;

class CurrentBirth : public QObject {
  public:
    explicit CurrentBirth(QObject* parent) : QObject(parent) {}

    // The boxes of `page` (a page or a window) show the birth from now on: when it is shown,
    // and a change of theirs changes it. They go with the page.
    void Attach(QWidget* page, QLineEdit* surname, const BirthBoxes* boxes);

    const Birth& Get() const { return m_birth; }
    // A birth from elsewhere (kept from the last run, a saved birth chosen): the pages shown
    // take it at once, the others when shown.
    void Set(const Birth& birth);
    // The birth as `page`'s boxes hold it now.
    void TakeFrom(const QWidget* page);
    // Called with the birth after each change.
    void OnChange(std::function<void(const Birth&)> changed) { m_changed = std::move(changed); }

  private:
    struct Holder {
        QPointer<QWidget> page;
        QLineEdit* surname;
        const BirthBoxes* boxes;
        quint64 shows = 0;  // the version of the birth its boxes show
    };
    bool eventFilter(QObject* watched, QEvent* event) override;
    void Take(Holder& h);
    void Apply(Holder& h);

    std::vector<Holder> m_holders;
    Birth m_birth;
    quint64 m_version = 0;  // of m_birth, counted by its changes
    bool m_applying = false;
    std::function<void(const Birth&)> m_changed;
};

}  // namespace qinghe

#include "widgets/CurrentBirth.h"

#include <QEvent>
#include <QLineEdit>

#include "base/Utf8.h"
#include "widgets/BirthBoxes.h"
#include "widgets/Controls.h"

namespace qinghe {

void CurrentBirth::Attach(QWidget* page, QLineEdit* surname, const BirthBoxes* boxes) {
    m_holders.push_back({page, surname, boxes, 0});
    page->installEventFilter(this);
    const auto changed = [this, page] {
        if (m_applying) return;
        for (Holder& h : m_holders)
            if (h.page == page) Take(h);
    };
    OnBoxChanged(surname, this, changed);
    for (QWidget* w : boxes->BirthWidgets()) OnBoxChanged(w, this, changed);
    connect(page, &QObject::destroyed, this, [this, page] {
        std::erase_if(m_holders, [page](const Holder& h) { return h.page == page || !h.page; });
    });
    if (page->isVisible()) Apply(m_holders.back());
}

void CurrentBirth::Set(const Birth& birth) {
    if (birth == m_birth) return;
    m_birth = birth;
    ++m_version;
    for (Holder& h : m_holders)
        if (h.page && h.page->isVisible()) Apply(h);
    if (m_changed) m_changed(m_birth);
}

void CurrentBirth::TakeFrom(const QWidget* page) {
    for (Holder& h : m_holders)
        if (h.page == page) Take(h);
}

bool CurrentBirth::eventFilter(QObject* watched, QEvent* event) {
    // A page takes the birth when shown. When a window over a page (the name-analysis window
    // opened from a list) goes, the page under it, shown all along, takes what changed there.
    const QEvent::Type type = event->type();
    if (type == QEvent::Show || type == QEvent::Hide)
        for (Holder& h : m_holders)
            if (h.page && h.page->isVisible() && h.shows != m_version &&
                (h.page == watched || type == QEvent::Hide))
                Apply(h);
    return QObject::eventFilter(watched, event);
}

void CurrentBirth::Take(Holder& h) {
    // The surname as it counts: " 王 " typed is 王 on every page.
    Birth now{Trim(h.surname->text().toStdString()), h.boxes->Input()};
    now.input.yong.clear();
    now.input.xi.clear();
    if (now == m_birth) {
        h.shows = m_version;
        return;
    }
    m_birth = std::move(now);
    h.shows = ++m_version;
    if (m_changed) m_changed(m_birth);
}

void CurrentBirth::Apply(Holder& h) {
    m_applying = true;
    h.boxes->SetInput(m_birth.input);
    SetBoxAsTheUserWould(h.surname, m_birth.surname);
    m_applying = false;
    h.shows = m_version;
    // A box may not take what was set (a date the page corrects): the page's boxes are the birth.
    Take(h);
}

}  // namespace qinghe

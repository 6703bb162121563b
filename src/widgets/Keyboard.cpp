/*
 * Sets up two keyboard helpers for a page, each a QObject child of the page that is deleted with
 * it. OrderTabsByPlace watches the page's Show event and relinks the focus chain by where controls
 * sit: row by row, left to right. StartOnEnter filters key presses on the page's line edits, combo
 * boxes, check boxes and radio buttons, and clicks the action button on Enter or Return. The
 * kOwnAction property marks a widget once it has been claimed. Any later StartOnEnter skips a
 * marked widget, so the first call for a widget wins.
 */
#include "widgets/Keyboard.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace qinghe {

namespace {

// Property set on a widget whose Enter already clicks some action. Any later EnterStarts leaves
// that widget alone.
constexpr const char* kOwnAction = "qinghe_enterAction";

class TabOrderByPlace : public QObject {
  public:
    // The filter is installed on the page only, so only the page's own events reach eventFilter.
    explicit TabOrderByPlace(QWidget* page) : QObject(page), m_page(page) {
        page->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Returning false lets the Show event go on to the page. The order is redone at every
        // show, since the rows may have moved.
        if (watched == m_page && event->type() == QEvent::Show) Order();
        return false;
    }

  private:
    struct Place {
        QWidget* widget;
        QRect rect;  // in the page's coordinates
    };

    void Order() {
        // Activating the layout first makes the geometries read below current, even before the
        // page has been laid out once.
        if (m_page->layout() != nullptr) m_page->layout()->activate();
        std::vector<Place> places;
        for (QWidget* w : m_page->findChildren<QWidget*>()) {
            // A widget with a focus proxy is skipped, because its proxy takes the focus in its
            // place.
            if (!(w->focusPolicy() & Qt::TabFocus) || w->isHidden() || w->focusProxy() != nullptr ||
                w->window() != m_page->window())
                continue;  // a drop-down list is a window of its own
            if (qobject_cast<QLineEdit*>(w) && qobject_cast<QComboBox*>(w->parentWidget()))
                continue;  // a combo box's own text: the box stands for it
            // Mapping to the page's coordinates lets controls inside nested containers be compared
            // with each other.
            places.push_back({w, QRect(w->mapTo(m_page, QPoint(0, 0)), w->size())});
        }
        // Rows by the middle of each control: two are in one row when each one's middle lies
        // within the other's height; a row is read left to right.
        std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
            // The sort is stable, so controls with equal middles keep the order in which
            // findChildren returned them.
            return a.rect.center().y() < b.rect.center().y();
        });
        std::vector<std::vector<Place>> rows;
        for (const Place& p : places) {
            if (!rows.empty()) {
                // A control is compared with the first control of the current row, not the last
                // one. Example: the first control spans y 10 to 29 with middle 19, and the next
                // spans 12 to 35 with middle 23. Since 23 <= 29 and 19 >= 12, both go in one row.
                const QRect& last = rows.back().front().rect;
                if (p.rect.center().y() <= last.bottom() && last.center().y() >= p.rect.top()) {
                    rows.back().push_back(p);
                    continue;
                }
            }
            rows.push_back({p});
        }
        QWidget* previous = nullptr;
        for (std::vector<Place>& row : rows) {
            std::stable_sort(row.begin(), row.end(), [](const Place& a, const Place& b) {
                return a.rect.left() < b.rect.left();
            });
            for (const Place& p : row) {
                // Each control is linked after the one before it, across row ends. The very first
                // control gets no predecessor.
                if (previous != nullptr) QWidget::setTabOrder(previous, p.widget);
                previous = p.widget;
            }
        }
    }

    QWidget* m_page;
};

class EnterStarts : public QObject {
  public:
    EnterStarts(QWidget* page, QAbstractButton* action) : QObject(page), m_action(action) {
        QList<QWidget*> widgets = page->findChildren<QWidget*>();
        // The page itself is included, so a line edit passed as the page gets the filter too.
        widgets.prepend(page);
        for (QWidget* w : widgets) {
            const bool box = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                             qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w);
            // A box given an action of its own keeps it.
            if (!box || w->property(kOwnAction).toBool()) continue;
            // Marking the widget here keeps a later StartOnEnter for an enclosing page from taking
            // it over.
            w->setProperty(kOwnAction, true);
            w->installEventFilter(this);
        }
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        // A combo box's editable text is a child line edit, so its parent combo is checked as
        // well.
        auto* combo = qobject_cast<QComboBox*>(watched);
        if (combo == nullptr)
            combo = qobject_cast<QComboBox*>(static_cast<QWidget*>(watched)->parentWidget());
        // While the drop-down list is open, Enter picks an item in it.
        if (combo != nullptr && combo->view()->isVisible()) return false;  // choosing from its list
        // A disabled or hidden action lets the key through unchanged.
        if (m_action == nullptr || !m_action->isEnabled() || !m_action->isVisible()) return false;
        m_action->click();
        // The key is consumed, so the box does not also act on it.
        return true;
    }

  private:
    // QPointer becomes null once the button is destroyed, and the null check above then passes the
    // key on.
    QPointer<QAbstractButton> m_action;
};

}  // namespace

void OrderTabsByPlace(QWidget* page) {
    // The object is parented to the page, so the page owns it.
    new TabOrderByPlace(page);
}

void StartOnEnter(QWidget* page, QAbstractButton* action) {
    new EnterStarts(page, action);
}

}  // namespace qinghe

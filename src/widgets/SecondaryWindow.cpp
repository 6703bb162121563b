// Window frame helpers. Qt sizes the client area; the outer sizes of the windows include
// the title bar and borders, which only the window manager knows.
#include "widgets/SecondaryWindow.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "widgets/ProgramSettings.h"

namespace qinghe {

namespace {

// Corrects the client size by the frame once the window has one.
class OuterSizeKeeper : public QObject {
  public:
    OuterSizeKeeper(QWidget* window, QSize outer) : QObject(window), m_outer(outer) {
        window->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* w = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show || event->type() == QEvent::Move) {
            const QSize frame = w->frameGeometry().size() - w->geometry().size();
            if (frame.width() > 0 || frame.height() > 0) {
                if (w->frameGeometry().size() != m_outer) {
                    w->resize(m_outer - frame);
                    CentreOnScreen(w);
                }
                deleteLater();
            }
        }
        return false;
    }

  private:
    QSize m_outer;
};

}  // namespace

void CentreOnScreen(QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void SetOuterSizeCentred(QWidget* window, QSize outer) {
    // Never larger than the screen it opens on (a scaled one may be smaller than the window).
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (screen != nullptr) outer = outer.boundedTo(screen->availableGeometry().size());
    window->resize(outer);
    CentreOnScreen(window);
    new OuterSizeKeeper(window, outer);
}

void RestoreWindowPlace(QWidget* window, const QString& key, QSize smallest) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QRect room = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // Room for a window manager's frame too, whose size is not known before the window shows.
    window->setMinimumSize(smallest.boundedTo(room.size() - QSize(16, 64)));
    // Qt brings a kept place that is off every screen, or larger than it, back onto it.
    const QByteArray kept = ProgramSettings().value(key).toByteArray();
    if (!kept.isEmpty() && window->restoreGeometry(kept)) return;
    // Most of a small screen, a comfortable part of a large one.
    const QSize fit(std::clamp(room.width() * 8 / 10, smallest.width(), 1400),
                    std::clamp(room.height() * 85 / 100, smallest.height(), 1000));
    SetOuterSizeCentred(window, fit.boundedTo(room.size()));
}

void SaveWindowPlace(const QWidget* window, const QString& key) {
    ProgramSettings().setValue(key, window->saveGeometry());
}

}  // namespace qinghe

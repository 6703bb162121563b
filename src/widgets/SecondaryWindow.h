// Frame helpers shared by the main window and the windows it opens: an outer size (frame
// included), a place in the middle of the screen, and a place kept between runs.
#pragma once

#include <QSize>
#include <QString>

class QWidget;

namespace qinghe {

void CentreOnScreen(QWidget* window);
// Sizes the window so that, frame included, it measures `outer` or the screen's room when that
// is smaller, and centres it. The
// frame is known only once the window manager has framed the window, so the size is
// corrected again when the window is first shown.
void SetOuterSizeCentred(QWidget* window, QSize outer);

// The window's size, place and maximised state as the user left them (the settings' `key`),
// held on the screen it opens on; at the first start, a size fit for that screen, centred.
// `smallest` is the least size, or the screen's when that is smaller (a scaled screen).
void RestoreWindowPlace(QWidget* window, const QString& key, QSize smallest);
void SaveWindowPlace(const QWidget* window, const QString& key);

}  // namespace qinghe

// An icon drawn from an SVG file when it is first shown, at the size and scale it is shown at:
// nothing is read at start-up, where Qt's own SVG icons read and parse each file as soon as it
// is named.
#pragma once

#include <QIcon>
#include <QString>

namespace qinghe {

QIcon SvgIcon(const QString& file);

}  // namespace qinghe

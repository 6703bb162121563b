// The user's own settings, in ~/.config/qinghe/qinghe.conf (QSettings' native format on
// Linux). The program writes nothing else: never into its own or its data folder.
#pragma once

#include <QSettings>

namespace qinghe {

class ProgramSettings : public QSettings {
  public:
    ProgramSettings() : QSettings(QStringLiteral("qinghe"), QStringLiteral("qinghe")) {}
};

}  // namespace qinghe

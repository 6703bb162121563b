// Program start: application title and font, the main window with what the user kept last
// time, the message loop. The
// quit sequence of the main window ends the process.
#include <QApplication>

#include "app/ProgramStart.h"
#include "app/TFrmIndex.h"
#include "generation/KeptStore.h"
#include "widgets/ShowInfo.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    qinghe::SetUpApplication();
    TFrmIndex window;
    try {
        window.KeepBetweenRuns(qinghe::UserDbPath(), qinghe::KeptStorePath());
    } catch (const std::runtime_error& e) {
        qinghe::ShowInfo(QString::fromUtf8(e.what()));  // the window works, keeping nothing
    }
    window.show();
    return QApplication::exec();
}

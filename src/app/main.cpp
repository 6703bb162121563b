// Program start: application title and font, the main window with what the user kept last
// time, the message loop. The quit sequence of the main window ends the process.
#include <QApplication>

#include "app/ProgramStart.h"
#include "app/TFrmIndex.h"
#include "generation/KeptStore.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    qinghe::SetUpApplication();
    // The naming page on the screen first; the other pages and what the user kept follow.
    TFrmIndex window(nullptr, TFrmIndex::kOtherPagesAfterShowing);
    window.KeepBetweenRuns(qinghe::UserDbPath(), qinghe::KeptStorePath());
    window.show();
    return QApplication::exec();
}

// The information box behind every input check.
#include "widgets/ShowInfo.h"

#include <QApplication>
#include <QMessageBox>

#include "refdata/ReferenceDb.h"
#include "refdata/Schema.h"

namespace qinghe {

namespace {
std::function<void(const QString&)>& Hook() {
    static std::function<void(const QString&)> hook;
    return hook;
}
}  // namespace

void ShowInfo(const QString& text, const QString& title) {
    if (Hook()) {
        Hook()(text);
        return;
    }
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

void ShowError(const std::exception& e, const QString& prefix) {
    std::string text = e.what();
    if (dynamic_cast<const ReferenceDbError*>(&e)) {
        const std::string unreadable = UnreadableReferenceFilesMessage();
        text = unreadable.empty() ? "参考数据读取出错：" + text : unreadable;
    }
    ShowInfo(prefix + QString::fromStdString(text));
}

void SetShowInfoHook(std::function<void(const QString&)> hook) {
    Hook() = std::move(hook);
}

}  // namespace qinghe

// The information box behind every input check.
#include "widgets/ShowInfo.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "refdata/ReferenceDb.h"
#include "refdata/Schema.h"

namespace qinghe {

namespace {
std::function<void(const QString&)>& Hook() {
    static std::function<void(const QString&)> hook;
    return hook;
}
std::function<bool(const QString&)>& AskHook() {
    static std::function<bool(const QString&)> hook;
    return hook;
}
}  // namespace

bool AskYesNo(const QString& question) {
    if (AskHook()) return AskHook()(question);
    QMessageBox box(QMessageBox::Question, QStringLiteral("提示"), question, QMessageBox::NoButton,
                    QApplication::activeWindow());
    QPushButton* yes = box.addButton(QStringLiteral("是"), QMessageBox::YesRole);
    box.setDefaultButton(box.addButton(QStringLiteral("否"), QMessageBox::NoRole));
    box.exec();
    return box.clickedButton() == yes;
}

void SetAskHook(std::function<bool(const QString&)> hook) {
    AskHook() = std::move(hook);
}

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

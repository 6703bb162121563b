// The one information box of every input check: modal, titled "提示", with the
// information icon and one OK button. Tests replace the box by a recorder.
#pragma once

#include <QString>
#include <exception>
#include <functional>

namespace qinghe {

void ShowInfo(const QString& text, const QString& title = QStringLiteral("提示"));

// The program's message for an error the core raised, in the box above: refused input and
// values that do not read as their texts say; a reference file that cannot be read by the
// start-up check's message, which names the file and says how to get it back (else by the
// engine's text, which names the file too). `prefix` goes before the text ("起名失败：").
void ShowError(const std::exception& e, const QString& prefix = {});

// A question with 是 and 否, titled "提示"; true for 是. Tests answer through SetAskHook.
bool AskYesNo(const QString& question);
void SetAskHook(std::function<bool(const QString&)> hook);

// Replaces the box by `hook` (which sees the text and returns at once); an empty
// function restores the box.
void SetShowInfoHook(std::function<void(const QString&)> hook);

}  // namespace qinghe

// The window on the user's desktop, under the offscreen platform: a dark palette leaves every
// label readable, Qt's own dialogs speak Chinese, and the report areas are monospaced at the
// desktop's size, their Chinese exactly two ASCII widths.
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "app/ProgramStart.h"
#include "app/TFrmIndex.h"
#include "print/Contrast.h"
#include "refdata/ReferenceDb.h"

namespace {

// Adwaita:dark's colours, as Qt's gtk3 theme hands them over.
QPalette DarkPalette() {
    QPalette p;
    const QColor window(0x35, 0x35, 0x35), text(0xee, 0xee, 0xec), base(0x2d, 0x2d, 0x2d);
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(g, QPalette::Window, window);
        p.setColor(g, QPalette::WindowText, text);
        p.setColor(g, QPalette::Base, base);
        p.setColor(g, QPalette::AlternateBase, window);
        p.setColor(g, QPalette::Text, text);
        p.setColor(g, QPalette::Button, window);
        p.setColor(g, QPalette::ButtonText, text);
    }
    return p;
}

}  // namespace

class DesktopTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        qinghe::SetProgramFolder(QINGHE_BIN_DIR);
        qinghe::SetUpApplication();
    }

    // Every label of every page and the toolbar's captions read at 3:1 or better on a dark
    // desktop: no window is painted white behind text the theme makes light.
    void EveryLabelReadsOnADarkDesktop() {
        const QPalette before = QApplication::palette();
        QApplication::setPalette(DarkPalette());
        {
            TFrmIndex w;
            w.show();
            QStringList faint;
            for (QLabel* label : w.findChildren<QLabel*>()) {
                if (!label->styleSheet().isEmpty() || label->text().isEmpty()) continue;
                const QColor ink = label->palette().color(label->foregroundRole());
                if (qinghe::ContrastRatio(ink, GroundOf(label)) < 3) faint << label->text();
            }
            for (QToolButton* tool : w.findChildren<QToolButton*>())
                if (qinghe::ContrastRatio(tool->palette().color(QPalette::ButtonText),
                                          GroundOf(tool)) < 3)
                    faint << tool->text();
            QVERIFY2(faint.isEmpty(), qPrintable(faint.join(' ')));
        }
        QApplication::setPalette(before);
    }

    void QtsOwnDialogsSpeakChinese() {
        TFrmIndex w;
        QFileDialog* dialog = w.SaveDialog1();
        dialog->setOption(QFileDialog::DontUseNativeDialog, true);
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        QStringList captions;
        for (QPushButton* b : dialog->findChild<QDialogButtonBox*>()->findChildren<QPushButton*>())
            captions << b->text().remove('&');
        QVERIFY2(captions.contains(QStringLiteral("保存(S)")) ||
                     captions.contains(QStringLiteral("保存")),
                 qPrintable(captions.join(' ')));
        QVERIFY2(captions.contains(QStringLiteral("取消")), qPrintable(captions.join(' ')));
    }

    // The reports: a monospaced face at the desktop's size (a whole even number of pixels),
    // a Chinese character as wide as two ASCII ones, so that the columns line up.
    void ReportsAreMonospacedAtTheDesktopsSize() {
        TFrmIndex w;
        auto* report = w.findChild<QPlainTextEdit*>("Memo1");
        const QFont font = report->font();
        const QFontInfo desktop(QApplication::font());
        QVERIFY(std::abs(font.pixelSize() - desktop.pixelSize()) <= 1);
        QCOMPARE(font.pixelSize() % 2, 0);
        const QFontMetrics m(font);
        QCOMPARE(m.horizontalAdvance('i'), m.horizontalAdvance('W'));
        QCOMPARE(m.horizontalAdvance(QStringLiteral("国")), 2 * m.horizontalAdvance('a'));
    }

  private:
    // The colour behind a widget: that of the nearest one that paints its background.
    static QColor GroundOf(const QWidget* w) {
        for (const QWidget* p = w; p != nullptr; p = p->parentWidget())
            if (p->autoFillBackground() || p->isWindow())
                return p->palette().color(p->backgroundRole());
        return QApplication::palette().color(QPalette::Window);
    }
};

QTEST_MAIN(DesktopTest)
#include "DesktopTest.moc"

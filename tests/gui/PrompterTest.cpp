#include "context/Prompter.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

TEST(QtPrompterReport, LongTextScrollsInAWindowThatFitsTheScreen)
{
    QWidget parent;
    QtPrompter prompter(&parent);
    QString text = QStringLiteral("Codeprüfung abgeschlossen.");
    for (int i = 0; i < 2000; ++i)
        text += QStringLiteral("\nZeile %1: <div> ergänzt").arg(i);

    QString shown;
    bool readOnly = false;
    QRect frame;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        const auto *view = dialog->findChild<QPlainTextEdit *>(QStringLiteral("ReportText"));
        ASSERT_NE(view, nullptr);
        shown = view->toPlainText();
        readOnly = view->isReadOnly();
        frame = dialog->geometry();
        dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    });
    prompter.Report(MessageKind::Information, QStringLiteral("Prüfe HTML"), text);
    EXPECT_EQ(shown, text);
    EXPECT_TRUE(readOnly);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_GT(frame.height(), 0);
    EXPECT_LE(frame.height(), screen.height());
    EXPECT_LE(frame.width(), screen.width());
}

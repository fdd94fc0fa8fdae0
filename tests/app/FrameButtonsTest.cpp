// Every window draws its own "-" and "X" at the top right; no caption of the window may run
// under them or touch them.
#include "app/Forms.h"
#include "platform/widgets/ScriptedDialogs.h"
#include "support/ShellRoot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QStyle>
#include <gtest/gtest.h>

namespace {

// The ink of the label's text, in the window's coordinates: the text is placed by its advance,
// and the strokes of a bold Arabic letter may reach past it.
QRect paintedText(const QLabel* label, const QWidget* window)
{
    const QFontMetrics fm = label->fontMetrics();
    const QSize size(fm.horizontalAdvance(label->text()), fm.height());
    const QRect placed = QStyle::alignedRect(label->layoutDirection(), label->alignment(), size,
        label->contentsRect());
    const QRect ink = fm.boundingRect(label->text());
    const QRect inLabel(placed.left() + ink.left(), placed.top(), ink.width(), placed.height());
    return QRect(label->mapTo(window, inLabel.topLeft()), inLabel.size());
}

} // namespace

TEST(FrameButtons, NoCaptionRunsUnderAWindowsOwnButtons)
{
    ScriptedDialogs dialogs;
    ShellRoot shell;
    shell.start();
    const char* windows[] = { "FrmMain", "FrmBrowser", "FrmKassas", "FormTfsseer", "FormSearch",
        "FormMoqdemat", "BooksForm", "FrmHelp" };
    for (const char* name : windows) {
        QWidget* window = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String(name))
                window = w;
        ASSERT_NE(window, nullptr) << name;
        window->show(); // lays out what is laid out on showing
        for (const char* buttonName : { "CloseButton", "MinimizeButton" }) {
            const auto* button = window->findChild<QAbstractButton*>(QLatin1String(buttonName));
            ASSERT_NE(button, nullptr) << name << ' ' << buttonName;
            // A few pixels of clearance, so that a caption does not touch the button either.
            const QRect buttonRect = QRect(button->mapTo(window, QPoint(0, 0)), button->size())
                                         .adjusted(-4, 0, 4, 0);
            for (const QLabel* label : window->findChildren<QLabel*>()) {
                if (!label->isVisibleTo(window) || label->text().trimmed().isEmpty()
                    || label->textFormat() == Qt::RichText)
                    continue;
                EXPECT_FALSE(paintedText(label, window).intersects(buttonRect))
                    << name << ": " << label->objectName().toStdString() << " \""
                    << label->text().toStdString() << "\" runs under or touches " << buttonName;
            }
        }
        window->hide();
    }
}

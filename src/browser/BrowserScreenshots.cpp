/*
 * Drives the browser through its states by clicking its own controls and saves a picture at each
 * stop. The steps share one window, so tabs and panels are put back before the next picture, and
 * their order matters. Pictures go through saveScreenshot, apart from the hint's, which is put
 * together from two windows. A failed picture is remembered in ok while the run goes on, and an
 * aya that cannot be found is passed over without counting as a failure.
 */
#include "browser/BrowserScreenshots.h"

#include "browser/MushafScreenshots.h"
#include "browser/TFrmBrowser.h"
#include "platform/richtext/RichView.h"
#include "platform/table/Table.h"
#include "platform/widgets/CalmPanel.h"
#include "platform/widgets/DraggablePanel.h"
#include "platform/widgets/GradientListBox.h"
#include "platform/widgets/HintStyle.h"
#include "platform/widgets/HintWindow.h"
#include "recitation/MemorisePanel.h"
#include "store/TAllData.h"

#include "platform/widgets/FramelessWindow.h"
#include <QAbstractButton>
#include <QAction>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QTextCursor>
#include <cstdio>

namespace {

// Moves the shared cursor, which the browser follows. False means that the table is closed or
// lacks the aya, and the callers then skip the pictures that need it.
bool goTo(int sura, int aya)
{
    return AllData && AllData->QrTable->isOpen()
        && AllData->QrTable->locate(QStringLiteral("SouraNum;AyaNum"), { sura, aya });
}

} // namespace

bool saveScreenshot(QWidget* window, const QString& folder, const QString& name)
{
    // A picture shows the window's controls, also of a window that its command left hidden.
    if (auto* framed = qobject_cast<FramelessWindow*>(window))
        framed->buildInside();
    QApplication::processEvents();
    const QString path = folder + u'/' + name + QStringLiteral(".png");
    const bool ok = window->grab().save(path);
    std::fprintf(ok ? stdout : stderr, "%s %s\n", ok ? "wrote" : "could not write", qPrintable(path));
    return ok;
}

bool writeBrowserScreenshots(TFrmBrowser* b, const QString& folder)
{
    // With no browser or open aya table there is nothing to picture, which counts as success.
    if (!b || !AllData || !AllData->QrTable->isOpen())
        return true;
    bool ok = true;
    const auto shot = [&](const QString& name) {
        // The &= does not cut the evaluation short, so later pictures are still taken after a
        // failure, and ok stays false once it has become false.
        ok &= saveScreenshot(b, folder, QStringLiteral("FrmBrowser-") + name);
    };

    // Plain ayas of one, two, three and many lines; the first aya of the demonstration
    // content has every tab, 3:1 has none.
    const int ayas[][2] = { { 1, 1 }, { 2, 5 }, { 2, 30 }, { 2, 255 }, { 2, 282 }, { 3, 1 }, { 108, 1 },
        { 114, 1 } };
    for (const auto& aya : ayas) {
        if (goTo(aya[0], aya[1]))
            shot(QStringLiteral("%1-%2").arg(aya[0]).arg(aya[1]));
    }

    if (goTo(1, 1)) {
        b->setActivePageIndex(b->pageIndexOf(b->AdvTabSheet1));
        shot(QStringLiteral("1-1-readings"));
        b->setActivePageIndex(b->pageIndexOf(b->AdvTabSheet6));
        shot(QStringLiteral("1-1-grammar"));
        // Back to the page kept in LastChosenPage, so that the panels are not pictured over the
        // grammar tab.
        b->setActivePageIndex(b->LastChosenPage);

        b->AdvGlassButton4->click();
        shot(QStringLiteral("panel-sura-information"));
        b->RadioButton6->click();
        shot(QStringLiteral("panel-sura-aims"));
        b->RadioButton5->click();
        b->AdvGlassButton3->click();
        shot(QStringLiteral("panel-irregular-readings"));
        b->AdvGlassButton8->click();
        shot(QStringLiteral("panel-poems"));
        b->AdvGlassButton9->click();

        // The explanation of a marked word, drawn where it comes up over the window.
        RichView* view = b->rtfAyatBrowser;
        QTextCursor c(view->document());
        // Position 1 lies just after the first character, so the point taken from its cursor
        // rectangle falls at the beginning of the aya's text.
        c.setPosition(1);
        const QPoint at = view->cursorRect(c).center();
        QMouseEvent move(QEvent::MouseMove, at, view->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
            Qt::NoModifier);
        // Stands in for a real mouse: the viewport gets a move event at that point, and then the
        // hint for the same point is asked for. If no hint comes up, the picture is skipped and ok
        // is unchanged.
        QApplication::sendEvent(view->viewport(), &move);
        if (HintStyle::showHintFor(view->viewport(), view->viewport()->mapToGlobal(at))) {
            QApplication::processEvents();
            QPixmap picture = b->grab();
            // The hint is a top-level window of its own, so grabbing the browser does not include
            // it. It is painted in at its offset from the browser: with the browser at (100, 50)
            // and the hint at (340, 210), it is drawn at (240, 160).
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* hint = qobject_cast<HintWindow*>(w); hint && hint->isVisible()) {
                    QPainter painter(&picture);
                    painter.drawPixmap(hint->pos() - b->pos(), hint->grab());
                }
            }
            const QString path = folder + QStringLiteral("/FrmBrowser-hint.png");
            const bool saved = picture.save(path);
            std::fprintf(saved ? stdout : stderr, "%s %s\n", saved ? "wrote" : "could not write",
                qPrintable(path));
            ok &= saved;
            HintStyle::hideHint();
        }
    }

    if (goTo(2, 5)) {
        b->MenuItem4->trigger();
        shot(QStringLiteral("goto-panel"));
        b->AdvGlassButton13->click();
    }
    if (goTo(36, 1)) {
        b->AdvGlassButton7->click();
        shot(QStringLiteral("sura-list"));
        // The same button is clicked before and after the picture, so that the list does not stay
        // over the ones that follow.
        b->AdvGlassButton7->click();
    }
    ok &= writeMushafScreenshots(b, folder);
    if (MemorisePanel* panel = MemorisePanel::of(b); panel && goTo(1, 2)) {
        panel->open();
        shot(QStringLiteral("memorise-panel"));
        panel->hide();
    }
    return ok;
}

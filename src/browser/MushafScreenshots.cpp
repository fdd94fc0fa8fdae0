/*
 * Takes the pictures that depend on translations and mushaf pages, moving the shared aya cursor
 * and letting the browser and the page view follow it. The translation pictures come first and
 * need no page data; the rest are left out when there are no pages. The language and the page
 * view's size are put back afterwards, but the cursor stays on the last aya found.
 */
#include "browser/MushafScreenshots.h"

#include "browser/BrowserMushaf.h"
#include "browser/BrowserScreenshots.h"
#include "browser/TFrmBrowser.h"
#include "browser/TranslationPane.h"
#include "page/TFrmPage.h"
#include "platform/table/Table.h"
#include "store/TAllData.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>

bool writeMushafScreenshots(TFrmBrowser* b, const QString& folder)
{
    BrowserMushaf* mushaf = BrowserMushaf::of(b);
    if (!mushaf || !AllData || !AllData->QrTable->isOpen())
        return true;
    bool ok = true;
    auto goTo = [](int sura, int aya) {
        return AllData->QrTable->locate(QStringLiteral("SouraNum;AyaNum"), { sura, aya });
    };
    TranslationPane* pane = mushaf->translationPane;
    const QString before = pane->currentCode();
    if (pane->hasTranslations() && goTo(2, 255)) {
        for (const char* code : { "en", "ur", "zh" }) {
            pane->choose(QString::fromLatin1(code));
            // The pane is asked what it now shows, because a language the data root lacks may not
            // be taken. Its picture is then skipped instead of showing another language under the
            // wrong name.
            if (pane->currentCode() == QLatin1String(code))
                ok &= saveScreenshot(b, folder,
                    QStringLiteral("FrmBrowser-translation-") + QLatin1String(code));
        }
    }
    pane->choose(before);
    if (mushaf->pages().isEmpty())
        return ok;
    // A sajda aya with its sign, and the go-to panel with its page field.
    if (goTo(32, 15))
        ok &= saveScreenshot(b, folder, QStringLiteral("FrmBrowser-sajda"));
    if (goTo(2, 255)) {
        b->MenuItem4->trigger();
        ok &= saveScreenshot(b, folder, QStringLiteral("FrmBrowser-goto-page"));
        b->AdvGlassButton13Click();
    }
    // The page view on a page where a sura starts, then two pages side by side.
    if (goTo(2, 1)) {
        TFrmPage* view = mushaf->openPageView();
        if (view) {
            ok &= saveScreenshot(view, folder, QStringLiteral("FrmPage"));
            // The page view is open by now, so BrowserMushaf::ayaMoved passes this move on to it.
            goTo(7, 206);
            ok &= saveScreenshot(view, folder, QStringLiteral("FrmPage-sajda"));
            goTo(9, 1);
            ok &= saveScreenshot(view, folder, QStringLiteral("FrmPage-sura9"));
            // The wider window makes room for two pages side by side; the usual size is restored
            // before closing.
            view->resize(1440, 760);
            goTo(18, 1);
            ok &= saveScreenshot(view, folder, QStringLiteral("FrmPage-two-pages"));
            view->resize(TFrmPage::windowWidth, TFrmPage::windowHeight);
            view->close();
        }
    }
    return ok;
}

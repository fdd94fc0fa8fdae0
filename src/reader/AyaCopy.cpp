/*
 * Offers the current aya for copying, with or without diacritics, through a popup menu on the aya
 * view and an action shared with the browser window. The constructor builds the menu and puts an
 * event filter on the view's viewport, so the browser's rtfAyatBrowser must exist by then. Each
 * action calls ayaWithReference when triggered, which reads the dataset's current record at that
 * moment, so nothing has to be updated when the reader moves to another aya.
 */
#include "reader/AyaCopy.h"

#include "browser/BrowserKeys.h"
#include "browser/BrowserLook.h"
#include "browser/TFrmBrowser.h"
#include "platform/richtext/RichView.h"
#include "platform/table/Dataset.h"
#include "reader/AyaPlace.h"
#include "reader/Shortcuts.h"
#include "store/TAllData.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMouseEvent>

AyaCopy::AyaCopy(TFrmBrowser* browser, Dataset* ayas)
    : QObject(browser)
    , m_browser(browser)
    , m_ayas(ayas)
{
    setObjectName(QStringLiteral("AyaCopy"));
    ayaCopyMenu = new QMenu(browser);
    ayaCopyMenu->setObjectName(QStringLiteral("ayaCopyMenu"));
    ayaCopyMenu->setLayoutDirection(Qt::RightToLeft);
    ayaCopyMenu->setFont(BrowserLook::arabicFont(QStringLiteral("Simplified Arabic"), 15, true));
    BrowserLook::calmMenu(ayaCopyMenu);
    copyWithReference = ayaCopyMenu->addAction(QStringLiteral("نسخ الآية مع المرجع"));
    copyWithReference->setObjectName(QStringLiteral("copyWithReference"));
    copyWithReferencePlain = ayaCopyMenu->addAction(QStringLiteral("نسخ الآية مع المرجع دون تشكيل"));
    copyWithReferencePlain->setObjectName(QStringLiteral("copyWithReferencePlain"));
    Shortcuts::bind(copyWithReference, u"copyWithReference");
    // An action that sits only in a closed popup menu does not answer its shortcut; adding it to
    // the browser as well lets it work without the menu.
    browser->addAction(copyWithReference);
    connect(copyWithReference, &QAction::triggered, this,
        [this] { QApplication::clipboard()->setText(ayaWithReference(true)); });
    connect(copyWithReferencePlain, &QAction::triggered, this,
        [this] { QApplication::clipboard()->setText(ayaWithReference(false)); });
    browser->rtfAyatBrowser->viewport()->installEventFilter(this);
}

// Drops characters by code range and keeps the rest: U+0628 U+0650 becomes U+0628 alone. Alef
// forms such as U+0671 and the tatweel stay, unlike in foldedForSearch, because the result is
// meant for reading.
QString AyaCopy::withoutDiacritics(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x064B && u <= 0x065F) || u == 0x0670 || (u >= 0x0610 && u <= 0x061A)
            || (u >= 0x06D6 && u <= 0x06ED))
            continue;
        out += c;
    }
    return out;
}

QString AyaCopy::ayaWithReference(bool withDiacritics) const
{
    if (!m_ayas || !m_ayas->isOpen() || m_ayas->isEmpty())
        return {};
    const AyaPlace place { TAllData::fieldText(m_ayas, QStringLiteral("SouraNum")).toInt(),
        TAllData::fieldText(m_ayas, QStringLiteral("AyaNum")).toInt() };
    // simplified() turns line breaks and runs of spaces from the field into single spaces, so the
    // copy is one line.
    QString text = TAllData::fieldText(m_ayas, QStringLiteral("Ayat")).simplified();
    if (!withDiacritics)
        text = withoutDiacritics(text);
    return QStringLiteral("﴿") + text + QStringLiteral("﴾ [") + place.reference() + u']';
}

bool AyaCopy::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        auto* press = static_cast<QMouseEvent*>(event);
        ayaCopyMenu->popup(press->globalPosition().toPoint());
        // The press is consumed here, so the view does not act on it as well.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

#pragma once

#include "page/TFrmPage.h"
#include "store/MushafPages.h"

#include <QObject>
#include <QPointer>
#include <functional>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class TranslationTexts;
class Table;
class TFrmBrowser;
class TranslationPane;

// What the browser gains from the mushaf's pages and the translations, when the data root has
// them: the page of the current aya in the heading (pageLabel), a page number in the go-to
// panel (gotoPage), Page Down / Page Up to the next / previous page's first aya, the sign of
// prostration after a sajda aya, the translation pane and the page reading view (FrmPage,
// from pageViewButton or its key). Without pages or translations their controls stay hidden.
//
// It lives as a child of the browser (object name "Mushaf") and follows the aya cursor.
class BrowserMushaf : public QObject {
    Q_OBJECT
public:
    BrowserMushaf(TFrmBrowser* browser, Table* ayaCursor);
    ~BrowserMushaf() override;

    static BrowserMushaf* of(const QObject* browser);
    // The Arabic-Indic form of a number ("٤٢").
    static QString arabicDigits(int number);
    // A page number as typed: Western or Arabic-Indic digits, blanks around; 0 when not one.
    static int parsePage(const QString& text);
    static QString sajdaSign() { return QStringLiteral("۩"); }
    static QString sajdaHint() { return QStringLiteral("سجدة تلاوة"); }

    QLabel* pageLabel;
    QLineEdit* gotoPage;
    QAbstractButton* gotoPageButton;
    QAbstractButton* pageViewButton;
    TranslationPane* translationPane;

    const MushafPages& pages() const { return m_pages; }
    int currentAyaId() const;
    int currentPage() const { return m_pages.pageOf(currentAyaId()); }
    // Moves the aya cursor to the first aya of a page; false (nothing moves) outside 1..604.
    bool goToPage(int page);
    bool goToAya(int id);
    void nextPage();
    void priorPage();
    // Page Down / Page Up: by pages, or through the sura list when it has the focus.
    void pageKey(int key);
    // Opens the page reading view on the current page, creating it the first time.
    TFrmPage* openPageView();
    TFrmPage* pageView() const { return m_pageView; }

    // Adds to the print menu, before `before`, the item "مع ترجمة المعاني" (printWithTranslation),
    // enabled while a translation is chosen in the pane; `apply` gets the translation to print
    // (empty for none) whenever the item or the chosen language changes. Nothing is added (and
    // nullptr returned) when the root has no translations.
    QAction* addPrintItem(QMenu* menu, QAction* before, std::function<void(const TranslationTexts&)> apply);

private:
    void ayaMoved();
    void gotoPageEntered();
    void placePane(bool shown);
    void markSajda(int id);

    TFrmBrowser* m_browser;
    Table* m_ayas;
    MushafPages m_pages;
    QPointer<TFrmPage> m_pageView;
    QPointer<QObject> m_sajdaHint; // shows "سجدة تلاوة" over the sign in the aya view
    int m_pageControlTop = 0;
    int m_pageControlHeight = 0;
};

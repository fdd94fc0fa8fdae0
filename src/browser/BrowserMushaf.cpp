/*
 * Adds the mushaf's page controls and the translation pane to the browser window and keeps them in
 * step with the aya cursor. The constructor loads the page data, builds and connects the controls,
 * and hides the page ones when there is no data. After that a typed page or a page key is turned
 * into an aya id, goToAya moves the cursor, and the cursor's afterScroll signal leads to ayaMoved,
 * which refreshes the heading, the sajda sign, the pane and an open page view. An id or page of 0
 * stands for none throughout.
 */
#include "browser/BrowserMushaf.h"

#include "browser/BrowserKeys.h"
#include "browser/BrowserLook.h"
#include "browser/TFrmBrowser.h"
#include "browser/TranslationPane.h"
#include "page/TFrmPage.h"
#include "platform/richtext/RichView.h"
#include "platform/table/StoreError.h"
#include "platform/table/Table.h"
#include "platform/widgets/DraggablePanel.h"
#include "platform/widgets/GlassButton.h"
#include "platform/widgets/GradientListBox.h"
#include "platform/widgets/NightLook.h"
#include "platform/widgets/PageControl.h"
#include "reader/Shortcuts.h"
#include "store/StartDirectory.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolTip>

using namespace BrowserLook;

namespace {

// The height offered to the translation pane; placePane uses what heightFor makes of it, which may
// differ from one language to another.
constexpr int kPaneHeight = 92;

// Shows the hint of the sajda sign when the mouse rests on it in the aya view.
class SajdaHint : public QObject {
public:
    SajdaHint(RichView* view)
        : QObject(view)
        , m_view(view)
    {
        // Tool-tip events of a scrolling view arrive at its viewport, not at the view itself, so
        // the filter has to sit there. The view is also this object's parent, so m_view lives as
        // long as the filter does.
        view->viewport()->installEventFilter(this);
    }
    int signAt = -1; // the sign's position in the view, -1 when the aya has none

protected:
    // Compares the mouse position with the sign's box, both in viewport coordinates. Returning
    // false lets the event go on to the view, so other hints over the aya's text still work.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip || signAt < 0)
            return false;
        auto* help = static_cast<QHelpEvent*>(event);
        QTextCursor c(m_view->document());
        c.setPosition(signAt);
        // A cursor rectangle is just a thin upright line, so the sign's box is the union of the
        // ones before and after its character. Carets at x 100 and 118 give a box from about 96 to
        // 122 once 4 pixels are added on each side.
        const QRect before = m_view->cursorRect(c);
        c.setPosition(signAt + 1);
        const QRect after = m_view->cursorRect(c);
        const QRect sign = before.united(after).adjusted(-4, -4, 4, 4);
        if (sign.contains(help->pos())) {
            // Giving the box to showText makes Qt take the hint away as soon as the mouse leaves
            // the sign.
            QToolTip::showText(help->globalPos(), BrowserMushaf::sajdaHint(), m_view->viewport(), sign);
            return true;
        }
        return false;
    }

private:
    RichView* m_view;
};

} // namespace

BrowserMushaf::BrowserMushaf(TFrmBrowser* browser, Table* ayaCursor)
    : QObject(browser)
    , m_browser(browser)
    , m_ayas(ayaCursor)
{
    setObjectName(QStringLiteral("Mushaf"));
    // Unreadable page data must not keep the browser from opening: an empty MushafPages takes its
    // place, and hasPages then hides the page controls.
    try {
        m_pages = MushafPages::load(startDirectory() + QStringLiteral("/data"));
    } catch (const StoreError&) {
        m_pages = MushafPages();
    }
    const bool hasPages = !m_pages.isEmpty();

    // The page in the heading, beside the quarter, as a small badge over the left ornament.
    pageLabel = new QLabel(browser);
    pageLabel->setObjectName(QStringLiteral("pageLabel"));
    pageLabel->setGeometry(16, 37, 50, 26);
    pageLabel->setAlignment(Qt::AlignCenter);
    pageLabel->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 14, true));
    pageLabel->setStyleSheet(
        QStringLiteral("color: rgb(128,0,0); background: rgb(255,251,238); border: 1px solid "
                       "rgb(190,160,110); border-radius: 12px;"));
    pageLabel->setToolTip(QStringLiteral("الصفحة في المصحف"));
    pageLabel->setVisible(hasPages);

    // A page number in the go-to panel, on a row of its own under the parts.
    DraggablePanel* panel = browser->Panel3;
    // The new row stands at y 168, under what the panel already holds, so the panel grows by 40
    // pixels to make room. Without pages it keeps its size.
    if (hasPages)
        panel->resize(panel->width(), panel->height() + 40);
    auto* caption = new QLabel(QStringLiteral("الصفحة"), panel);
    caption->setObjectName(QStringLiteral("gotoPageCaption"));
    caption->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 16, true));
    setTextColour(caption, ink());
    caption->setGeometry(300, 168, 60, 28);
    gotoPage = new QLineEdit(panel);
    gotoPage->setObjectName(QStringLiteral("gotoPage"));
    gotoPage->setAlignment(Qt::AlignCenter);
    gotoPage->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 15, true));
    gotoPage->setGeometry(220, 168, 70, 28);
    gotoPage->setToolTip(QStringLiteral("من ١ إلى ٦٠٤"));
    NightLook::setColour(gotoPage, QPalette::Base, TFrmBrowser::fieldColour(false));
    gotoPageButton = makeButton<GlassButton>(panel, "gotoPageButton", QStringLiteral("بحث صفحة"),
        QRect(12, 168, 136, 28));
    // The controls are made even without pages and just hidden, so the public pointers are valid
    // in both cases.
    for (QWidget* w : { static_cast<QWidget*>(caption), static_cast<QWidget*>(gotoPage),
             static_cast<QWidget*>(gotoPageButton) })
        w->setVisible(hasPages);
    // The panel opens on the current aya, and the page field on its page.
    connect(browser->MenuItem4, &QAction::triggered, this, [this] {
        const int page = currentPage();
        // With no current aya, or one on no known page, the field opens empty instead of showing a
        // zero.
        gotoPage->setText(page > 0 ? arabicDigits(page) : QString());
        NightLook::setColour(gotoPage, QPalette::Base, TFrmBrowser::fieldColour(false));
    });
    connect(gotoPage, &QLineEdit::returnPressed, this, &BrowserMushaf::gotoPageEntered);
    connect(gotoPageButton, &QAbstractButton::clicked, this, &BrowserMushaf::gotoPageEntered);
    // textEdited fires for the reader's typing but not for setText, and it clears the refusal
    // colour that gotoPageEntered may have left in the field.
    connect(gotoPage, &QLineEdit::textEdited, this,
        [this] { NightLook::setColour(gotoPage, QPalette::Base, TFrmBrowser::fieldColour(false)); });

    // The page view's button and the translation choice in the title strip, right of centre.
    pageViewButton = makeButton<GlassButton>(browser, "pageViewButton", QStringLiteral("صفحة المصحف"),
        QRect(368, 4, 94, 22));
    pageViewButton->setToolTip(QStringLiteral("عرض صفحة المصحف"));
    pageViewButton->setVisible(hasPages);
    connect(pageViewButton, &QAbstractButton::clicked, this, [this] { openPageView(); });

    translationPane = new TranslationPane(startDirectory(), browser, browser);
    translationPane->language()->setGeometry(466, 4, 100, 22);
    translationPane->language()->view()->setMinimumWidth(160);
    // The tab control's place before the pane takes any of it. It must be read ahead of the first
    // placePane, which computes from these two values each time, so that repeated calls do not
    // shrink the tabs further.
    m_pageControlTop = browser->AdvPageControl1->y();
    m_pageControlHeight = browser->AdvPageControl1->height();
    connect(translationPane, &TranslationPane::shownChanged, this, &BrowserMushaf::placePane);
    // Another language shown may ask for another height.
    connect(translationPane, &TranslationPane::textsChanged, this,
        [this] { placePane(!translationPane->isHidden()); });
    // isHidden is asked, not isVisible, because isVisible is also false for a pane that is merely
    // waiting for its window to be shown.
    placePane(!translationPane->isHidden());

    // The keys come from the program's one table of keys; without pages they do nothing.
    BrowserKeys::addCommand(browser, u"nextMushafPage", [this] { pageKey(Qt::Key_PageDown); });
    BrowserKeys::addCommand(browser, u"previousMushafPage", [this] { pageKey(Qt::Key_PageUp); });
    BrowserKeys::addCommand(browser, u"pageView", [this] { openPageView(); });
    Shortcuts::showInHint(pageViewButton, u"pageView");

    m_sajdaHint = new SajdaHint(browser->rtfAyatBrowser);
    if (m_ayas)
        connect(m_ayas, &Dataset::afterScroll, this, &BrowserMushaf::ayaMoved);
    // Fills the controls for the aya the cursor already stands on, since no move has been
    // signalled yet. It comes last because it uses the label, the pane and the sajda hint made
    // above.
    ayaMoved();
}

// The page view is deleted here because it was created by this object. m_pageView is a QPointer,
// so it is null, and the delete harmless, when the view was not opened or is already gone.
BrowserMushaf::~BrowserMushaf() { delete m_pageView; }

BrowserMushaf* BrowserMushaf::of(const QObject* browser)
{
    return browser ? browser->findChild<BrowserMushaf*>(QStringLiteral("Mushaf"), Qt::FindDirectChildrenOnly)
                   : nullptr;
}

// Shifts each digit into the block that starts at U+0660, so 42 becomes U+0664 U+0662. A minus
// sign would pass through unchanged.
QString BrowserMushaf::arabicDigits(int number)
{
    QString s = QString::number(number);
    for (QChar& c : s)
        if (c.isDigit())
            c = QChar(0x0660 + (c.unicode() - '0'));
    return s;
}

int BrowserMushaf::parsePage(const QString& text)
{
    const QString t = text.trimmed();
    // At most six characters are taken, so the number cannot pass 999999 and the sum below cannot
    // overflow an int.
    if (t.isEmpty() || t.size() > 6)
        return 0;
    int n = 0;
    for (QChar c : t) {
        // Three sets of digits are accepted, the third being the extended Arabic-Indic one used
        // for Persian and Urdu, and they may be mixed. "٤٢" gives 4, then 4 * 10 + 2 = 42. A
        // single other character makes the whole text 0.
        int d = -1;
        if (c >= u'0' && c <= u'9')
            d = c.unicode() - '0';
        else if (c.unicode() >= 0x0660 && c.unicode() <= 0x0669)
            d = c.unicode() - 0x0660;
        else if (c.unicode() >= 0x06F0 && c.unicode() <= 0x06F9)
            d = c.unicode() - 0x06F0;
        if (d < 0)
            return 0;
        n = n * 10 + d;
    }
    return n;
}

int BrowserMushaf::currentAyaId() const
{
    if (!m_ayas || !m_ayas->isOpen() || m_ayas->isEmpty())
        return 0;
    return m_ayas->fieldByName(u"id").asInteger();
}

bool BrowserMushaf::goToAya(int id)
{
    if (!m_ayas || !m_ayas->isOpen() || id < 1)
        return false;
    return m_ayas->locate(QStringLiteral("id"), { id });
}

bool BrowserMushaf::goToPage(int page)
{
    // An id below 1 means there is no such page, and the cursor is then left where it is.
    const int id = m_pages.firstAyaOf(page);
    return id > 0 && goToAya(id);
}

void BrowserMushaf::pageKey(int key)
{
    // The sura list pages through its names as before.
    QWidget* list = m_browser->JvgListBox1;
    if (QApplication::focusWidget() == list && list->isVisible()) {
        // The page keys belong to actions of the window, so the list does not get them by itself.
        // A key press of its own is sent to it; sendEvent returns after the list has handled it,
        // so the event can live on the stack.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(list, &press);
        return;
    }
    if (key == Qt::Key_PageDown)
        nextPage();
    else
        priorPage();
}

void BrowserMushaf::nextPage()
{
    const int page = currentPage();
    // Page 0, when there is no current aya, and the last page both leave the cursor alone.
    if (page > 0 && page < m_pages.pageCount())
        goToPage(page + 1);
}

void BrowserMushaf::priorPage()
{
    // From inside a page, back to its own first aya first; from its first aya, to the page
    // before, the way a reader turns back.
    const int page = currentPage();
    if (page < 1)
        return;
    // From the middle of page 50 the first press goes to the first aya of page 50 and the second
    // to the first aya of page 49. On the first aya of page 1 nothing moves.
    if (currentAyaId() != m_pages.firstAyaOf(page))
        goToPage(page);
    else if (page > 1)
        goToPage(page - 1);
}

void BrowserMushaf::gotoPageEntered()
{
    const int page = parsePage(gotoPage->text());
    // The range is tested first, so goToPage is not tried for a text that parsePage turned into 0.
    // A refused page leaves the cursor in place and colours the field until the next typing.
    const bool ok = page >= 1 && page <= m_pages.pageCount() && goToPage(page);
    NightLook::setColour(gotoPage, QPalette::Base, TFrmBrowser::fieldColour(!ok));
}

void BrowserMushaf::placePane(bool shown)
{
    PageControl* pages = m_browser->AdvPageControl1;
    if (shown) {
        // The pane takes its height and a gap of 2 pixels from the top of the tabs, whose bottom
        // edge stays put. With a top of 100, a height of 300 and a pane of 92, the tabs start at
        // 194 and are 206 high, still ending at 400.
        const int height = translationPane->heightFor(kPaneHeight);
        translationPane->setGeometry(13, m_pageControlTop, pages->width(), height);
        pages->setGeometry(pages->x(), m_pageControlTop + height + 2, pages->width(),
            m_pageControlHeight - height - 2);
        translationPane->raise();
    } else {
        pages->setGeometry(pages->x(), m_pageControlTop, pages->width(), m_pageControlHeight);
    }
}

void BrowserMushaf::markSajda(int id)
{
    RichView* view = m_browser->rtfAyatBrowser;
    auto* hint = static_cast<SajdaHint*>(m_sajdaHint.data());
    // Cleared before anything else, so that an aya without a sign does not keep the hint position
    // of the aya before it.
    if (hint)
        hint->signAt = -1;
    if (!m_pages.isSajda(id))
        return;
    // The sign after the aya's text, in the view's own face; the view was filled for this
    // aya just before, so its end is the end of the aya.
    const int linesBefore = view->lineCount();
    QTextCursor c(view->document());
    c.movePosition(QTextCursor::End);
    c.insertText(QStringLiteral(" "));
    // Taken after the blank, so it is the position of the sign itself. The sign is one UTF-16
    // unit, which is why the hint can look for its end at signAt + 1.
    const int at = c.position();
    c.insertText(sajdaSign());
    if (hint)
        hint->signAt = at;
    // A one-line aya's view was made just as wide as its text: widen it for the sign, so the
    // sign does not wrap onto a line the view has no room for.
    if (view->lineCount() > linesBefore && view->width() < 771) {
        const int sign = QFontMetrics(view->font()).horizontalAdvance(QStringLiteral(" ") + sajdaSign());
        view->resize(qMin(771, view->width() + sign + 4), view->height());
    }
}

// Must run after the aya's text is in the view, because markSajda appends to what stands there. A
// hidden page view is not updated here; openPageView brings it up to date when it is shown again.
void BrowserMushaf::ayaMoved()
{
    const int id = currentAyaId();
    const int page = m_pages.pageOf(id);
    pageLabel->setText(page > 0 ? QStringLiteral("ص ") + arabicDigits(page) : QString());
    markSajda(id);
    translationPane->showAya(id);
    if (m_pageView && m_pageView->isVisible())
        m_pageView->followAya(id);
}

TFrmPage* BrowserMushaf::openPageView()
{
    if (m_pages.isEmpty() || !m_ayas || !m_ayas->isOpen())
        return nullptr;
    if (!m_pageView)
        m_pageView = new TFrmPage(this);
    // The aya is set before the window is shown, so it does not first appear on the page where it
    // was left. This is also done for a view that already exists.
    m_pageView->followAya(currentAyaId());
    m_pageView->show();
    m_pageView->raise();
    m_pageView->activateWindow();
    return m_pageView;
}

QAction* BrowserMushaf::addPrintItem(QMenu* menu, QAction* before,
    std::function<void(const TranslationTexts&)> apply)
{
    // A root without translations keeps the print menu as it always was.
    if (!translationPane->hasTranslations())
        return nullptr;
    auto* item = new QAction(QStringLiteral("مع ترجمة المعاني"), menu);
    item->setObjectName(QStringLiteral("printWithTranslation"));
    item->setCheckable(true);
    menu->insertAction(before, item);
    // The tick survives while no translation is chosen: the item is disabled and apply gets empty
    // texts, and choosing a language again brings the translation back into print without another
    // click.
    auto update = [this, item, apply = std::move(apply)] {
        const bool chosen = !translationPane->texts().isEmpty();
        item->setEnabled(chosen);
        apply(item->isChecked() && chosen ? translationPane->texts() : TranslationTexts());
    };
    connect(item, &QAction::toggled, this, update);
    connect(translationPane, &TranslationPane::textsChanged, this, update);
    // Called once now, so that the item's enabled state and the caller's texts are right before
    // the first signal. The item starts unticked, so this first call hands over empty texts.
    update();
    return item;
}

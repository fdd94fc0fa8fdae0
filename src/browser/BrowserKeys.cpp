/*
 * Gives the browser window its keyboard commands, each tied to an id that Shortcuts turns into
 * keys. install runs over a window whose controls already exist: it adds new actions through
 * addCommand, binds two existing menu items, and puts key hints on buttons. Sura commands read the
 * current record of AllData's QrTable and move that table, while others call the window's own
 * handlers or click its buttons. An event filter lets lists, combo boxes and the page tabs keep
 * the plain navigation keys that would otherwise fire commands.
 */
#include "browser/BrowserKeys.h"

#include "books/TBooksForm.h"
#include "browser/TFrmBrowser.h"
#include "intro/TFormMoqdemat.h"
#include "platform/table/Table.h"
#include "platform/widgets/PageControl.h"
#include "reader/Shortcuts.h"
#include "search/TFormSearch.h"
#include "store/TAllData.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabBar>

namespace BrowserKeys {

// The window owns the action, and the object name, id plus "Action", is what command() later
// searches for. An id that Shortcuts::find does not know leaves the text empty.
QAction* addCommand(QWidget* window, QStringView id, std::function<void()> run)
{
    auto* action = new QAction(window);
    action->setObjectName(id.toString() + QStringLiteral("Action"));
    if (const Shortcuts::Key* row = Shortcuts::find(id))
        action->setText(row->title);
    Shortcuts::bind(action, id);
    // With the window as context object, the connection ends when the window is destroyed, so a
    // captured window pointer is not used after that.
    QObject::connect(action, &QAction::triggered, window, [run = std::move(run)] { run(); });
    // A QAction's shortcut works only once the action belongs to a widget; being a child object is
    // not enough.
    window->addAction(action);
    return action;
}

// Looks at direct children only, so a same-named action inside a nested widget is not returned.
// Gives null when there is none.
QAction* command(const QWidget* window, QStringView id)
{
    return window->findChild<QAction*>(id.toString() + QStringLiteral("Action"), Qt::FindDirectChildrenOnly);
}

namespace {

Table* ayas() { return AllData && AllData->QrTable->isOpen() ? AllData->QrTable : nullptr; }

// Call only after ayas() has returned a table, since AllData is dereferenced unchecked. Empty or
// non-numeric text gives 0.
int currentField(const char* field)
{
    return TAllData::fieldText(AllData->QrTable, QString::fromLatin1(field)).toInt();
}

void goToAya(int sura, int aya)
{
    if (Table* t = ayas())
        t->locate(QStringLiteral("SouraNum;AyaNum"), { sura, aya });
}

// The next enabled page of the page control in the given direction, as if the reader chose it.
void stepPage(TFrmBrowser* b, int direction)
{
    PageControl* pages = b->AdvPageControl1;
    const int count = pages->count();
    int index = b->activePageIndex();
    // With no page open, the next is the first that has content and the previous the last.
    if (index < 0)
        index = direction > 0 ? -1 : count;
    // Adding count keeps the remainder from going negative: with 5 pages, going back from 0 gives
    // (0 - 1 + 5) % 5 = 4. At most count steps are tried, so the search ends even if no page is
    // enabled.
    for (int step = 0; step < count; ++step) {
        index = (index + direction + count) % count;
        if (pages->isTabEnabled(index)) {
            b->AdvPageControl1->setActivePageIndex(index);
            b->LastChosenPage = index;
            return;
        }
    }
}

// QAbstractButton::click ignores a disabled button but still works on a hidden one, hence the
// visibility test.
void clickIfShown(QAbstractButton* button)
{
    if (button->isVisible() && button->isEnabled())
        button->click();
}

// Lists and combo boxes keep their own arrows, Home and End: the browser's keys for those
// move through the Quran everywhere else.
class KeepNavigationKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt sends ShortcutOverride before it tries shortcuts; accepting it delivers the key to
        // the widget as an ordinary press.
        if (event->type() == QEvent::ShortcutOverride) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Keypad arrows carry KeypadModifier, so it is masked out. Ctrl+Home is not plain and
            // can still reach a shortcut.
            const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
            if (plain
                && (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right || key->key() == Qt::Key_Home
                    || key->key() == Qt::Key_End))
                event->accept();
        }
        return QObject::eventFilter(watched, event);
    }
};

void bindItem(QWidget* window, QAction* item, QStringView id)
{
    Shortcuts::bind(item, id);
    window->addAction(item);
}

} // namespace

// Call once per window: a second call would add duplicate actions, and Qt treats a key shared by
// two active actions as ambiguous.
void install(TFrmBrowser* b)
{
    addCommand(b, u"nextAya", [b] { b->NxtBtnClick(); });
    addCommand(b, u"previousAya", [b] { b->PriorBtnClick(); });
    addCommand(b, u"nextSura", [] {
        if (ayas() && currentField("SouraNum") < 114)
            goToAya(currentField("SouraNum") + 1, 1);
    });
    // Goes to the start of the sura before, not of the current one: from 3:40 to 2:1. At sura 1 it
    // does nothing.
    addCommand(b, u"previousSura", [] {
        if (ayas() && currentField("SouraNum") > 1)
            goToAya(currentField("SouraNum") - 1, 1);
    });
    addCommand(b, u"firstAyaOfSura", [] {
        if (ayas())
            goToAya(currentField("SouraNum"), 1);
    });
    addCommand(b, u"lastAyaOfSura", [] {
        // The count comes from the current record; a blank one reads as 0 and stops the jump.
        if (ayas() && currentField("AyatCount") > 0)
            goToAya(currentField("SouraNum"), currentField("AyatCount"));
    });
    Shortcuts::showInHint(b->NxtBtn, u"nextAya");
    Shortcuts::showInHint(b->PriorBtn, u"previousAya");

    bindItem(b, b->MenuItem4, u"goTo");
    bindItem(b, b->MenuItem5, u"quranSearch");
    addCommand(b, u"suraList", [b] { b->AdvGlassButton7Click(); });
    Shortcuts::showInHint(b->AdvGlassButton7, u"suraList");
    addCommand(b, u"typedSearch", [b] {
        // The menu item runs first, and FormSearch is tested only afterwards, so the click reaches
        // whichever form exists by then.
        b->MenuItem5->trigger();
        if (FormSearch)
            FormSearch->AdvGlassButton1->click();
    });
    addCommand(b, u"findInWindow", [b] {
        b->Edit2->setFocus();
        b->Edit2->selectAll();
    });
    Shortcuts::showInHint(b->Edit2, u"findInWindow");
    addCommand(b, u"findNext", [b] { b->AdvGlowButton4Click(); });
    Shortcuts::showInHint(b->AdvGlowButton4, u"findNext");

    const std::pair<QAbstractButton*, const char16_t*> buttons[] = {
        { b->AdvGlassButton2, u"tafseer" },
        { b->AdvGlassButton1, u"stories" },
        { b->AdvGlassButton4, u"suraInformation" },
        { b->AdvGlassButton3, u"irregularReadings" },
        { b->AdvGlassButton8, u"poemTexts" },
    };
    for (const auto& [button, id] : buttons) {
        addCommand(b, id, [button] { clickIfShown(button); });
        Shortcuts::showInHint(button, id);
    }
    addCommand(b, u"introductions", [] {
        if (FormMoqdemat) {
            FormMoqdemat->show();
            FormMoqdemat->raise();
            FormMoqdemat->activateWindow();
        }
    });
    addCommand(b, u"books", [] {
        if (BooksForm) {
            BooksForm->show();
            BooksForm->raise();
            BooksForm->activateWindow();
        }
    });
    // The first page is the one at the right: the next is the one after it in reading order.
    addCommand(b, u"nextPage", [b] { stepPage(b, 1); });
    addCommand(b, u"previousPage", [b] { stepPage(b, -1); });

    addCommand(b, u"playStop", [b] {
        // One key serves both buttons: btn4 is clicked only while btn3 is disabled.
        if (b->btn3->isEnabled())
            b->btn3->click();
        else
            b->btn4->click();
    });
    Shortcuts::showInHint(b->btn4, u"playStop");
    Shortcuts::showInHint(b->btn3, u"playStop");
    addCommand(b, u"recitationMenu", [b] { b->AdvGlowButton2Click(); });
    Shortcuts::showInHint(b->AdvGlowButton2, u"recitationMenu");
    addCommand(b, u"print", [b] { b->AdvGlowButton3Click(); });
    Shortcuts::showInHint(b->AdvGlowButton3, u"print");
    addCommand(b, u"closeWindow", [b] { b->CloseButtonClick(); });
    Shortcuts::showInHint(b->CloseButton, u"closeWindow");

    // One filter, owned by the window, serves all these widgets. Views and combo boxes created
    // after this point do not get it.
    auto* keep = new KeepNavigationKeys(b);
    for (QWidget* w : b->findChildren<QAbstractItemView*>())
        w->installEventFilter(keep);
    for (QWidget* w : b->findChildren<QComboBox*>())
        w->installEventFilter(keep);
    b->AdvPageControl1->tabBar()->installEventFilter(keep);
}

} // namespace BrowserKeys

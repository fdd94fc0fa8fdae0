/*
 * Drives the printing of the aya report from a menu in two steps: ticking a kind of material, then
 * picking a scope, which starts the layout. The constructor opens the report's cursors and builds
 * a first menu, which attachPrintMenu later replaces with the browser's; the item members follow
 * and point into the menu in use. The ticks themselves hold the choice, and chosenContent reads
 * them back when a scope is picked. printScope then sets up the report, waits for its first page
 * and hands the running layout to a preview window that is created once and reused.
 */
#include "print/TForm1.h"

#include "platform/report/ReportLayoutJob.h"
#include "platform/report/ReportPreview.h"
#include "platform/richtext/RichView.h"
#include "platform/table/Table.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/GlassButton.h"
#include "platform/widgets/HintStyle.h"
#include "store/ContentRoot.h"
#include "store/TAllData.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <memory>

TForm1* Form1 = nullptr;

namespace { }

TForm1::TForm1(QWidget* parent)
    : FramelessWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("توفانيل علوم القرآن"));

    QuickRep1 = new AyaReport(ContentRoot::dataFolder(), this);
    // The same pointers the report holds, so a change of scope or content made through QuickRep1
    // shows in these members too.
    DBISAMTable1 = QuickRep1->DBISAMTable1;
    DBISAMTable2 = QuickRep1->DBISAMTable2;
    DataSource1 = QuickRep1->DataSource1;
    DataSource2 = QuickRep1->DataSource2;
    // The cursors open with the window; a table that cannot be opened is tried again, and
    // reported, when the reader prints.
    try {
        QuickRep1->open();
    } catch (const std::exception&) { }

    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("PopupMenu1"));
    menu->setLayoutDirection(Qt::RightToLeft);
    fillMenu(menu);

    connect(closeButton(), &QAbstractButton::clicked, this, &TForm1::CloseButtonClick);
    connect(minimizeButton(), &QAbstractButton::clicked, this, &TForm1::MinimizeButtonClick);
}

TForm1::~TForm1()
{
    // The preview is created without a parent, so Qt's parent-child cleanup does not reach it.
    delete m_preview;
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::fillMenu(QMenu* menu)
{
    PopupMenu1 = menu;
    auto* kinds = new QActionGroup(menu);
    kinds->setExclusive(true);
    // Both arrays run parallel to AyaReport::contents(): its entry i is stored in targets[i] and
    // calls handlers[i]. A kind added or moved there needs the same change here, or an item runs
    // another kind's handler and a tenth reads past the ends.
    QAction** targets[] = { &N37, &N10, &N38, &N25, &N39, &N40, &N41, &N42, &N43 };
    void (TForm1::*handlers[])() = { &TForm1::N37Click, &TForm1::N10Click, &TForm1::N38Click,
        &TForm1::N25Click, &TForm1::N39Click, &TForm1::N40Click, &TForm1::N41Click, &TForm1::N42Click,
        &TForm1::N43Click };
    const QList<ReportContent>& kindsList = AyaReport::contents();
    for (int i = 0; i < kindsList.size(); ++i) {
        QAction* action = new QAction(kindsList[i].caption, menu);
        action->setObjectName(kindsList[i].item);
        action->setCheckable(true);
        action->setActionGroup(kinds);
        menu->addAction(action);
        connect(action, &QAction::triggered, this, handlers[i]);
        *targets[i] = action;
    }
    // setChecked does not emit triggered, so this first tick does not drop the menu.
    N37->setChecked(true);
    N36 = menu->addSeparator();
    N36->setObjectName(QStringLiteral("N36"));
    auto scope = [this, menu](const char* name, const QString& caption, void (TForm1::*handler)()) {
        QAction* action = new QAction(caption, menu);
        action->setObjectName(QString::fromLatin1(name));
        menu->addAction(action);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    N1 = scope("N1", QStringLiteral("الآية الحالية"), &TForm1::N1Click);
    N2 = scope("N2", QStringLiteral("السورة الحالية"), &TForm1::N2Click);
    N3 = scope("N3", QStringLiteral("جميع السور"), &TForm1::N3Click);
}

void TForm1::attachPrintMenu(QMenu* menu, QAbstractButton* button)
{
    // Filling the menu already in use would double its items.
    if (!menu || menu == PopupMenu1)
        return;
    // Read before fillMenu, which points the members at fresh items and ticks N37; read later, the
    // answer would be N37 whatever the reader had chosen.
    const QString chosen = chosenContent();
    QMenu* own = PopupMenu1;
    fillMenu(menu);
    // Only the menu made by the constructor has this window as its parent; one that came from
    // outside stays with its owner. Deleting the menu deletes its actions, its children, so the
    // members must already point at the new ones.
    if (own && own->parent() == this)
        delete own;
    for (QAction* item : contentItems())
        item->setChecked(item->objectName() == chosen);
    m_printButton = button;
}

QList<QAction*> TForm1::contentItems() const { return { N37, N10, N38, N25, N39, N40, N41, N42, N43 }; }

QString TForm1::chosenContent() const
{
    const QList<QAction*> items = contentItems();
    for (const QString& name : AyaReport::choiceOrder()) {
        for (QAction* item : items) {
            if (item->objectName() == name && item->isChecked())
                return name;
        }
    }
    return QStringLiteral("N37");
}

// The menu opens at the button's top left corner, or at the mouse when no button was attached or
// it has been destroyed, since the QPointer is then null.
void TForm1::chooseContent(QAction* item)
{
    for (QAction* other : contentItems())
        other->setChecked(other == item);
    // The menu comes back at once, so the reader goes on to a scope or changes the choice.
    const QPoint at = m_printButton ? m_printButton->mapToGlobal(QPoint(0, 0)) : QCursor::pos();
    PopupMenu1->popup(at);
}

void TForm1::N37Click() { chooseContent(N37); }
void TForm1::N10Click() { chooseContent(N10); }
void TForm1::N38Click() { chooseContent(N38); }
void TForm1::N25Click() { chooseContent(N25); }
void TForm1::N39Click() { chooseContent(N39); }
void TForm1::N40Click() { chooseContent(N40); }
void TForm1::N41Click() { chooseContent(N41); }
void TForm1::N42Click() { chooseContent(N42); }
void TForm1::N43Click() { chooseContent(N43); }

void TForm1::N1Click() { printScope(AyaReport::Scope::Aya); }
void TForm1::N2Click() { printScope(AyaReport::Scope::Sura); }
void TForm1::N3Click() { printScope(AyaReport::Scope::All); }

void TForm1::printScope(AyaReport::Scope scope)
{
    const Table* aya = AllData ? AllData->QrTable : nullptr;
    try {
        // content() gives nullptr for an unknown name, so whatever chosenContent returns must be
        // in contents().
        QuickRep1->setContent(*AyaReport::content(chosenContent()));
        // Tries again any cursor that is still closed, such as one that failed to open with the
        // window.
        QuickRep1->open();
        QuickRep1->setScope(scope, TAllData::fieldText(aya, QStringLiteral("id")),
            TAllData::fieldText(aya, QStringLiteral("SouraNum")));
        withdrawAyaHint();
        // The preview opens on the first page; the rest is laid out while the reader looks.
        ReportLayoutJob* job = QuickRep1->startLayout(this);
        job->waitForPages(1);
        // A failure during layout is held by the job, so it has to be asked for and rethrown to
        // reach the catch below. The job has not gone to the preview yet; the unique_ptr deletes
        // it as the exception leaves.
        if (job->hasFailed()) {
            std::unique_ptr<ReportLayoutJob> failed(job);
            failed->rethrowError();
        }
        if (!m_preview) {
            m_preview = new ReportPreview;
            m_preview->setObjectName(QStringLiteral("QRPreview"));
            m_preview->resize(800, 600);
            m_preview->setRecordsName(QStringLiteral("الآيات"));
            // It opens over the window it was asked from, not wherever the desktop puts a
            // new window.
            if (m_printButton)
                m_preview->move(m_printButton->window()->pos());
        }
        m_preview->setLayout(job);
        m_preview->show();
        m_preview->raise();
        m_preview->activateWindow();
    } catch (const std::exception& error) {
        Dialogs::reportError(error, this);
    }
}

// The explanation of a marked word stays up for minutes; it would cover the preview. It comes
// back with the next move of the mouse over the aya.
void TForm1::withdrawAyaHint()
{
    if (m_printButton) {
        if (auto* view = m_printButton->window()->findChild<RichView*>(QStringLiteral("rtfAyatBrowser")))
            view->cancelHint();
    }
    HintStyle::hideHint();
}

void TForm1::CloseButtonClick() { hide(); }

// The whole application goes to the task bar at once, through the main window.
void TForm1::MinimizeButtonClick() { minimizeThroughMainWindow(); }

/*
 * Ties a find box, a copy menu and the frame buttons to one rich text view, m_text. The
 * constructor makes only the frame buttons; makeCopyMenu and setReader supply the rest, and both
 * must have run before a right press reaches textPressed. The find needs only setReader.
 */
#include "titlereader/TitlesAndTextWindow.h"

#include "browser/BrowserLook.h"
#include "platform/richtext/CopyMenu.h"
#include "platform/richtext/DBRichView.h"
#include "platform/widgets/GlassButton.h"
#include "search/FindInRichText.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLineEdit>

using namespace BrowserLook;

TitlesAndTextWindow::TitlesAndTextWindow(QWidget* parent)
    : FramelessWindow(parent)
{
    CloseButton = closeButton();
    MinimizeButton = minimizeButton();
    connect(CloseButton, &QAbstractButton::clicked, this, &TitlesAndTextWindow::CloseButtonClick);
    connect(MinimizeButton, &QAbstractButton::clicked, this, &TitlesAndTextWindow::MinimizeButtonClick);
}

void TitlesAndTextWindow::makeCopyMenu()
{
    PopupMenu1 = new CopyMenu(QStringLiteral("N1"), QStringLiteral("N2"), this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 15, true));
    calmMenu(PopupMenu1);
    N1 = PopupMenu1->copyAllAction();
    N2 = PopupMenu1->copySelectionAction();
}

// Call this once per window: the connections are not unique, so a second call with the same
// controls would run the find twice for one click.
void TitlesAndTextWindow::setReader(DBRichView* text, QLineEdit* find, QAbstractButton* findButton)
{
    m_text = text;
    Edit12 = find;
    AdvGlowButton4 = findButton;
    connect(Edit12, &QLineEdit::textChanged, this, &TitlesAndTextWindow::Edit12Change);
    connect(Edit12, &QLineEdit::returnPressed, this, &TitlesAndTextWindow::AdvGlowButton4Click);
    connect(AdvGlowButton4, &QAbstractButton::clicked, this, &TitlesAndTextWindow::AdvGlowButton4Click);
}

void TitlesAndTextWindow::FormActivate() { levelWithMainWindow(); }

bool TitlesAndTextWindow::event(QEvent* event)
{
    // FormActivate is virtual, so a derived window's override runs here; the event still goes on
    // to the base class.
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return FramelessWindow::event(event);
}

void TitlesAndTextWindow::AdvGlowButton4Click()
{
    Edit12->setFocus();
    // Trimming serves the blank test only: "  " finds nothing, while " ab" is searched with its
    // leading space.
    if (!Edit12->text().trimmed().isEmpty())
        FindInRichText(m_text, Edit12->text());
}

// Typing starts no search; that waits for Return or the button.
void TitlesAndTextWindow::Edit12Change() { resetFindPosition(); }

void TitlesAndTextWindow::textPressed(Qt::MouseButton button, const QPoint& pressInView)
{
    if (button != Qt::RightButton)
        return;
    PopupMenu1->prepare(m_text);
    PopupMenu1->popup(copyMenuPosition(pressInView));
}

void TitlesAndTextWindow::N1Click() { CopyMenu::copyAll(m_text); }

void TitlesAndTextWindow::N2Click() { CopyMenu::copySelection(m_text); }

// Hiding keeps the window and its controls, so the find text is still there when it is shown
// again.
void TitlesAndTextWindow::CloseButtonClick() { hide(); }

// The whole application goes to the task bar at once, through the main window.
void TitlesAndTextWindow::MinimizeButtonClick() { minimizeThroughMainWindow(); }

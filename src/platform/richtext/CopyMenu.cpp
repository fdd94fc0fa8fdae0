/*
 * Runs two copy commands on the view last given to prepare. The view is held by a guarded pointer,
 * so the items do nothing once it is deleted. The copying itself is in static methods that need no
 * menu.
 */
#include "platform/richtext/CopyMenu.h"

#include "platform/richtext/RichView.h"

#include <QAction>

CopyMenu::CopyMenu(const QString& copyAllName, const QString& copySelectionName, QWidget* parent)
    : QMenu(parent)
{
    setLayoutDirection(Qt::RightToLeft);
    m_copyAll = addAction(QStringLiteral("نسخ الكــــل"));
    m_copyAll->setObjectName(copyAllName);
    m_copySelection = addAction(QStringLiteral("نسخ المظلل"));
    m_copySelection->setObjectName(copySelectionName);
    connect(m_copyAll, &QAction::triggered, this, [this] {
        if (m_view)
            copyAll(m_view);
    });
    connect(m_copySelection, &QAction::triggered, this, [this] {
        if (m_view)
            copySelection(m_view);
    });
    // The selection may have changed since prepare, so the item is checked again just before the
    // menu opens.
    connect(this, &QMenu::aboutToShow, this, &CopyMenu::updateActions);
    updateActions();
}

void CopyMenu::prepare(RichView* view)
{
    m_view = view;
    updateActions();
}

RichView* CopyMenu::view() const { return m_view; }

void CopyMenu::updateActions()
{
    m_copyAll->setEnabled(true);
    m_copySelection->setEnabled(m_view && hasCopyableSelection(m_view));
}

bool CopyMenu::hasCopyableSelection(const RichView* view)
{
    return view && !view->selectedText().trimmed().isEmpty();
}

void CopyMenu::copyAll(RichView* view)
{
    if (!view)
        return;
    // Noted before selectAll replaces the selection: with characters 5 to 9 selected, the caret
    // ends at 5.
    const int caret = view->selStart();
    view->selectAll();
    view->copy();
    view->setSelStart(caret);
}

void CopyMenu::copySelection(RichView* view)
{
    // Blanks are not trimmed here, so selected spaces are copied although hasCopyableSelection
    // refuses them.
    if (view && !view->selectedText().isEmpty())
        view->copy();
}

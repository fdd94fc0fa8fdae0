#pragma once

#include <QMenu>
#include <QPointer>

class QAction;
class RichView;

// The copy menu that every text window offers on its views: "copy all" and "copy the
// selection", the latter enabled only when something other than blanks is selected. The
// window names the two items (each window has its own names for them), tells the menu which
// view it serves before opening it, and decides where it opens.
class CopyMenu : public QMenu {
    Q_OBJECT

public:
    CopyMenu(const QString& copyAllName, const QString& copySelectionName, QWidget* parent = nullptr);

    // Makes the view the one the items act on and brings the selection item up to date.
    void prepare(RichView* view);
    RichView* view() const;

    QAction* copyAllAction() const { return m_copyAll; }
    QAction* copySelectionAction() const { return m_copySelection; }

    // Selects everything, copies it, and puts the caret back where it was with nothing
    // selected.
    static void copyAll(RichView* view);
    // Copies the selection when it is not empty.
    static void copySelection(RichView* view);
    // Whether the selection item is offered for the view.
    static bool hasCopyableSelection(const RichView* view);

private:
    void updateActions();

    QAction* m_copyAll;
    QAction* m_copySelection;
    QPointer<RichView> m_view;
};

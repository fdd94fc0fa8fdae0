#pragma once

#include "platform/widgets/FramelessWindow.h"

#include <QPoint>

class CopyMenu;
class DBRichView;
class QAbstractButton;
class QAction;
class QLineEdit;

// What the introductions and the stories windows share: titles (a tree or a list) beside a
// rich text reader, with a find in the text, the copy menu on the text's right button, and
// the frame's two buttons. Each window builds and places its own controls; setReader ties the
// shared commands to them.
class TitlesAndTextWindow : public FramelessWindow {
    Q_OBJECT
public:
    QLineEdit* Edit12 = nullptr; // find in the text
    QAbstractButton* AdvGlowButton4 = nullptr; // the find's button
    QAbstractButton* CloseButton = nullptr;
    QAbstractButton* MinimizeButton = nullptr;
    CopyMenu* PopupMenu1 = nullptr;
    QAction* N1 = nullptr; // copy all
    QAction* N2 = nullptr; // copy the selection

    // Where the copy menu opens for a right press at a point of the text view.
    virtual QPoint copyMenuPosition(const QPoint& pressInView) const = 0;

public slots:
    // Every activation: level with the main window.
    virtual void FormActivate();
    void AdvGlowButton4Click();
    void Edit12Change();
    void N1Click();
    void N2Click();
    void CloseButtonClick();
    void MinimizeButtonClick();

protected:
    explicit TitlesAndTextWindow(QWidget* parent = nullptr);

    // The copy menu (its style sheet costs a style of its own): the first thing of the
    // window's inside, made with the text it copies from.
    void makeCopyMenu();
    // The text view the find and the copy menu work on, with the find's box and button.
    void setReader(DBRichView* text, QLineEdit* find, QAbstractButton* findButton);
    // A press on the text view: the right button opens the copy menu beside it.
    void textPressed(Qt::MouseButton button, const QPoint& pressInView);

    bool event(QEvent* event) override;

private:
    DBRichView* m_text = nullptr;
};

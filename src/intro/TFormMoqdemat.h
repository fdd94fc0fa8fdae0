#pragma once
#include "titlereader/TitlesAndTextWindow.h"

#include <QPoint>
#include <QString>

class CopyMenu;
class DBRichView;
class DBTreeView;
class DataSource;
class QAbstractButton;
class QAction;
class QLabel;
class QLineEdit;
class QSplitter;
class QTreeWidgetItem;
class QWidget;
class Table;

// The introductions window: the tree of headings of Moqdemat.DAT on the right and the text of
// the chosen heading beside it, with the find in that text and its copy menu.
class TFormMoqdemat : public TitlesAndTextWindow {
    Q_OBJECT
public:
    explicit TFormMoqdemat(QWidget* parent = nullptr);
    ~TFormMoqdemat() override;

    Table* TblMTree = nullptr;
    DataSource* DSMTree = nullptr;

    QLabel* RxLabel2 = nullptr; // the window's title
    QSplitter* Splitter1 = nullptr; // the tree's column | the text
    DBTreeView* DBTreeView1 = nullptr;
    QWidget* Panel1 = nullptr; // the text's side: the current heading over the text
    QLabel* RxLabel1 = nullptr; // the current heading
    DBRichView* RxDBRichEdit25 = nullptr;
    QAbstractButton* AdvGlassButton10 = nullptr; // "=": close every branch
    QAbstractButton* AdvGlassButton11 = nullptr; // "-": open every branch

    // The error of opening the table, empty when it opened.
    QString openError() const { return m_openError; }
    // Where the copy menu opens for a right press at a point of the text view.
    QPoint copyMenuPosition(const QPoint& pressInView) const override;

    // The picture index of a node: 1 a leaf, 2 an open branch, 0 a closed branch.
    static int pictureOf(bool hasChildren, bool expanded);

public slots:
    void FormCreate();
    void FormActivate() override;
    void FormShow();
    void TblMTreeAfterScroll();
    void AdvGlassButton10Click();
    void AdvGlassButton11Click();
    void RxDBRichEdit25MouseDown(Qt::MouseButton button, const QPoint& pressInView);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildInsideControls();
    QString m_openError;
};

extern TFormMoqdemat* FormMoqdemat;

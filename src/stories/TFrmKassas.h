#pragma once
#include "store/AyaContext.h"
#include "titlereader/TitlesAndTextWindow.h"

#include <QPoint>

class CopyMenu;
class DBRichView;
class DBText;
class DataGrid;
class QAbstractButton;
class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class TAllData;

// The Quranic stories window. It shows one story (title, text, the ayas that tell it) in one
// of two modes: in aya mode the shown story is the current aya's first story and follows the
// aya cursor; in all-stories mode every title is listed and the reader picks one. The mode is
// which way the data module's title cursor is bound: to the aya's story links or to nothing.
class TFrmKassas : public TitlesAndTextWindow {
    Q_OBJECT
public:
    explicit TFrmKassas(QWidget* parent = nullptr);
    ~TFrmKassas() override;

    QLabel* RxLabel1 = nullptr; // title strip
    DBText* DBText5 = nullptr; // title of the shown story
    DBRichView* RxDBRichEdit23 = nullptr; // story text
    QListWidget* LstKassas = nullptr; // the current aya's stories, filled by the aya cursor
    DataGrid* DBGrid6 = nullptr; // every title, in all-stories mode
    QLineEdit* Edit14 = nullptr; // title search
    QAbstractButton* AdvGlowButton1 = nullptr;
    DataGrid* DBGrid5 = nullptr; // the ayas of the shown story
    QLabel* Label55 = nullptr; // count/place in DBGrid5
    QAbstractButton* AdvGlassButton2 = nullptr; // toggle between the modes

    // On after a title search found its first title; any edit of Edit14 clears it.
    bool TitleSearchStarted = false;

    // Aya mode: the title cursor follows the current aya's first story link.
    bool inAyaMode() const;
    // Where the copy menu opens for a right press at a point of the story view.
    QPoint copyMenuPosition(const QPoint& pressInView) const override;
    // A grid is redrawn by narrowing it a pixel and giving its width back.
    static void redrawGrid(QWidget* grid);

    // The browser's stories button: opens on the stories of the current aya.
    void openOnCurrentAya();

    // Listens to the data module: the aya's stories, the story's aya counter, the grids.
    void listenTo(TAllData* data);
    void listStories(const AyaContext& aya);
    void countStoryAyas(int count, int place);
    void redrawGrids();

public slots:
    void FormCreate();
    void LstKassasClick();
    void AdvGlassButton2Click();
    void DBGrid5DblClick();
    void AdvGlowButton1Click();
    void Edit14Change();
    void DBGrid6CellClick();
    void RxDBRichEdit23MouseDown(Qt::MouseButton button, const QPoint& pressInView);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildInsideControls();
    void bindData();
    void setAyaMode();
    void setAllStoriesMode();
    void selectListTitle(const QString& title);

    bool m_dataBound = false;
    bool m_keyMove = false; // a key press is moving LstKassas
};

extern TFrmKassas* FrmKassas;

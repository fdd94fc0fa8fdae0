/*
 * Builds the stories window and keeps its lists, grids and text in step with the data module's
 * cursors. The mode is not stored here: it is read back from the title cursor's master source, and
 * the two mode setters change that source together with the place and visibility of the grids. The
 * controls are made late, so the paths that can run earlier go through whenBuilt, test insideBuilt
 * or call buildInside, and bindData attaches the data sources once. Cursor moves arrive as signals
 * connected in listenTo. The reader's clicks go the other way: they move a cursor by locate or a
 * find, and the bound views show the record it lands on.
 */
#include "stories/TFrmKassas.h"

#include "browser/BrowserLook.h"
#include "platform/richtext/CopyMenu.h"
#include "platform/richtext/DBRichView.h"
#include "platform/table/DataSource.h"
#include "platform/table/Table.h"
#include "platform/widgets/CalmPanel.h"
#include "platform/widgets/CalmStyle.h"
#include "platform/widgets/DBText.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/GlassButton.h"
#include "platform/widgets/GlowButton.h"
#include "search/FindInRichText.h"
#include "search/LetterFolding.h"
#include "search/SearchOptionBoxes.h"
#include "store/TAllData.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>

// The constructor does not fill this; whoever creates the window does. The destructor sets it back
// to null.
TFrmKassas* FrmKassas = nullptr;

using namespace BrowserLook;

namespace {

// The two places of the aya list: alone in the column (aya mode), or under the title list
// and the title search (all-stories mode).
constexpr int ayaListTopAlone = 137;
// 137 + 404 = 541, which ends the grid three pixels above the counter Label55 at 544.
constexpr int ayaListHeightAlone = 404;
constexpr int ayaListTopUnder = 338;
// 338 + 203 = 541, the same bottom edge as in the other place. The top, 338, leaves six pixels
// under the title grid, which ends at 170 + 162 = 332. Change these numbers together with that
// grid's geometry.
constexpr int ayaListHeightUnder = 203;

// The story panel ends at 8 + 534 = 542, so the column starts six pixels to its right.
constexpr int columnLeft = 548;
constexpr int columnWidth = 236;

// Sura 12, aya 4 gives "<<ب-12/4>>". The numbers are plain decimals without padding, and the story
// text must carry the marker in exactly this form for DBGrid5DblClick to find it.
QString startMarker(int sura, int aya) { return QStringLiteral("<<ب-%1/%2>>").arg(sura).arg(aya); }

// Differs from the start marker by its letter alone, so the two can be told apart for the same
// aya.
QString endMarker(int sura, int aya) { return QStringLiteral("<<ن-%1/%2>>").arg(sura).arg(aya); }

QString noMatches() { return QStringLiteral("لا توجد موافقات"); }

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QLineEdit* makeEdit(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(geometry);
    edit->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 15, true));
    return edit;
}

} // namespace

TFrmKassas::TFrmKassas(QWidget* parent)
    : TitlesAndTextWindow(parent)
{
    setObjectName(QStringLiteral("FrmKassas"));
    setWindowTitle(QStringLiteral("توفانيل علوم القرآن"));

    // The story's view, the lists and the grids wait for the window's first showing.
    setInside([this] { buildInsideControls(); });
    // Runs before any inside control exists, so FormCreate may touch the window itself but not the
    // controls.
    FormCreate();
}

void TFrmKassas::buildInsideControls()
{
    makeCopyMenu();
    RxLabel1 = makeLabel(this, "RxLabel1", QStringLiteral("القصص القرآني"), QRect(280, 10, 240, 36));
    RxLabel1->setFont(arabicFont(QStringLiteral("Monotype Koufi"), 20, true));
    RxLabel1->setStyleSheet(
        QStringLiteral("color: rgb(255,240,160); background: rgb(128,0,0); border-radius: 14px;"));

    // The story: its title over its text, on the left.
    auto* storyPanel = new CalmPanel(this);
    storyPanel->setObjectName(QStringLiteral("Panel1"));
    storyPanel->setGeometry(8, 52, 534, 500);
    // A child of the window, not of Panel1, so its geometry is in window coordinates. It must be
    // made after the panel: a later sibling is stacked above an earlier one, and the panel would
    // otherwise cover it. The same holds for the story view below.
    DBText5 = new DBText(this);
    DBText5->setObjectName(QStringLiteral("DBText5"));
    DBText5->setGeometry(16, 58, 518, 38);
    DBText5->setAlignment(Qt::AlignCenter);
    DBText5->setFont(arabicFont(QStringLiteral("Traditional Arabic"), 26, true));
    setTextColour(DBText5, maroon());
    DBText5->setDataField(QStringLiteral("KasasName"));

    RxDBRichEdit23 = new DBRichView(this);
    RxDBRichEdit23->setObjectName(QStringLiteral("RxDBRichEdit23"));
    RxDBRichEdit23->setGeometry(14, 100, 522, 446);
    RxDBRichEdit23->setDataField(QStringLiteral("Details"));
    RxDBRichEdit23->setFont(arabicFont(QStringLiteral("Traditional Arabic"), 29));
    RxDBRichEdit23->setFrameShape(QFrame::NoFrame);
    // The view's own context menu is switched off; a right press reaches the copy menu through the
    // event filter instead.
    RxDBRichEdit23->setContextMenuPolicy(Qt::NoContextMenu);
    {
        QPalette pal = RxDBRichEdit23->palette();
        pal.setColor(QPalette::Base, pageColour());
        pal.setColor(QPalette::Text, Qt::black);
        pal.setColor(QPalette::Highlight, CalmStyle::selection());
        pal.setColor(QPalette::HighlightedText, maroon());
        RxDBRichEdit23->setPalette(pal);
    }
    // A scroll area receives its mouse events on the viewport, so a filter on the view itself
    // would not see the presses.
    RxDBRichEdit23->viewport()->installEventFilter(this);

    // The menu's own items act on the view it was prepared for; the handlers are the same.

    QLineEdit* find = makeEdit(this, "Edit12", QRect(100, 560, 442, 28));
    find->setPlaceholderText(QStringLiteral("بحث في نص القصة"));
    QAbstractButton* findButton = makeButton<GlowButton>(this, "AdvGlowButton4", QStringLiteral("بحث"),
        QRect(14, 560, 80, 28));
    findButton->setToolTip(QStringLiteral("بحث"));
    setReader(RxDBRichEdit23, find, findButton);

    // The column on the right: the aya's stories, the title search and list, the aya list.
    auto* listCaption = makeLabel(this, "Label1", QStringLiteral("قصص الآية الحالية"),
        QRect(columnLeft, 52, columnWidth, 20));
    listCaption->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 14, true));
    setTextColour(listCaption, ink());
    LstKassas = new QListWidget(this);
    LstKassas->setObjectName(QStringLiteral("LstKassas"));
    LstKassas->setGeometry(columnLeft, 74, columnWidth, 58);
    LstKassas->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 15, true));
    LstKassas->setCursor(Qt::PointingHandCursor);
    {
        QPalette pal = LstKassas->palette();
        pal.setColor(QPalette::Base, pageColour());
        pal.setColor(QPalette::Text, maroon());
        pal.setColor(QPalette::Highlight, CalmStyle::selection());
        pal.setColor(QPalette::HighlightedText, maroon());
        LstKassas->setPalette(pal);
    }
    // A click, or a move by the keyboard; not the list taking the focus, nor our own choice
    // of the shown story's title.
    connect(LstKassas, &QListWidget::itemClicked, this, &TFrmKassas::LstKassasClick);
    // Emptying the list or clearing the choice reports row -1, which the row test drops. m_keyMove
    // is true only while eventFilter is passing a key press to the list.
    connect(LstKassas, &QListWidget::currentRowChanged, this, [this](int row) {
        if (m_keyMove && row >= 0)
            LstKassasClick();
    });
    LstKassas->installEventFilter(this);

    Edit14 = makeEdit(this, "Edit14", QRect(columnLeft + 44, 137, columnWidth - 44, 28));
    Edit14->setPlaceholderText(QStringLiteral("بحث بعناوين القصص"));
    connect(Edit14, &QLineEdit::textChanged, this, &TFrmKassas::Edit14Change);
    // Enter and the button share one handler, so repeating either steps from one matching title to
    // the next.
    connect(Edit14, &QLineEdit::returnPressed, this, &TFrmKassas::AdvGlowButton1Click);
    AdvGlowButton1 = makeButton<GlowButton>(this, "AdvGlowButton1", QStringLiteral("بحث"),
        QRect(columnLeft, 137, 40, 28));
    AdvGlowButton1->setToolTip(QStringLiteral("بحث بعناوين القصص"));
    connect(AdvGlowButton1, &QAbstractButton::clicked, this, &TFrmKassas::AdvGlowButton1Click);

    const QFont gridFont = arabicFont(QStringLiteral("Simplified Arabic"), 15, true);
    DBGrid6 = new DataGrid(this);
    DBGrid6->setObjectName(QStringLiteral("DBGrid6"));
    DBGrid6->setGeometry(columnLeft, 170, columnWidth, 162);
    DBGrid6->setFont(gridFont);
    DBGrid6->setRowHeight(26);
    DBGrid6->setColumns({ { QStringLiteral("KasasName"), QStringLiteral("اسم القصة"), columnWidth - 20 } });
    DBGrid6->horizontalHeader()->setStretchLastSection(true);
    // Hidden explicitly, so it stays hidden when the window is shown; setAllStoriesMode brings it
    // out.
    DBGrid6->hide();
    connect(DBGrid6, &QAbstractItemView::clicked, this, &TFrmKassas::DBGrid6CellClick);

    // Made after Edit14 and AdvGlowButton1, so it is stacked above them. In its place alone it
    // starts at 137, as they do, and covers the title search, which no mode setter hides. Making
    // it earlier would leave the search controls on top of the grid in aya mode.
    DBGrid5 = new DataGrid(this);
    DBGrid5->setObjectName(QStringLiteral("DBGrid5"));
    DBGrid5->setGeometry(columnLeft, ayaListTopAlone, columnWidth, ayaListHeightAlone);
    DBGrid5->setFont(gridFont);
    DBGrid5->setRowHeight(26);
    DBGrid5->setColumns({ { QStringLiteral("SouraNum"), QStringLiteral("رقم "), 44, Qt::AlignCenter },
        { QStringLiteral("SouraName"), QStringLiteral("اسم السورة"), 110 },
        { QStringLiteral("AyaNum"), QStringLiteral("رقم الآية"), 62, Qt::AlignCenter } });
    DBGrid5->horizontalHeader()->setStretchLastSection(true);
    DBGrid5->setCursor(Qt::PointingHandCursor);
    DBGrid5->setToolTip(QStringLiteral("نقرتان على الآية تظللان موضعها في نص القصة"));
    // The clicked index is not passed on: the handler reads the current record of the story's aya
    // cursor.
    connect(DBGrid5, &QAbstractItemView::doubleClicked, this, &TFrmKassas::DBGrid5DblClick);

    Label55 = makeLabel(this, "Label55", QStringLiteral("0\\0"), QRect(columnLeft, 544, columnWidth, 16));
    Label55->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 13, true));
    setTextColour(Label55, maroon());

    AdvGlassButton2 = makeButton<GlassButton>(this, "AdvGlassButton2", QStringLiteral("مجمع القصص"),
        QRect(columnLeft, 562, columnWidth, 28));
    AdvGlassButton2->setCheckable(true);
    AdvGlassButton2->setToolTip(QStringLiteral("جميع القصص / قصص الآية الحالية"));
    connect(AdvGlassButton2, &QAbstractButton::clicked, this, &TFrmKassas::AdvGlassButton2Click);

    // The casts give the braced list a single element type; the loop could not deduce one from
    // pointers to different classes.
    for (QAbstractScrollArea* area :
        { static_cast<QAbstractScrollArea*>(RxDBRichEdit23), static_cast<QAbstractScrollArea*>(LstKassas),
            static_cast<QAbstractScrollArea*>(DBGrid5), static_cast<QAbstractScrollArea*>(DBGrid6) })
        calmScrollBars(area);
}

TFrmKassas::~TFrmKassas()
{
    // Compared first, so that destroying another instance does not clear a pointer to a living
    // window.
    if (FrmKassas == this)
        FrmKassas = nullptr;
}

void TFrmKassas::FormCreate()
{
    resize(windowWidth, windowHeight);
    levelWithMainWindow();
}

void TFrmKassas::showEvent(QShowEvent* event)
{
    bindData();
    FramelessWindow::showEvent(event);
}

// The window is created before the data module; it binds to the module's cursors once they
// exist, at the latest when it is first shown.
void TFrmKassas::bindData()
{
    // Besides the module, the inside controls must exist by now, because they are dereferenced
    // below. Callers that may come before the first showing must call buildInside first, as
    // openOnCurrentAya does.
    Q_ASSERT(AllData);
    if (m_dataBound)
        return;
    m_dataBound = true;
    // Title, text and title grid share one source, so a single move of the title cursor changes
    // all three together. The aya grid has its own.
    DBText5->setDataSource(AllData->DSKasasTitle);
    RxDBRichEdit23->setDataSource(AllData->DSKasasTitle);
    DBGrid6->setDataSource(AllData->DSKasasTitle);
    DBGrid5->setDataSource(AllData->DataSource5);
}

bool TFrmKassas::inAyaMode() const
{
    Q_ASSERT(AllData);
    // Any other master, null included, counts as all-stories mode. Binding the title cursor
    // elsewhere to a different source would therefore change the mode seen here.
    return AllData->TblKasasTitle->masterSource() == AllData->DataSource6;
}

void TFrmKassas::setAyaMode()
{
    // Skipped when the binding is already in place, so a repeated call merely sets the grids'
    // layout again.
    if (!inAyaMode())
        AllData->TblKasasTitle->setMasterSource(AllData->DataSource6, QStringLiteral("KasasId"));
    DBGrid5->setGeometry(columnLeft, ayaListTopAlone, columnWidth, ayaListHeightAlone);
    DBGrid6->hide();
}

void TFrmKassas::setAllStoriesMode()
{
    // Without a master the cursor is no longer held to the aya's story link, so a locate can reach
    // every title. Callers that want a particular story must switch first and locate afterwards.
    AllData->TblKasasTitle->setMasterSource(nullptr);
    DBGrid5->setGeometry(columnLeft, ayaListTopUnder, columnWidth, ayaListHeightUnder);
    DBGrid6->show();
}

void TFrmKassas::redrawGrid(QWidget* grid)
{
    // Read before the first resize, which changes it: 236 becomes 235 and then 236 again, so the
    // grid ends at the size it had.
    const int width = grid->width();
    grid->resize(width - 1, grid->height());
    grid->resize(width, grid->height());
    grid->update();
}

void TFrmKassas::listenTo(TAllData* data)
{
    // Call once for each module: a second call would add the connections again and run every slot
    // twice. It may be called before the controls exist, since all three slots allow for that.
    connect(data, &TAllData::ayaMoved, this, &TFrmKassas::listStories);
    connect(data, &TAllData::storyAyaMoved, this, &TFrmKassas::countStoryAyas);
    connect(data, &TAllData::storyTitleMoved, this, &TFrmKassas::redrawGrids);
}

// The titles are captured by copy, so the queued work does not depend on the signal's argument
// still being alive when it runs.
void TFrmKassas::listStories(const AyaContext& aya)
{
    // The list starts afresh on every move, also when the story cursors are closed.
    whenBuilt(QStringLiteral("listStories"), [this, titles = aya.storyTitles] {
        LstKassas->clear();
        for (const QString& title : titles)
            LstKassas->addItem(title);
    });
}

void TFrmKassas::countStoryAyas(int count, int place)
{
    // The place of the chosen one, then how many, read as every counter of the program reads
    // ("1 / 45").
    whenBuilt(QStringLiteral("countStoryAyas"), [this, count, place] {
        Label55->setText(QString::number(place) + QStringLiteral(" / ") + QString::number(count));
    });
}

void TFrmKassas::redrawGrids()
{
    if (!insideBuilt())
        return; // grids not yet made are drawn when they are
    redrawGrid(DBGrid5);
    redrawGrid(DBGrid6);
}

void TFrmKassas::openOnCurrentAya()
{
    Q_ASSERT(AllData);
    // Must come before bindData, which dereferences the controls made here.
    buildInside();
    bindData();
    Table* title = AllData->TblKasasTitle;
    Table* storyAyas = AllData->TblKasas2;
    Table* related = AllData->TblKasasRelations;

    setAyaMode();
    redrawGrid(DBGrid5);
    // setChecked does not emit clicked, so AdvGlassButton2Click is not run and the mode set above
    // stands.
    AdvGlassButton2->setChecked(false);

    // Both cursors must be open, so a closed one is not taken for an aya without stories. Example:
    // the aya has no story of its own but a related link with KasasId 7; the title cursor is freed
    // from its master and moved to the title whose id is 7.
    if (storyAyas->isOpen() && storyAyas->isEmpty() && related->isOpen() && !related->isEmpty()) {
        // Only related stories: open on the first of them among all the stories.
        setAllStoriesMode();
        redrawGrid(DBGrid5);
        redrawGrid(DBGrid6);
        if (title->isOpen())
            title->locate(QStringLiteral("id"), { related->fieldByName(u"KasasId").asVariant() });
    }
    // Asked anew rather than as an else branch, because the title may just have moved to a related
    // story. Sura and aya are matched together, since an aya number alone recurs in many suras.
    if (storyAyas->isOpen() && !storyAyas->isEmpty())
        storyAyas->locate(QStringLiteral("SouraNum;AyaNum"),
            { AllData->fieldText(AllData->QrTable, QStringLiteral("SouraNum")),
                AllData->fieldText(AllData->QrTable, QStringLiteral("AyaNum")) });

    resetFindPosition();
    show();
    raise();
    activateWindow();

    // Neither the focus nor the selection counts as the reader's choice: m_keyMove is false here,
    // so LstKassasClick is not run and the mode chosen above is kept.
    if (LstKassas->count() > 0) {
        LstKassas->setFocus();
        selectListTitle(TAllData::fieldText(title, QStringLiteral("KasasName")));
    }
}

void TFrmKassas::selectListTitle(const QString& title)
{
    // Cleared first, so a title that is not in the list leaves nothing chosen. With the rows A, B,
    // A and the title A, row 0 is chosen and the loop stops.
    LstKassas->setCurrentRow(-1);
    for (int row = 0; row < LstKassas->count(); ++row) {
        if (LstKassas->item(row)->text() == title) {
            LstKassas->setCurrentRow(row);
            break;
        }
    }
}

void TFrmKassas::LstKassasClick()
{
    QListWidgetItem* item = LstKassas->currentItem();
    Q_ASSERT(AllData);
    if (!item)
        return;
    bindData();
    // Must precede the locate: while the title cursor is bound to the aya's link, the other titles
    // in the list are out of its reach.
    setAllStoriesMode();
    redrawGrid(DBGrid5);
    redrawGrid(DBGrid6);
    // The list items carry only their text, so the story is looked up by name and not by id.
    if (AllData->TblKasasTitle->isOpen())
        AllData->TblKasasTitle->locate(QStringLiteral("KasasName"), { item->text() });
    AdvGlassButton2->setChecked(true);
}

void TFrmKassas::AdvGlassButton2Click()
{
    Q_ASSERT(AllData);
    bindData();
    // Decided by the cursor's binding and not by the button's check state, which the click has
    // already flipped.
    if (inAyaMode())
        setAllStoriesMode();
    else
        setAyaMode();
    redrawGrid(DBGrid5);
    redrawGrid(DBGrid6);
}

void TFrmKassas::DBGrid5DblClick()
{
    buildInside(); // called from outside too, before the window was ever shown
    RichView* view = RxDBRichEdit23;
    // Dropped before anything else, so a double click that finds no passage does not leave the
    // previous one marked.
    view->setSelLength(0);
    Q_ASSERT(AllData);
    if (view->plainText().trimmed().isEmpty())
        return;
    Table* link = AllData->TblKasas2;
    if (!link->isOpen() || link->isEmpty())
        return;
    const int sura = TAllData::fieldText(link, QStringLiteral("SouraNum")).toInt();
    const int aya = TAllData::fieldText(link, QStringLiteral("AyaNum")).toInt();
    const QString start = startMarker(sura, aya);
    const QString end = endMarker(sura, aya);
    // The finds start at the second character: a marker at the very start is never found.
    const int length = view->textLength();
    const int a = view->find(start, 1, {}, length);
    const int b = view->find(end, 1, {}, length);
    if (a >= 1 && b >= 1) {
        view->setFocus();
        // Runs from the start marker through the end marker, both included. With the start at 120,
        // the end at 300 and the end marker "<<ن-12/4>>" of 10 characters, the length is 180 + 10
        // = 190, and the selection covers 120 up to 310.
        view->setSelection(a, (b - a) + int(end.size()));
        return;
    }
    // Reached when either marker was not found; the aya's own wording, as the link record holds
    // it, is then looked for instead.
    const QString passage = TAllData::fieldText(link, QStringLiteral("Aya"));
    if (passage.isEmpty())
        return;
    const int c = view->find(passage, 1, {}, length);
    if (c >= 1) {
        view->setFocus();
        view->setSelection(c, int(passage.size()));
    }
}

void TFrmKassas::AdvGlowButton1Click()
{
    Q_ASSERT(AllData);
    // Blank text is refused here, but the search below uses the text as typed, with any outer
    // spaces.
    if (Edit14->text().trimmed().isEmpty())
        return;
    Table* title = AllData->TblKasasTitle;
    if (!title->isOpen())
        return;
    // The text goes to the store as a bound value, so quotes and "%" are matched as themselves.
    // With letter-form folding the titles and the text are folded alike; a text that folds to
    // nothing (tatweel alone) finds nothing rather than every title.
    if (SearchOptionBoxes::foldingChosen()) {
        const QString folded = LetterFolding::fold(Edit14->text());
        if (folded.isEmpty()) {
            Dialogs::showMessage(noMatches(), this);
            return;
        }
        title->setFindCondition(QStringLiteral("KasasName"), FindOp::Contains, folded,
            LetterFolding::sqlFunction);
    } else {
        title->setFindCondition(QStringLiteral("KasasName"), FindOp::Contains, Edit14->text());
    }
    // The first press looks from the first title, and a hit turns the flag on; later presses ask
    // for the next one. When no next title is found the flag stays on, so pressing again does not
    // start over; editing the text does. The condition is set on every press, so a changed folding
    // choice applies without restarting the walk.
    if (!TitleSearchStarted) {
        if (title->findFirst())
            TitleSearchStarted = true;
        else
            Dialogs::showMessage(noMatches(), this);
    } else if (!title->findNext()) {
        Dialogs::showMessage(noMatches(), this);
    }
}

// Without this a new text would be searched onward from the old match, passing over titles before
// it.
void TFrmKassas::Edit14Change() { TitleSearchStarted = false; }

void TFrmKassas::DBGrid6CellClick()
{
    // Only a courtesy to the reader: the text of the chosen story shows from its start.
    try {
        RxDBRichEdit23->setFocus();
        RxDBRichEdit23->setSelStart(0);
        RxDBRichEdit23->ensureCursorVisible();
        // The focus returns to the grid, so the arrow keys go on moving through the titles.
        DBGrid6->setFocus();
    } catch (...) { }
}

QPoint TFrmKassas::copyMenuPosition(const QPoint& pressInView) const
{
    // The view's y() is relative to the window because the window is its parent; putting the view
    // inside a panel would shift the menu. With the window at (100, 50), the view at y 100 and a
    // press at (200, 30), the menu opens at (305, 180).
    return { x() + pressInView.x() + 5, y() + RxDBRichEdit23->y() + pressInView.y() };
}

void TFrmKassas::RxDBRichEdit23MouseDown(Qt::MouseButton button, const QPoint& pressInView)
{
    textPressed(button, pressInView);
}

bool TFrmKassas::eventFilter(QObject* watched, QEvent* event)
{
    // sendEvent below passes through this same filter again. The m_keyMove test lets that second
    // pass fall through to the list; without it the call would recurse without end.
    if (watched == LstKassas && event->type() == QEvent::KeyPress && !m_keyMove) {
        // The list moves by the key inside this call, so the move is known to be the reader's.
        m_keyMove = true;
        QCoreApplication::sendEvent(LstKassas, event);
        m_keyMove = false;
        // The list has already handled the key inside sendEvent; letting the event go on would
        // move the choice twice.
        return true;
    }
    // The press is not consumed here: it goes on to the base filter, whose answer decides whether
    // the view receives it.
    if (watched == RxDBRichEdit23->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(event);
        RxDBRichEdit23MouseDown(press->button(), press->position().toPoint());
    }
    return FramelessWindow::eventFilter(watched, event);
}

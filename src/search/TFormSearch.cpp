/*
 * Runs two searches from one window and shows their results beside the aya under the shared aya
 * cursor. The main search turns the query box and options into a plan, fills a query with rows,
 * and each scroll of that query moves the aya cursor, rewrites the counter and marks the matches
 * in red. The typed search, on a panel that covers the window, walks several linked tables in
 * slices from the event loop and reports back through signals. Both can hand their rows to the
 * browser's result bar, after which the window hides. Controls exist only after the first showing
 * and data is bound once, so work that may come earlier goes through whenBuilt().
 */
#include "search/TFormSearch.h"
#include "search/TranslationSearchScope.h"

#include "browser/TFrmBrowser.h"
#include "platform/richtext/RichView.h"
#include "platform/table/MemoryTable.h"
#include "platform/table/Query.h"
#include "platform/table/StoreError.h"
#include "platform/table/Table.h"
#include "platform/widgets/BackgroundPicture.h"
#include "platform/widgets/CalmPanel.h"
#include "platform/widgets/CalmStyle.h"
#include "platform/widgets/DBLookupCombo.h"
#include "platform/widgets/DBText.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/FlatCheckBox.h"
#include "platform/widgets/GlassButton.h"
#include "platform/widgets/GlowButton.h"
#include "platform/widgets/GradientListBox.h"
#include "platform/widgets/NightLook.h"
#include "search/QueryLimits.h"
#include "search/QuranSearch.h"
#include "search/SearchHistoryBox.h"
#include "search/SearchMarks.h"
#include "search/SearchOptionBoxes.h"
#include "search/SearchResultBar.h"
#include "search/TextRoutines.h"
#include "search/TypedKinds.h"
#include "search/TypedProgressRow.h"
#include "search/TypedSearch.h"
#include "search/TypedSearchSlices.h"
#include "store/ContentRoot.h"
#include "store/TAllData.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTextOption>

// The destructor clears this pointer when it still names the window being destroyed, so readers
// must be ready for null.
TFormSearch* FormSearch = nullptr;

namespace {

// Sizes are in pixels, not points, because the controls sit at fixed pixel positions and the text
// must keep its proportion to them on screens of any density.
QFont arabicFont(const QString& family, int pixels, bool bold = false)
{
    QFont f(family);
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

void setTextColour(QWidget* w, const QColor& colour) { NightLook::setTextColour(w, colour); }

QColor maroon() { return QColor(128, 0, 0); }

// Works for any button class with a constructor taking a caption and a parent. The parent owns the
// result. The name must be plain Latin-1, as it becomes the object name.
template <typename Button>
Button* makeButton(QWidget* parent, const char* name, const QString& caption, const QRect& geometry)
{
    auto* b = new Button(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(geometry);
    b->setCursor(Qt::PointingHandCursor);
    b->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 15, true));
    return b;
}

// The group makes the options exclusive. Without it Qt would treat all radio buttons of one parent
// as a single set, and a panel that holds two independent choices, such as the search mode and the
// joiner, would allow only one button on between them.
QRadioButton* makeOption(QWidget* parent, QButtonGroup* group, const char* name, const QString& caption,
    const QRect& geometry, bool on = false)
{
    auto* r = new QRadioButton(caption, parent);
    r->setObjectName(QString::fromLatin1(name));
    r->setGeometry(geometry);
    r->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 15, true));
    r->setCursor(Qt::PointingHandCursor);
    setTextColour(r, CalmStyle::ink());
    r->setChecked(on);
    group->addButton(r);
    return r;
}

// The object name matters beyond styling: typedOptions() finds the ticked kinds by it.
FlatCheckBox* makeCheck(QWidget* parent, const char* name, const QString& caption, const QRect& geometry)
{
    auto* c = new FlatCheckBox(caption, parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setGeometry(geometry);
    c->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 15, true));
    setTextColour(c, CalmStyle::ink());
    return c;
}

// Controls placed on the panel use its own coordinates, not the window's, so moving a panel
// carries its options along.
CalmPanel* makePanel(QWidget* parent, const QRect& geometry)
{
    auto* p = new CalmPanel(parent);
    p->setGeometry(geometry);
    return p;
}

// The first string of each column is the field read from the data source, the second the heading.
// Both aya grids share this list and differ only in widths: 96 + 188 + 96 = 380 of the 410 pixels
// of DBGrid2, and 70 + 132 + 70 = 272 of the 320 of DBGrid1.
QList<GridColumn> ayaColumns(int numberWidth, int nameWidth)
{
    const Qt::Alignment centre = Qt::AlignCenter;
    return { { QStringLiteral("SouraNum"), QStringLiteral("رقم سورة"), numberWidth, centre },
        { QStringLiteral("SouraName"), QStringLiteral("اسم السورة"), nameWidth },
        { QStringLiteral("AyaNum"), QStringLiteral("رقم الآية"), numberWidth, centre } };
}

DataGrid* makeGrid(QWidget* parent, const char* name, const QRect& geometry, int numberWidth, int nameWidth)
{
    auto* g = new DataGrid(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setGeometry(geometry);
    g->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 15, true));
    g->setRowHeight(24);
    g->setColumns(ayaColumns(numberWidth, nameWidth));
    return g;
}

// Restores the normal pointer however the search ends.
class BusyPointer {
public:
    // Qt keeps override cursors on a stack, so each set needs exactly one restore. Copying is
    // deleted because a copy would restore a second time and take off somebody else's cursor.
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

} // namespace

// Only the frame and its two buttons are ready after construction. The other control pointers must
// not be used until buildInsideControls() has run.
TFormSearch::TFormSearch(QWidget* parent)
    : FramelessWindow(parent)
{
    setObjectName(QStringLiteral("FormSearch"));
    setWindowTitle(QStringLiteral("توفانيل علوم القرآن"));

    // The query, the results and the aya plate wait for the window's first showing.
    setInside([this] { buildInsideControls(); });

    connect(closeButton(), &QAbstractButton::clicked, this, &TFormSearch::CloseButtonClick);
    connect(minimizeButton(), &QAbstractButton::clicked, this, &TFormSearch::MinimizeButtonClick);
}

// The order of the build calls matters. buildTypedPanel() copies the state of the letter folding
// box that buildQueryArea() makes, and it comes last so that its panel lies above the other
// controls; the minimize button is then raised above that panel.
void TFormSearch::buildInsideControls()
{
    // The aya under the aya cursor, centred, on a framed plate of its own.
    makePanel(this, QRect(28, 46, 744, 108));
    RxRichEdit4 = new RichView(this);
    RxRichEdit4->setObjectName(QStringLiteral("RxRichEdit4"));
    RxRichEdit4->setGeometry(40, 52, 720, 96);
    RxRichEdit4->setFont(arabicFont(QStringLiteral("Traditional Arabic"), 26, true));
    RxRichEdit4->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QPalette pal = RxRichEdit4->palette();
    pal.setColor(QPalette::Base, CalmStyle::parchmentLight());
    pal.setColor(QPalette::Text, CalmStyle::ink());
    // The last marked word stays selected: a light selection keeps its red readable.
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
        pal.setColor(group, QPalette::Highlight, CalmStyle::parchmentDark());
        pal.setColor(group, QPalette::HighlightedText, Qt::red);
    }
    RxRichEdit4->setPalette(pal);
    QTextOption centred = RxRichEdit4->document()->defaultTextOption();
    centred.setAlignment(Qt::AlignHCenter);
    RxRichEdit4->document()->setDefaultTextOption(centred);

    buildQueryArea();
    buildResultArea();
    buildAyaArea();
    buildTypedPanel();
    minimizeButton()->raise();
}

TFormSearch::~TFormSearch()
{
    // A newer window may have taken the global over; only a pointer to this very window is
    // cleared.
    if (FormSearch == this)
        FormSearch = nullptr;
}

void TFormSearch::buildQueryArea()
{
    // The right-hand column: the query, then its options, then the results.
    SrchText = new SearchHistoryBox(this);
    SrchText->setObjectName(QStringLiteral("SrchText"));
    SrchText->setGeometry(470, 164, 302, 34);
    SrchText->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 18, true));
    SrchText->setLayoutDirection(Qt::RightToLeft);
    connect(SrchText, &SearchHistoryBox::entered, this, &TFormSearch::SrchTextEnter);
    connect(SrchText, &SearchHistoryBox::left, this, &TFormSearch::SrchTextExit);
    // A click here and Enter in the query box end in the same slot, so both go through the same
    // checks.
    AdvGlassButton3 = makeButton<GlowButton>(this, "AdvGlassButton3", QStringLiteral("بدء البحث"),
        QRect(362, 164, 100, 34));
    connect(AdvGlassButton3, &QAbstractButton::clicked, this, &TFormSearch::AdvGlassButton3Click);

    CalmPanel* options = makePanel(this, QRect(362, 206, 410, 140));
    // The mode and the joiner sit on one panel but are separate choices, hence the two groups.
    auto* modes = new QButtonGroup(this);
    RadioButton3 = makeOption(options, modes, "RadioButton3", QStringLiteral("بحث مطابق/كلمة"),
        QRect(266, 8, 136, 28), true);
    RadioButton2 = makeOption(options, modes, "RadioButton2", QStringLiteral("بحث جزئي/كلمة"),
        QRect(128, 8, 132, 28));
    RadioButton9 = makeOption(options, modes, "RadioButton9", QStringLiteral("بحث جملة"),
        QRect(10, 8, 112, 28));
    auto* joiners = new QButtonGroup(this);
    RadioButton15 = makeOption(options, joiners, "RadioButton15", QStringLiteral("[ و ]"),
        QRect(322, 40, 80, 28), true);
    RadioButton16 = makeOption(options, joiners, "RadioButton16", QStringLiteral("[ أو ]"),
        QRect(236, 40, 80, 28));
    CheckBox2 = makeCheck(options, "CheckBox2", QStringLiteral("بحث بالتشكيل"), QRect(10, 40, 150, 28));
    CheckBox3 = makeCheck(options, "CheckBox3", QStringLiteral("السورة الحالية"), QRect(252, 72, 150, 28));
    CheckBox5 = makeCheck(options, "CheckBox5", QStringLiteral("موافقات بالتكرار"), QRect(10, 72, 150, 28));
    // The counter follows the option at once; the total stays that of the last search.
    connect(CheckBox5, &QAbstractButton::toggled, this, &TFormSearch::writeCounter);

    m_matching = new SearchOptionBoxes(options, QRect(10, 104, 392, 28));
    // Listens to the exact-word option and the marks box, since what the matching boxes offer
    // depends on both. toggled also fires when the program changes a box, so
    // applyEffectiveOptions() brings the matching boxes into line too. The call after the
    // connections sets the starting state, which no signal announces.
    auto follow = [this] { m_matching->followMode(RadioButton3->isChecked(), CheckBox2->isChecked()); };
    for (QAbstractButton* b :
        { static_cast<QAbstractButton*>(RadioButton3), static_cast<QAbstractButton*>(CheckBox2) })
        connect(b, &QAbstractButton::toggled, this, follow);
    follow();
}

void TFormSearch::buildResultArea()
{
    DBGrid2 = makeGrid(this, "DBGrid2", QRect(362, 354, 410, 166), 96, 188);
    RxLabel7 = new QLabel(QStringLiteral("الموافقات"), this);
    RxLabel7->setObjectName(QStringLiteral("RxLabel7"));
    RxLabel7->setGeometry(362, 524, 410, 26);
    RxLabel7->setAlignment(Qt::AlignCenter);
    RxLabel7->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 16, true));
    setTextColour(RxLabel7, maroon());
    AdvGlassButton6 = makeButton<GlassButton>(this, "AdvGlassButton6",
        QStringLiteral("عرض بالنافذة الرئيسية"), QRect(580, 552, 192, 32));
    // Stays off until a search has found rows, as the result bar refuses an empty list.
    AdvGlassButton6->setEnabled(false);
    connect(AdvGlassButton6, &QAbstractButton::clicked, this, &TFormSearch::AdvGlassButton6Click);
    AdvGlassButton1 = makeButton<GlassButton>(this, "AdvGlassButton1", QStringLiteral("البحث النوعي"),
        QRect(362, 552, 140, 32));
    connect(AdvGlassButton1, &QAbstractButton::clicked, this, &TFormSearch::AdvGlassButton1Click);
}

void TFormSearch::buildAyaArea()
{
    // The left-hand column: the aya table in its chosen order and the sura/aya picker.
    CalmPanel* orders = makePanel(this, QRect(28, 164, 320, 40));
    auto* group = new QButtonGroup(this);
    // The three orders share one narrow row: a size smaller than the other options, the same
    // for all three, so that none runs into its neighbour or the frame.
    RadioButton10 = makeOption(orders, group, "RadioButton10", QStringLiteral("ترتيب المصحف"),
        QRect(216, 6, 100, 28), true);
    RadioButton11 = makeOption(orders, group, "RadioButton11", QStringLiteral("ترتيب هجائي"),
        QRect(119, 6, 92, 28));
    RadioButton12 = makeOption(orders, group, "RadioButton12", QStringLiteral("ترتيب عدد الآيات"),
        QRect(5, 6, 108, 28));
    for (QRadioButton* order : { RadioButton10, RadioButton11, RadioButton12 })
        order->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 13, true));
    // clicked, unlike toggled, fires only for the user, so building the window with the first
    // order already on does not touch the table's index.
    connect(RadioButton10, &QAbstractButton::clicked, this, &TFormSearch::RadioButton10Click);
    connect(RadioButton11, &QAbstractButton::clicked, this, &TFormSearch::RadioButton11Click);
    connect(RadioButton12, &QAbstractButton::clicked, this, &TFormSearch::RadioButton12Click);

    RxDBLookupCombo2 = new DBLookupCombo(this);
    RxDBLookupCombo2->setObjectName(QStringLiteral("RxDBLookupCombo2"));
    RxDBLookupCombo2->setGeometry(196, 212, 152, 30);
    RxDBLookupCombo2->setDropDownCount(8);
    RxDBLookupCombo2->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 15, true));
    RxDBLookupCombo2->setToolTip(QStringLiteral("اسم السورة"));
    // activated reports a choice made by the user; setting the index from code does not move the
    // aya cursor.
    connect(RxDBLookupCombo2, &QComboBox::activated, this, &TFormSearch::RxDBLookupCombo2Change);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(130, 212, 58, 30);
    Edit1->setAlignment(Qt::AlignCenter);
    Edit1->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 15, true));
    Edit1->setToolTip(QStringLiteral("رقم الآية"));
    markWrong(false);
    connect(Edit1, &QLineEdit::returnPressed, this, &TFormSearch::Edit1Enter);

    Label6 = new QLabel(QStringLiteral("عدد الآيات"), this);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setGeometry(62, 212, 64, 30);
    Label6->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 14, true));
    setTextColour(Label6, CalmStyle::ink());
    // Follows the current row of the same data source as DBGrid1, so it changes as the aya cursor
    // moves.
    DBText3 = new DBText(this);
    DBText3->setObjectName(QStringLiteral("DBText3"));
    DBText3->setGeometry(28, 212, 34, 30);
    DBText3->setAlignment(Qt::AlignCenter);
    DBText3->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 16, true));
    setTextColour(DBText3, maroon());

    DBGrid1 = makeGrid(this, "DBGrid1", QRect(28, 250, 320, 334), 70, 132);
}

// Safe to call repeatedly: showSearch() and each search do so. AllData must exist by the first
// call.
void TFormSearch::bindData()
{
    Q_ASSERT(AllData);
    if (m_dataBound)
        return;
    // Set before the binding itself, which may have to wait for the controls. A second call in the
    // meantime would otherwise queue a second binding, and afterScroll would then be connected
    // twice.
    m_dataBound = true;
    whenBuilt(QStringLiteral("bindData"), [this] { bindControls(); });
}

// Runs once, when both the controls and the data module are there. Until then m_search is null,
// which AdvGlassButton3Click() checks.
void TFormSearch::bindControls()
{
    DBGrid2->setDataSource(AllData->DataSource2);
    DBGrid1->setDataSource(AllData->DataSource1);
    DBText3->setDataSource(AllData->DataSource1);
    DBText3->setDataField(QStringLiteral("AyatCount"));
    RxDBLookupCombo2->setListField(QStringLiteral("SouraName"));
    RxDBLookupCombo2->setListSource(AllData->SourDS);
    DBAdvGrid1->setDataSource(AllData->MemoryDS);
    RxDBLookupCombo4->setListField(QStringLiteral("SouraName"));
    RxDBLookupCombo4->setListSource(AllData->AyatIDDs);
    // No sura is chosen to begin with; typedOptions() reads index -1 as an empty sura name.
    RxDBLookupCombo4->setCurrentIndex(-1);
    // The search fills DBISAMQuery1, the same query whose scrolling is followed below, so running
    // a search already triggers the follow-up slot.
    m_search = std::make_unique<QuranSearch>(ContentRoot::dataFolder(), AllData->DBISAMQuery1);
    connect(AllData->DBISAMQuery1, &Dataset::afterScroll, this, &TFormSearch::DBISAMQuery1AfterScroll);
}

// The browser must be handed over before the window is shown or closed, since both paths use it
// without a null check. The assertion tests this in debug builds only.
TFrmBrowser* TFormSearch::browser() const
{
    Q_ASSERT_X(m_browser, "TFormSearch", "the browser is handed over at start-up");
    return m_browser;
}

void TFormSearch::listenTo(TAllData* data)
{
    // The aya text is copied into the inner lambda because that may run later, once the controls
    // exist, when the signal's argument is gone.
    connect(data, &TAllData::ayaMoved, this, [this](const AyaContext& aya) {
        whenBuilt(QStringLiteral("ayaMoved"), [this, ayat = aya.ayat] { RxRichEdit4->setText(ayat); });
    });
}

// Activation work is done first and the event then goes on to the base class, which still needs
// it.
bool TFormSearch::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return FramelessWindow::event(event);
}

// Binding comes before showing, and the aya text is written only after show(), since the first
// showing is what builds the text view. Binding can be asked for earlier because it waits for the
// controls by itself.
void TFormSearch::showSearch()
{
    browser()->JvgListBox1->hide();
    bindData();
    Q_ASSERT(AllData);
    if (!AllData->AyatIDTb->isOpen())
        AllData->tryOpen(AllData->AyatIDTb);
    // Centred on the primary screen the first time only; later showings leave the window where the
    // user moved it.
    if (!m_shownOnce) {
        m_shownOnce = true;
        if (QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }
    show();
    raise();
    activateWindow();
    Q_ASSERT(AllData);
    RxRichEdit4->setText(TAllData::fieldText(AllData->QrTable, QStringLiteral("Ayat")));
}

// Runs on every activation, not just the first. The size is forced back to the fixed one that the
// control positions assume, and a results table that could not be prepared is tried again the next
// time the window becomes active.
void TFormSearch::FormActivate()
{
    resize(windowWidth, windowHeight);
    levelWithMainWindow();
    Q_ASSERT(AllData);
    if (!AllData->MemoryTable->isOpen()) {
        try {
            TypedSearch::prepareResults(AllData->MemoryTable);
        } catch (const StoreError& error) {
            Dialogs::reportError(error, this);
        }
    }
}

// Reads the boxes as they stand, before the search adjusts them. The exact-word button is not
// tested: with neither of the other two on, the mode keeps its default.
QuranSearchOptions TFormSearch::currentOptions() const
{
    QuranSearchOptions o;
    if (RadioButton2->isChecked())
        o.mode = SearchMatchMode::PartOfWord;
    else if (RadioButton9->isChecked())
        o.mode = SearchMatchMode::Phrase;
    o.joinWithOr = RadioButton16->isChecked();
    o.withMarks = CheckBox2->isChecked();
    Q_ASSERT(AllData);
    // Zero means no limit to one sura. Otherwise the number is taken now, so moving the aya cursor
    // later does not change a search already started.
    o.suraNum = CheckBox3->isChecked() ? AllData->CurrentSouraNum : 0;
    o.countRepeats = CheckBox5->isChecked();
    m_matching->applyTo(o);
    return o;
}

// Checking one mode button switches off the others in its group, so only the wanted one is set.
// Call it before the first match is marked, so that the boxes agree with the marks.
void TFormSearch::applyEffectiveOptions(const QuranSearchOptions& effective)
{
    CheckBox2->setChecked(effective.withMarks);
    switch (effective.mode) {
    case SearchMatchMode::ExactWord:
        RadioButton3->setChecked(true);
        break;
    case SearchMatchMode::PartOfWord:
        RadioButton2->setChecked(true);
        break;
    case SearchMatchMode::Phrase:
        RadioButton9->setChecked(true);
        break;
    }
}

void TFormSearch::SrchTextEnter()
{
    SrchText->addToHistory();
    AdvGlassButton3Click();
}

void TFormSearch::SrchTextExit() { SrchText->addToHistory(); }

// Checks the text, gives way to the translation search if that scope is chosen, and otherwise
// plans and runs the Quran search. Blank text is dropped silently, and text over the limits is
// refused with a message, in both cases before the last results are touched.
void TFormSearch::AdvGlassButton3Click()
{
    const QString query = SrchText->text();
    if (TextRoutines::trimmedText(query).isEmpty())
        return;
    if (const QString tooLong = QueryLimits::problemInArabic(query); !tooLong.isEmpty()) {
        Dialogs::showMessage(tooLong, this);
        return;
    }
    // A chosen translation scope takes the whole search over; the Quran results and their counter
    // stay as they were.
    if (auto* scope = TranslationSearchScope::of(this); scope && scope->isChosen()) {
        SrchText->addToHistory();
        scope->run();
        return;
    }
    bindData();
    if (!m_search)
        return;
    SrchText->addToHistory();
    // Created after the message box and the early returns, so those show the normal pointer. It
    // lasts to the end of the method, including when the search throws.
    const BusyPointer busy;
    AdvGlassButton6->setEnabled(false);

    // The window shows the options as the search applies them (a query without marks turns
    // the marks off, a dash turns to part of a word) before the first result is marked.
    const QuranSearchOptions options = currentOptions();
    const QuranSearchPlan plan = QuranSearch::plan(query, options);
    applyEffectiveOptions(plan.effective);
    // Query and options must be stored before run(). Opening the result set fires
    // DBISAMQuery1AfterScroll(), which marks the first row from these two members; set later, they
    // would mark it with the words of the previous search.
    m_searchedQuery = query;
    m_searchedOptions = plan.effective;

    int rows = 0;
    try {
        const QuranSearchResult result = m_search->run(query, options);
        rows = result.rowCount;
        m_repeatTotal = result.repeatTotal;
    } catch (const std::exception&) {
        // A failed search is dropped without a word; the window shows what is left.
        Query* q = AllData->DBISAMQuery1;
        // Rows still in the query after a failure are counted and can be walked. With no repeat
        // total to go by, the row count stands in for it, so 12 rows left show a total of 12.
        rows = q->isOpen() ? q->recordCount() : 0;
        m_repeatTotal = rows;
    }
    // Opening the result set marked its first row with the total of the search before; the
    // first row is shown again with this search's total.
    if (rows > 0 && options.countRepeats)
        DBISAMQuery1AfterScroll();
    else
        writeCounter();
    // The browser button follows the row count, including rows left after a failed search.
    AdvGlassButton6->setEnabled(rows > 0);
    // The aya of the search before, with its marks, would read as a result of this one.
    if (rows == 0)
        RxRichEdit4->setText(noResultText());
    DBGrid2->refresh();
}

QString TFormSearch::noResultText() { return QStringLiteral("لا توجد آية توافق هذا البحث"); }

QString TFormSearch::noKindText() { return QStringLiteral("اختر نوعا واحدا على الأقل من أنواع البحث"); }

// counterText(3, 25, true, 40) gives "مكرر = 40    الموافقات = 3 / 25"; without repeats the part
// before the four spaces is left out. The row comes before the count here, while
// SearchResultBar::counterText() takes the count first.
QString TFormSearch::counterText(int row, int count, bool withRepeats, int repeatTotal)
{
    const QString rows = QStringLiteral("الموافقات = ") + QString::number(row) + QStringLiteral(" / ")
        + QString::number(count);
    if (!withRepeats)
        return rows;
    return QStringLiteral("مكرر = ") + QString::number(repeatTotal) + QStringLiteral("    ") + rows;
}

void TFormSearch::writeCounter()
{
    Q_ASSERT(AllData);
    Query* q = AllData->DBISAMQuery1;
    // Before the first search the label keeps its caption.
    if (m_searchedQuery.isEmpty())
        return;
    // A closed query has no position or count to ask for, so the label then reads 0 / 0. The
    // option is read live from CheckBox5, so ticking it changes the label without a new search.
    const bool open = q->isOpen();
    RxLabel7->setText(counterText(open ? q->recNo() : 0, open ? q->recordCount() : 0, CheckBox5->isChecked(),
        m_repeatTotal));
}

// Turns the current result row into a move of the aya cursor. It runs on every scroll of the query
// and is also called directly after a search that counts repeats. The counter is written even when
// no aya is found, but marking needs the cursor to stand on the right aya.
void TFormSearch::DBISAMQuery1AfterScroll()
{
    Q_ASSERT(AllData);
    Query* q = AllData->DBISAMQuery1;
    Table* ayas = AllData->QrTable;
    bool found = false;
    if (q->isOpen() && !q->isEmpty() && ayas->isOpen()) {
        try {
            // Sura number and aya number together identify an aya. The lookup names the S_A index
            // itself, so it works whichever order the radio buttons have chosen for the table.
            const QVariantList key { q->fieldByName(u"SouraNum").asVariant(),
                q->fieldByName(u"AyaNum").asVariant() };
            found = ayas->findKeyIn(QStringLiteral("S_A"), key);
        } catch (const StoreError&) {
            found = false; // a result set or aya table without its fields: nothing to follow
        }
    }
    writeCounter();
    if (found)
        markMatch();
}

// Requires the aya cursor to be on the result's aya already. The words come from the stored query,
// not from the query box, so typing a new word without searching does not change what is marked in
// the old results.
void TFormSearch::markMatch()
{
    Table* ayas = AllData->QrTable;
    const QString ayat = TAllData::fieldText(ayas, QStringLiteral("Ayat"));
    // The aya may have been current already (no move, no refill): start from clean text.
    RxRichEdit4->setText(ayat);
    // Positions are worked out on the view's own plain text, because they are used as selection
    // offsets in that view; offsets from the raw field could be shifted if the two texts differ.
    const QList<MarkSpan> spans = SearchMarks::everyMatch(RxRichEdit4->plainText(), ayat,
        TAllData::fieldText(ayas, QStringLiteral("Ayatforsrch")), m_searchedQuery, m_searchedOptions);
    // Colour is applied through the selection, one span after another, so the last span remains
    // selected when the loop ends. An empty list simply leaves the clean text.
    for (const MarkSpan& span : spans) {
        RxRichEdit4->setSelection(span.start, span.length);
        RxRichEdit4->setSelectionColor(Qt::red);
    }
    // After a phrase the keys go back to the results, whether or not it was found.
    if (m_searchedOptions.mode == SearchMatchMode::Phrase && isVisible())
        DBGrid2->setFocus();
}

// The window hides only after the bar has accepted the list. With no bar or no rows it stays open,
// so the user is not left without either view.
void TFormSearch::AdvGlassButton6Click()
{
    SearchResultBar* bar = SearchResultBar::instance();
    if (!bar || !bar->showList(ResultSource::Quran))
        return;
    hide();
    if (browser()->isVisible()) {
        browser()->raise();
        browser()->activateWindow();
    }
}

void TFormSearch::AdvGlassButton1Click()
{
    // The typed search lives on its own panel, which covers the whole window.
    Panel13->raise();
    Panel13->show();
    minimizeButton()->raise();
    Edit3->setFocus();
}

// Changes only the order in which the aya table is read. A closed table is ignored, and a failing
// index is reported to the user.
void TFormSearch::setOrder(const QString& index)
{
    Q_ASSERT(AllData);
    if (!AllData->QrTable->isOpen())
        return;
    try {
        AllData->QrTable->setIndexName(index);
    } catch (const StoreError& error) {
        Dialogs::reportError(error, this);
    }
}

void TFormSearch::RadioButton10Click() { setOrder(QStringLiteral("S_A")); }
void TFormSearch::RadioButton11Click() { setOrder(QStringLiteral("SouraName")); }
void TFormSearch::RadioButton12Click() { setOrder(QStringLiteral("AC_N")); }

void TFormSearch::markWrong(bool wrong)
{
    // Goes through NightLook so that the mark has a day colour that can be read back, whatever is
    // on screen.
    NightLook::setColour(Edit1, QPalette::Base, wrong ? QColor(Qt::red) : QColor(Qt::white));
}

// Compares the day colour, as the colour actually shown may differ in the night look. It holds
// only while markWrong() uses the same red.
bool TFormSearch::isMarkedWrong() const
{
    return NightLook::dayColour(Edit1, QPalette::Base) == QColor(Qt::red);
}

// Goes to the chosen sura, then to the aya typed in Edit1 if there is one. With 7 typed, the
// cursor first lands on the sura's first aya by name, its SouraNum is read from that row, and the
// key of that sura and 7 is looked up. An empty box stops after the first step.
void TFormSearch::RxDBLookupCombo2Change()
{
    Q_ASSERT(AllData);
    if (!AllData->QrTable->isOpen())
        return;
    Table* ayas = AllData->QrTable;
    // The sura's first aya in the order the table is in now.
    if (!ayas->locate(QStringLiteral("SouraName"), { RxDBLookupCombo2->text() })) {
        markWrong(true);
        return;
    }
    markWrong(false);
    const QString typed = Edit1->text().trimmed();
    if (typed.isEmpty())
        return;
    bool whole = false;
    // whole turns false for text such as 7a or a number too large for 64 bits; both get the
    // message rather than the red mark.
    const qlonglong aya = typed.toLongLong(&whole);
    if (!whole) {
        // The cursor stays on the sura's first aya; the order was never changed.
        Dialogs::showMessage(QStringLiteral("'%1' ليس عدداً صحيحاً").arg(typed), this);
        return;
    }
    const QVariant sura = ayas->fieldByName(u"SouraNum").asVariant();
    // Red here means a valid number that this sura does not have, for example 300 in a sura of 286
    // ayas.
    markWrong(!ayas->findKeyIn(QStringLiteral("S_A"), { sura, aya }));
}

// Enter repeats the full path, so the aya is sought in the sura named in the picker even if the
// cursor has since moved to another.
void TFormSearch::Edit1Enter() { RxDBLookupCombo2Change(); }

// Closing only hides the window; its results and options are there at the next showing. The linked
// tables are put back at once unless a typed walk is still using them.
void TFormSearch::CloseButtonClick()
{
    hide();
    browser()->update();
    if (isTypedSearchRunning()) {
        // The walk holds the tables: it stops after its record and puts them back itself.
        m_typed->requestStop();
        return;
    }
    resetLinkedTables();
}

// The whole application goes to the task bar at once, through the main window.
void TFormSearch::MinimizeButtonClick() { minimizeThroughMainWindow(); }

// ---------------------------------------------------------------------------------------------
// The typed search panel

namespace {

// Ties each box's object name to the member that points to it, so buildTypedPanel() can create the
// boxes in a loop. A box without an entry here still appears and is still searched, because
// typedOptions() goes by name, but its member is never filled in.
const std::pair<const char*, FlatCheckBox * TFormSearch::*> kindBoxes[] = {
    { "PCheck1", &TFormSearch::PCheck1 }, { "PCheck2", &TFormSearch::PCheck2 },
    { "PCheck3", &TFormSearch::PCheck3 }, { "PCheck4", &TFormSearch::PCheck4 },
    { "PCheck5", &TFormSearch::PCheck5 }, { "PCheck6", &TFormSearch::PCheck6 },
    { "PCheck8", &TFormSearch::PCheck8 }, { "PCheck9", &TFormSearch::PCheck9 },
    { "PCheck10", &TFormSearch::PCheck10 }, { "PCheck11", &TFormSearch::PCheck11 },
    { "PCheck12", &TFormSearch::PCheck12 }, { "PCheck13", &TFormSearch::PCheck13 },
    { "PCheck14", &TFormSearch::PCheck14 }, { "PCheck17", &TFormSearch::PCheck17 },
    { "PCheck18", &TFormSearch::PCheck18 }, { "PCheck19", &TFormSearch::PCheck19 }
};

// A name that no kind lists comes back unchanged, so the box shows its own name instead of an
// empty caption.
QString captionOf(const QString& box)
{
    for (const TypedKind& kind : TypedKinds::all()) {
        for (const TypedKindBox& b : kind.boxes) {
            if (b.checkBox == box)
                return b.caption;
        }
    }
    return box;
}

} // namespace

QString TFormSearch::typedCountText(int rows)
{
    return QStringLiteral("الموافقات   ") + QString::number(rows);
}

// Built hidden, and only after buildQueryArea(), whose folding box it mirrors. The panel takes the
// window's size at this moment and relies on that size staying fixed.
void TFormSearch::buildTypedPanel()
{
    // The panel covers the whole window, frame and all; the window's "-" stays above it and
    // the panel's own "X" stands where the window's would.
    Panel13 = new QWidget(this);
    Panel13->setObjectName(QStringLiteral("Panel13"));
    Panel13->setGeometry(rect());
    auto* background = new BackgroundPicture(Panel13);
    background->setGeometry(Panel13->rect());

    auto* title = new QLabel(QStringLiteral("البحث النوعي"), Panel13);
    title->setGeometry(250, 10, 300, 30);
    title->setAlignment(Qt::AlignCenter);
    title->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 20, true));
    setTextColour(title, maroon());

    AdvGlassButton2 = makeButton<GlassButton>(Panel13, "AdvGlassButton2", QStringLiteral("X"),
        closeButton()->geometry());
    AdvGlassButton2->setFocusPolicy(Qt::NoFocus);
    AdvGlassButton2->setToolTip(QStringLiteral("إغلاق البحث النوعي"));
    connect(AdvGlassButton2, &QAbstractButton::clicked, this, &TFormSearch::AdvGlassButton2Click);

    // The kinds, on a plate of their own down the right-hand side, in the panel's order.
    CalmPanel* kinds = makePanel(Panel13, QRect(592, 46, 180, 538));
    auto* kindsTitle = new QLabel(QStringLiteral("مجالات البحث"), kinds);
    kindsTitle->setGeometry(8, 6, 164, 24);
    kindsTitle->setAlignment(Qt::AlignCenter);
    kindsTitle->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 15, true));
    setTextColour(kindsTitle, maroon());
    const QStringList order = TypedKinds::panelOrder();
    // Each row takes 31 pixels: 28 for the box and 3 of space. The fourth box starts at 34 + 3 *
    // 31 = 127. A sixteenth ends at 34 + 15 * 31 + 28 = 527, inside the plate's 538, while a
    // seventeenth would end at 558 and be cut off.
    for (int i = 0; i < order.size(); ++i) {
        const QString& name = order[i];
        // The temporary byte array lives until the end of this statement, which is long enough
        // because makeCheck() copies the name into a QString.
        auto* box = makeCheck(kinds, name.toLatin1().constData(), captionOf(name),
            QRect(8, 34 + i * 31, 164, 28));
        box->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 14, true));
        for (const auto& [boxName, member] : kindBoxes) {
            if (name == QLatin1String(boxName))
                this->*member = box;
        }
    }

    // The term and the two buttons of the search.
    Edit3 = new QLineEdit(Panel13);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit3->setGeometry(262, 52, 322, 34);
    Edit3->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 18, true));
    Edit3->setToolTip(QStringLiteral("الكلمة أو العبارة المطلوبة"));
    connect(Edit3, &QLineEdit::returnPressed, this, &TFormSearch::Edit3KeyEnter);
    AdvGlassButton8 = makeButton<GlowButton>(Panel13, "AdvGlassButton8", QStringLiteral("بدء البحث"),
        QRect(146, 52, 108, 34));
    connect(AdvGlassButton8, &QAbstractButton::clicked, this, &TFormSearch::AdvGlassButton8Click);
    AdvGlassButton4 = makeButton<GlassButton>(Panel13, "AdvGlassButton4", QStringLiteral("توقـــــــف"),
        QRect(28, 52, 110, 34));
    // Stop is available only while a walk runs: the start button turns it on and the finish turns
    // it off.
    AdvGlassButton4->setEnabled(false);
    connect(AdvGlassButton4, &QAbstractButton::clicked, this, &TFormSearch::AdvGlassButton4Click);

    // Exact or approximate; all suras or one.
    CalmPanel* options = makePanel(Panel13, QRect(28, 94, 556, 76));
    auto* matching = new QButtonGroup(Panel13);
    RadioButton7 = makeOption(options, matching, "RadioButton7", QStringLiteral("بحث مطابق"),
        QRect(420, 6, 128, 28));
    RadioButton8 = makeOption(options, matching, "RadioButton8", QStringLiteral("بحث تقريبي"),
        QRect(280, 6, 132, 28), true);
    auto* suras = new QButtonGroup(Panel13);
    RadioButton13 = makeOption(options, suras, "RadioButton13", QStringLiteral("جميــع السور"),
        QRect(420, 40, 128, 28), true);
    RadioButton14 = makeOption(options, suras, "RadioButton14", QStringLiteral("سورة محددة"),
        QRect(280, 40, 132, 28));
    connect(RadioButton13, &QAbstractButton::clicked, this, &TFormSearch::RadioButton13Click);
    connect(RadioButton14, &QAbstractButton::clicked, this, &TFormSearch::RadioButton14Click);
    RxDBLookupCombo4 = new DBLookupCombo(options);
    RxDBLookupCombo4->setObjectName(QStringLiteral("RxDBLookupCombo4"));
    RxDBLookupCombo4->setGeometry(92, 39, 180, 30);
    RxDBLookupCombo4->setDropDownCount(10);
    RxDBLookupCombo4->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 15, true));
    RxDBLookupCombo4->setToolTip(QStringLiteral("اسم السورة"));
    // Usable only with the single-sura option, which starts off.
    RxDBLookupCombo4->setEnabled(false);
    connect(RxDBLookupCombo4, &QComboBox::activated, this, &TFormSearch::RxDBLookupCombo4Change);
    // Letter folding is one remembered choice with the Quran search's own box.
    typedFold = makeCheck(options, "typedFold", m_matching->searchFold->text(), QRect(8, 6, 264, 28));
    typedFold->setFont(m_matching->searchFold->font());
    typedFold->setToolTip(m_matching->searchFold->toolTip());
    // The state is copied before the connections are made, so setting it does not echo into the
    // other box.
    typedFold->setChecked(m_matching->searchFold->isChecked());
    // The two boxes drive each other. This does not loop, because setChecked() emits toggled only
    // when the state really changes: the echo finds the box already right and ends there.
    connect(typedFold, &QAbstractButton::toggled, m_matching->searchFold, &QAbstractButton::setChecked);
    connect(m_matching->searchFold, &QAbstractButton::toggled, typedFold, &QAbstractButton::setChecked);

    // The results: the kind and the line of context with the match in brackets.
    DBAdvGrid1 = new DataGrid(Panel13);
    DBAdvGrid1->setObjectName(QStringLiteral("DBAdvGrid1"));
    DBAdvGrid1->setGeometry(28, 178, 556, 360);
    DBAdvGrid1->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 14, true));
    DBAdvGrid1->setRowHeight(51);
    DBAdvGrid1->setWordWrap(true);
    DBAdvGrid1->setColumns({ { QStringLiteral("itemname"), QStringLiteral("النوع"), 150, Qt::AlignCenter },
        { QStringLiteral("text"), QStringLiteral("النص"), 394 } });

    // Below the grid while a search runs, and after a stop; the grid gives it room.
    typedProgressRow = new TypedProgressRow(Panel13);
    // The row ends at 506 + 32 = 538, exactly where the full-height grid ends at 178 + 360, so the
    // grid must be shortened whenever the row is visible.
    typedProgressRow->setGeometry(28, 506, 556, 32);
    connect(typedProgressRow, &TypedProgressRow::stopRequested, this, &TFormSearch::AdvGlassButton4Click);

    Label2 = new QLabel(typedCountText(0), Panel13);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(28, 546, 200, 32);
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 16, true));
    setTextColour(Label2, maroon());
    AdvGlassButton5 = makeButton<GlassButton>(Panel13, "AdvGlassButton5",
        QStringLiteral("عرض بالنافذة الرئيسية"), QRect(392, 546, 192, 32));
    AdvGlassButton5->setEnabled(false);
    connect(AdvGlassButton5, &QAbstractButton::clicked, this, &TFormSearch::AdvGlassButton5Click);

    // Hidden explicitly, since the panel would otherwise appear together with the window.
    // AdvGlassButton1Click() shows it.
    Panel13->hide();
}

// Gathers all the tables a walk reads, and the one it writes its results to. Without a data module
// the set is returned as constructed.
TypedSearchTables TFormSearch::typedTables() const
{
    TypedSearchTables tables;
    if (!AllData)
        return tables;
    tables.quraat = AllData->QuraatTable;
    tables.links = AllData->LinkTable;
    tables.sourInfo = AllData->S_infoTable;
    tables.infoLink = AllData->InfoTable;
    tables.ayatId = AllData->AyatIDTb;
    tables.results = AllData->MemoryTable;
    return tables;
}

// Called when a window or panel closes and before a list goes to the browser, but not while a walk
// runs, as the walk still needs its own positions. Closed tables are passed as null, and the aya
// id and results tables are not passed at all.
void TFormSearch::resetLinkedTables()
{
    if (!AllData)
        return;
    // The linked tables stand on the current aya again; one that never opened stays closed.
    auto ifOpen = [](Table* t) { return t->isOpen() ? t : nullptr; };
    TypedSearchTables tables;
    tables.quraat = ifOpen(AllData->QuraatTable);
    tables.links = ifOpen(AllData->LinkTable);
    tables.sourInfo = ifOpen(AllData->S_infoTable);
    tables.infoLink = ifOpen(AllData->InfoTable);
    try {
        TypedSearch::resetLinkedTables(tables);
    } catch (const StoreError& error) {
        Dialogs::reportError(error, this);
    }
}

// Takes a copy of the panel's state, so edits made during the walk do not affect it. A single-sura
// search with nothing picked carries an empty sura name.
TypedSearchOptions TFormSearch::typedOptions() const
{
    TypedSearchOptions o;
    o.term = Edit3->text();
    o.exact = RadioButton7->isChecked();
    for (const QString& name : TypedKinds::checkBoxes()) {
        if (auto* box = findChild<QCheckBox*>(name); box && box->isChecked())
            o.checkBoxes << name;
    }
    o.oneSura = RadioButton14->isChecked();
    o.suraName = RxDBLookupCombo4->currentIndex() >= 0 ? RxDBLookupCombo4->text() : QString();
    o.fold = typedFold->isChecked();
    return o;
}

bool TFormSearch::isTypedSearchRunning() const { return m_typed && m_typed->isRunning(); }

void TFormSearch::Edit3KeyEnter()
{
    if (!TextRoutines::trimmedText(Edit3->text()).isEmpty())
        AdvGlassButton8Click();
}

// Validates, shows the running state and starts the walk, then returns while the search goes on.
// Results arrive through typedSearchFinished(), so nothing after start() may assume they are
// complete.
void TFormSearch::AdvGlassButton8Click()
{
    // A second start while a walk runs (from the events the walk lets through) is refused.
    if (!AllData || isTypedSearchRunning())
        return;
    const TypedSearchOptions options = typedOptions();
    if (TextRoutines::trimmedText(options.term).isEmpty())
        return;
    // Nothing ticked would search nothing and find nothing without a word.
    if (options.checkBoxes.isEmpty()) {
        Label2->setText(noKindText());
        return;
    }

    // The hooks let the walk act on the pointer and the data module without knowing about this
    // window. Each one that switches something on has a partner that switches it off, which
    // matters for the pointer, as Qt stacks override cursors.
    TypedSearchHooks hooks;
    hooks.busyPointer = [](bool busy) {
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    };
    // The walk of InfoLink.DAT visits every aya: its after-move work and its bound views
    // sleep meanwhile.
    hooks.beforeInfoLinkWalk = [] {
        AllData->InfoRefreshSuspended = true;
        AllData->InfoTable->disableControls();
    };
    hooks.afterInfoLinkWalk = [] {
        if (!AllData)
            return; // a walk ended by the shutdown
        AllData->InfoTable->enableControls();
        AllData->InfoRefreshSuspended = false;
    };
    // Made at the first search and kept, so the signals are connected once; connecting on every
    // start would run the finish once for each search done so far.
    if (!m_typed) {
        m_typed = new TypedSearchSlices(this);
        connect(m_typed, &TypedSearchSlices::finished, this, &TFormSearch::typedSearchFinished);
        connect(m_typed, &TypedSearchSlices::progressed, typedProgressRow, &TypedProgressRow::progressed);
    }
    // Set before every start, so a changed slice length takes effect with the next search.
    m_typed->setSliceMs(m_typedEventSliceMs);

    Label2->clear();
    AdvGlassButton4->setEnabled(true);
    AdvGlassButton5->setEnabled(false);
    DBAdvGrid1->refresh();
    // The running state is put up before start(), so progress has a visible row to write to.
    typedProgressRow->started();
    showTypedProgressRow(true);
    // The walk goes on from the event loop; the finish below comes when it ends.
    m_searchedTyped = options;
    // When the start is refused, the stop button, the progress row and the grid height go back to
    // rest here, because no walk was begun that would do so at its end.
    if (!m_typed->start(typedTables(), std::move(hooks), options)) {
        AdvGlassButton4->setEnabled(false);
        typedProgressRow->hide();
        showTypedProgressRow(false);
    }
}

// With the row shown the grid ends at 178 + 320 = 498, which leaves 8 pixels above the row at 506;
// otherwise it takes the full 360.
void TFormSearch::showTypedProgressRow(bool shown)
{
    DBAdvGrid1->setGeometry(28, 178, 556, shown ? 320 : 360);
}

// Runs at the end of a walk, which can be after the panel or the window has been closed, so it
// must not rely on either being visible.
void TFormSearch::typedSearchFinished(const TypedSearchResult& result)
{
    // An error ends the walk without a word; what was found stays and is counted.
    if (AllData)
        AllData->InfoRefreshSuspended = false;
    Label2->setText(typedCountText(result.rows));
    AdvGlassButton4->setEnabled(false);
    typedProgressRow->finished(result);
    // Asks whether the row would show if the panel did. Plain isVisible() would be false with the
    // panel closed, and the grid would then cover a row that reappears with the panel.
    showTypedProgressRow(typedProgressRow->isVisibleTo(Panel13));
    DBAdvGrid1->refresh();
    AdvGlassButton5->setEnabled(result.rows > 0);
}

// Only asks for a stop. The buttons and counter change later, when the walk has ended and
// typedSearchFinished() runs.
void TFormSearch::AdvGlassButton4Click()
{
    if (m_typed)
        m_typed->requestStop();
}

void TFormSearch::RadioButton13Click()
{
    // The choice is cleared as well as locked, so going back to the single-sura option starts with
    // no sura picked.
    RxDBLookupCombo4->setCurrentIndex(-1);
    RxDBLookupCombo4->setEnabled(false);
}

void TFormSearch::RadioButton14Click() { RxDBLookupCombo4->setEnabled(true); }

// Moves the aya id table to the picked sura. An empty picker or a closed table leaves the position
// alone.
void TFormSearch::RxDBLookupCombo4Change()
{
    if (AllData && AllData->AyatIDTb->isOpen() && RxDBLookupCombo4->currentIndex() >= 0)
        AllData->AyatIDTb->locate(QStringLiteral("SouraName"), { RxDBLookupCombo4->text() });
}

// Refused during a walk, since the results table is still being filled and the linked tables are
// in use.
void TFormSearch::AdvGlassButton5Click()
{
    if (!AllData || isTypedSearchRunning())
        return;
    // Must come before showList(), which moves the aya cursor: the linked tables have to be
    // following the current aya again by then.
    resetLinkedTables();
    SearchResultBar* bar = SearchResultBar::instance();
    if (!bar || !bar->showList(ResultSource::Typed))
        return;
    hide();
    // The browser's find is ready with the term; a changed box starts the find afresh.
    browser()->Edit2->setText(Edit3->text());
    if (browser()->isVisible()) {
        browser()->raise();
        browser()->activateWindow();
    }
}

// Closes the panel only and returns to the Quran search below it. During a walk the refresh flag
// is left alone here, as typedSearchFinished() clears it once the tables are free.
void TFormSearch::AdvGlassButton2Click()
{
    Panel13->hide();
    if (isTypedSearchRunning()) {
        // The walk holds the tables: it stops after its record and puts them back itself.
        m_typed->requestStop();
        return;
    }
    resetLinkedTables();
    if (AllData)
        AllData->InfoRefreshSuspended = false;
}

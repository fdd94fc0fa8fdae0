// The books window: building the screen, opening the two book cursors, the outline with its
// book list, stepping and search, the chapter text, the search in all books with its result
// list, the find in the shown text and the copy menu.
#include "books/TBooksForm.h"

#include "browser/BrowserLook.h"
#include "platform/richtext/CopyMenu.h"
#include "platform/richtext/RichView.h"
#include "platform/table/DataSource.h"
#include "platform/table/Query.h"
#include "platform/table/StoreError.h"
#include "platform/table/Table.h"
#include "platform/widgets/BackgroundPicture.h"
#include "platform/widgets/CalmStyle.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/FontFit.h"
#include "platform/widgets/GlassButton.h"
#include "platform/widgets/GlowButton.h"
#include "platform/widgets/GradientListBox.h"
#include "platform/widgets/Outline.h"
#include "search/FindInRichText.h"
#include "search/FoldedFind.h"
#include "search/LetterFolding.h"
#include "search/SearchOptionBoxes.h"
#include "search/TextRoutines.h"
#include "search/Windows1256.h"
#include "store/ContentRoot.h"
#include "store/ContentSchemas.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QTextCharFormat>

// The destructor sets this back to nullptr when the window it points at is destroyed, so test it
// before use.
TBooksForm* BooksForm = nullptr;

using namespace BrowserLook;

namespace {

// Geometry of the screen, absolute from the window's left edge.
const QRect outlineArea(16, 80, 768, 212);
// Both modes share these two rectangles: the result grid lies exactly over the outline, and the
// result text exactly over the chapter text. background() draws its frames from the same values,
// so a change here moves the widgets and their frames together.
const QRect textArea(16, 334, 768, 214);
constexpr int toolRowTop = 300;
constexpr int bottomRowTop = 556;

// Reads a field of the current record as text. A null, closed or empty cursor gives an empty
// string, so the scroll handlers can run without a record and simply show nothing.
QString textOf(const Dataset* cursor, const char* field)
{
    if (!cursor || !cursor->isOpen() || cursor->isEmpty())
        return {};
    return cursor->fieldByName(QString::fromLatin1(field)).asString();
}

// Splits a stored text into lines by position, because line n of the codes belongs to item n of
// the outline. Empty lines in the middle are therefore kept; only the one after a final line break
// goes. "12\r\n\r\n15\r\n" gives "12", "" and "15", and an empty text gives no lines at all.
QStringList linesOf(const QString& text)
{
    // "\r\n" has to stand first in the pattern, or a Windows line end would count as two breaks
    // and shift the lines after it.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(breaks);
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QRect& geometry, const QFont& font,
    const QColor& colour)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    setTextColour(label, colour);
    return label;
}

QLineEdit* makeEdit(QWidget* parent, const char* name, const QRect& geometry, const QString& hint)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(geometry);
    edit->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 15, true));
    edit->setPlaceholderText(hint);
    edit->setToolTip(hint);
    return edit;
}

RichView* makeTextView(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* view = new RichView(parent);
    view->setObjectName(QString::fromLatin1(name));
    view->setGeometry(geometry);
    view->setFont(arabicFont(QStringLiteral("Traditional Arabic"), 21));
    // The right button is handled in eventFilter, which opens PopupMenu1, so the view must not
    // bring up a menu of its own.
    view->setContextMenuPolicy(Qt::NoContextMenu);
    view->setFrameShape(QFrame::NoFrame);
    QPalette pal = view->palette();
    pal.setColor(QPalette::Base, pageColour());
    pal.setColor(QPalette::Text, ink());
    view->setPalette(pal);
    return view;
}

} // namespace

TBooksForm::TBooksForm(QWidget* parent)
    : FramelessWindow(parent)
{
    setObjectName(QStringLiteral("BooksForm"));
    setWindowTitle(QStringLiteral("مصنفات توفانيل علوم القرآن العظيم"));
    resize(windowWidth, windowHeight);
    // The books' tables and controls wait for the window's first showing.
    setInside([this] { buildInsideControls(); });
    // Runs before the inside controls exist, so FormActivate must not touch the tables or the
    // controls made in buildInsideControls.
    FormActivate();
}

// Builds in an order that matters. The cursors and their data sources come first because the grid
// is bound to DSQryBooks in buildResults. The controls come next, since the scroll handlers write
// into them. The handlers are connected after that, and the tables are opened last, so a scroll
// signalled during opening finds everything in place.
void TBooksForm::buildInsideControls()
{
    BooksTable = new Table(this);
    BooksTable->setObjectName(QStringLiteral("BooksTable"));
    BooksDataTable = new Table(this);
    BooksDataTable->setObjectName(QStringLiteral("BooksDataTable"));
    QryBooks = new Query(this);
    QryBooks->setObjectName(QStringLiteral("QryBooks"));
    BooksDs = new DataSource(BooksTable, this);
    BooksDs->setObjectName(QStringLiteral("BooksDs"));
    BooksDataDs = new DataSource(BooksDataTable, this);
    BooksDataDs->setObjectName(QStringLiteral("BooksDataDs"));
    DSQryBooks = new DataSource(QryBooks, this);
    DSQryBooks->setObjectName(QStringLiteral("DSQryBooks"));

    buildHeader();
    buildBrowsing();
    buildResults();
    buildFindAndCopy();
    // The list drops over the outline and the header band.
    JvgListBox1->raise();

    connect(BooksTable, &Dataset::afterScroll, this, &TBooksForm::BooksTableAfterScroll);
    connect(BooksDataTable, &Dataset::afterScroll, this, &TBooksForm::BooksDataTableAfterScroll);
    connect(QryBooks, &Dataset::afterScroll, this, &TBooksForm::QryBooksAfterScroll);
    openTables();
}

TBooksForm::~TBooksForm()
{
    // Only the window the global points at clears it; destroying another instance leaves it alone.
    if (BooksForm == this)
        BooksForm = nullptr;
}

void TBooksForm::buildHeader()
{
    Image1 = backgroundPicture();
    // Painted when the window is first shown: it is not at start-up.
    Image1->setPictureSource([this] { return background(); });
    connect(Image1, &BackgroundPicture::clicked, this, &TBooksForm::Image1Click);
    CloseButton = closeButton();
    MinimizeButton = minimizeButton();
    connect(CloseButton, &QAbstractButton::clicked, this, &TBooksForm::CloseButtonClick);
    connect(MinimizeButton, &QAbstractButton::clicked, this, &TBooksForm::MinimizeButtonClick);

    // The title's marks stay inside its bar: the size is the largest whose line fits it.
    RxLabel1 = makeLabel(this, "RxLabel1", QRect(96, 40, 560, 34),
        FontFit::toHeight(arabicFont(QStringLiteral("Traditional Arabic"), 23, true), 32), maroon());
    RxLabel1->setCursor(Qt::PointingHandCursor);
    RxLabel1->setToolTip(QStringLiteral("قائمة المصنفات"));
    // A QLabel has no clicked signal, so the press on the title is caught in eventFilter and
    // passed to RxLabel1Click.
    RxLabel1->installEventFilter(this);

    AdvGlassButton7 = makeButton<GlassButton>(this, "AdvGlassButton7", QStringLiteral("•"),
        QRect(744, 45, 24, 24));
    AdvGlassButton7->setToolTip(QStringLiteral("قائمة المصنفات"));
    connect(AdvGlassButton7, &QAbstractButton::clicked, this, &TBooksForm::AdvGlassButton7Click);

    JvgListBox1 = new GradientListBox(this);
    JvgListBox1->setObjectName(QStringLiteral("JvgListBox1"));
    JvgListBox1->setGeometry(136, 64, 528, 240);
    JvgListBox1->setFont(arabicFont(QStringLiteral("Traditional Arabic"), 19, true));
    JvgListBox1->addItems(bookListEntries());
    // Tall enough for all seven books, so the list never needs a scroll bar.
    int rows = 0;
    for (int i = 0; i < JvgListBox1->count(); ++i)
        rows += JvgListBox1->sizeHintForRow(i);
    // Row heights plus the frame at top and bottom and two pixels to spare: seven rows of 40 with
    // a frame of 1 would give 280 + 2 + 2 = 284. The height set with setGeometry above is only
    // provisional.
    JvgListBox1->resize(JvgListBox1->width(), rows + 2 * JvgListBox1->frameWidth() + 2);
    JvgListBox1->hide();
    connect(JvgListBox1, &QListWidget::itemClicked, this, &TBooksForm::JvgListBox1Click);
}

void TBooksForm::buildBrowsing()
{
    olnAboab = new Outline(this);
    olnAboab->setObjectName(QStringLiteral("olnAboab"));
    olnAboab->setGeometry(outlineArea);
    olnAboab->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 16, true));
    olnAboab->setFrameShape(QFrame::NoFrame);
    connect(olnAboab, &Outline::itemChosen, this, &TBooksForm::olnAboabClick);

    RxRichEdit1 = makeTextView(this, "RxRichEdit1", textArea);
    RxRichEdit1->installEventFilter(this);
    // Two filters are needed because a scrolling view receives mouse presses on its viewport,
    // while the focus events go to the view itself. eventFilter looks for the first on viewport()
    // and for the second on the view.
    RxRichEdit1->viewport()->installEventFilter(this);

    edtTreeSearch = makeEdit(this, "edtTreeSearch", QRect(616, toolRowTop, 168, 28),
        QStringLiteral("بحث بالشجرة"));
    // Typing resets the search position through edtTreeSearchChange; Enter does the same as the
    // button beside the box.
    connect(edtTreeSearch, &QLineEdit::textChanged, this, &TBooksForm::edtTreeSearchChange);
    connect(edtTreeSearch, &QLineEdit::returnPressed, this, &TBooksForm::AdvGlowButton1Click);
    AdvGlowButton1 = makeButton<GlowButton>(this, "AdvGlowButton1", QStringLiteral("بحث"),
        QRect(558, toolRowTop, 54, 28));
    AdvGlowButton1->setToolTip(QStringLiteral("بحث بالشجرة"));
    connect(AdvGlowButton1, &QAbstractButton::clicked, this, &TBooksForm::AdvGlowButton1Click);

    Label3 = makeLabel(this, "Label3", QRect(300, toolRowTop, 200, 28),
        arabicFont(QStringLiteral("Simplified Arabic"), 16, true), maroon());
    Label3->setToolTip(QStringLiteral("الجزء / الصفحة"));

    // In a right-to-left reading the next item is further to the left.
    PriorBtn = makeButton<GlassButton>(this, "PriorBtn", QStringLiteral("السابق"),
        QRect(106, toolRowTop, 84, 28));
    PriorBtn->setToolTip(QStringLiteral("السابق"));
    NxtBtn = makeButton<GlassButton>(this, "NxtBtn", QStringLiteral("التالي"), QRect(16, toolRowTop, 84, 28));
    NxtBtn->setToolTip(QStringLiteral("التالي"));
    connect(NxtBtn, &QAbstractButton::clicked, this, &TBooksForm::NxtBtnClick);
    connect(PriorBtn, &QAbstractButton::clicked, this, &TBooksForm::PriorBtnClick);
}

void TBooksForm::buildResults()
{
    AdvGlassButton2 = makeButton<GlassButton>(this, "AdvGlassButton2", QStringLiteral("بحث بجميع المصنفات"),
        QRect(16, bottomRowTop, 176, 28));
    AdvGlassButton2->setToolTip(QStringLiteral("بحث بجميع المصنفات"));
    connect(AdvGlassButton2, &QAbstractButton::clicked, this, &TBooksForm::AdvGlassButton2Click);

    // Has the same rectangle as edtTreeSearch, as AdvGlowButton2 has that of AdvGlowButton1. Only
    // one pair may be visible at a time; AdvGlassButton2Click and AdvGlowButton3Click swap them.
    Edit3 = makeEdit(this, "Edit3", QRect(616, toolRowTop, 168, 28), QStringLiteral("بحث بجميع المصنفات"));
    connect(Edit3, &QLineEdit::returnPressed, this, &TBooksForm::AdvGlowButton2Click);
    AdvGlowButton2 = makeButton<GlowButton>(this, "AdvGlowButton2", QStringLiteral("بحث"),
        QRect(558, toolRowTop, 54, 28));
    AdvGlowButton2->setToolTip(QStringLiteral("بدء البحث بجميع المصنفات"));
    connect(AdvGlowButton2, &QAbstractButton::clicked, this, &TBooksForm::AdvGlowButton2Click);
    AdvGlowButton3 = makeButton<GlowButton>(this, "AdvGlowButton3", QStringLiteral("عودة"),
        QRect(500, toolRowTop, 54, 28));
    AdvGlowButton3->setToolTip(QStringLiteral("عودة لنافذة التصفح"));
    connect(AdvGlowButton3, &QAbstractButton::clicked, this, &TBooksForm::AdvGlowButton3Click);

    DBGrid1 = new DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(outlineArea);
    DBGrid1->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 14, true));
    DBGrid1->horizontalHeader()->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 14, true));
    DBGrid1->setShowGrid(true);
    DBGrid1->setGridStyle(Qt::SolidLine);
    DBGrid1->setWordWrap(false);
    DBGrid1->setRowHeight(26);
    // The narrow volume and page columns keep their widths; the five fit the grid's width.
    DBGrid1->horizontalHeader()->setMinimumSectionSize(24);
    DBGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The current row stays marked while the reader is in the text below.
    QPalette pal = DBGrid1->palette();
    pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
        pal.color(QPalette::Active, QPalette::HighlightedText));
    DBGrid1->setPalette(pal);
    const Qt::Alignment centred = Qt::AlignCenter;
    // The widths add up to 752 of the grid's 768 pixels. With the horizontal scroll bar switched
    // off, a wider set would push the last column out of reach, so widening one column means
    // narrowing another.
    DBGrid1->setColumns({
        { QStringLiteral("Kitab"), QStringLiteral("الكتاب"), 246 },
        { QStringLiteral("Bab"), QStringLiteral("الباب"), 258 },
        { QStringLiteral("Class"), QStringLiteral("الفصل"), 178 },
        { QStringLiteral("Part"), QStringLiteral("جزء"), 33, centred },
        { QStringLiteral("Page"), QStringLiteral("صفحة"), 37, centred },
    });
    DBGrid1->setDataSource(DSQryBooks);

    RxRichEdit3 = makeTextView(this, "RxRichEdit3", textArea);
    RxRichEdit3->installEventFilter(this);
    RxRichEdit3->viewport()->installEventFilter(this);

    Label2 = makeLabel(this, "Label2", QRect(300, toolRowTop, 200, 28),
        arabicFont(QStringLiteral("Simplified Arabic"), 16, true), Qt::red);
    Label2->setToolTip(QStringLiteral("رقم النتيجة / عدد النتائج"));
    RxLabel2 = makeLabel(this, "RxLabel2", QRect(656, 40, 112, 34),
        arabicFont(QStringLiteral("Simplified Arabic"), 17, true), maroon());
    RxLabel2->setText(QStringLiteral("نتائج البحث"));
    RxLabel2->installEventFilter(this);

    // The window starts in browsing mode. Hiding DBGrid1 matters most here, because
    // showingResults() reads the mode from it. The casts give the list one element type, which the
    // loop over a braced list needs.
    for (QWidget* w : { static_cast<QWidget*>(Edit3), static_cast<QWidget*>(AdvGlowButton2),
             static_cast<QWidget*>(AdvGlowButton3), static_cast<QWidget*>(DBGrid1),
             static_cast<QWidget*>(RxRichEdit3), static_cast<QWidget*>(Label2),
             static_cast<QWidget*>(RxLabel2) })
        w->hide();
}

void TBooksForm::buildFindAndCopy()
{
    Edit2 = makeEdit(this, "Edit2", QRect(616, bottomRowTop, 168, 28), QStringLiteral("بحث بالنص المعروض"));
    connect(Edit2, &QLineEdit::textChanged, this, &TBooksForm::Edit2Change);
    connect(Edit2, &QLineEdit::returnPressed, this, &TBooksForm::AdvGlowButton4Click);
    AdvGlowButton4 = makeButton<GlowButton>(this, "AdvGlowButton4", QStringLiteral("بحث"),
        QRect(558, bottomRowTop, 54, 28));
    AdvGlowButton4->setToolTip(QStringLiteral("بحث"));
    connect(AdvGlowButton4, &QAbstractButton::clicked, this, &TBooksForm::AdvGlowButton4Click);

    PopupMenu1 = new CopyMenu(QStringLiteral("N1"), QStringLiteral("N2"), this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 15, true));
    N1 = PopupMenu1->copyAllAction();
    N2 = PopupMenu1->copySelectionAction(); // the menu copies from the view it was opened on
}

// Paints the whole backdrop in window coordinates, so its numbers must match the geometry given to
// the controls: the band at (16, 40), 768 by 34, lies behind RxLabel1, and the two frames follow
// outlineArea and textArea.
QPixmap TBooksForm::background() const
{
    QPixmap picture = CalmStyle::backgroundPicture(size());
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setLayoutDirection(Qt::RightToLeft);

    // The title line beside the window's own buttons.
    painter.setPen(maroon());
    painter.setFont(arabicFont(QStringLiteral("Monotype Koufi"), 18, true));
    // The painter's right-to-left direction would swap left and right alignment; AlignAbsolute
    // keeps AlignRight at the physical right edge.
    painter.drawText(QRect(420, 8, 278, 32), Qt::AlignVCenter | Qt::AlignAbsolute | Qt::AlignRight,
        QStringLiteral("المصنفـــــــــــــــــات"));

    // The band of the book's name.
    QLinearGradient band(0, 40, 0, 74);
    band.setColorAt(0, QColor(250, 240, 214));
    band.setColorAt(1, QColor(236, 218, 178));
    painter.setBrush(band);
    painter.setPen(QPen(frameColour(), 1.2));
    painter.drawRoundedRect(QRectF(16, 40, 768, 34), 8, 8);
    CalmStyle::paintStar(painter, QPointF(34, 57), 7, CalmStyle::ornament());

    // Frames around the outline and the text, and a rule between the rows of controls.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(frameColour(), 1.2));
    // The frames are drawn three pixels outside the areas, so the widgets lying on them do not
    // cover the lines.
    painter.drawRoundedRect(QRectF(outlineArea).adjusted(-3, -3, 3, 3), 5, 5);
    painter.drawRoundedRect(QRectF(textArea).adjusted(-3, -3, 3, 3), 5, 5);
    return picture;
}

// Sets up both cursors and opens them. The chapters are the detail side: linked by BookId to the
// current record of BooksTable, they follow the chosen book without code of their own.
void TBooksForm::openTables()
{
    BooksTable->setFolder(ContentRoot::dataFolder());
    BooksTable->setTableName(QStringLiteral("QBooks.DAT"));
    BooksTable->setSchema(contentSchema(u"QBooks.DAT"));
    BooksDataTable->setFolder(ContentRoot::dataFolder());
    BooksDataTable->setTableName(QStringLiteral("NewBooks.DAT"));
    BooksDataTable->setSchema(contentSchema(u"NewBooks.DAT"));
    BooksDataTable->setIndexName(QStringLiteral("BookId"));
    BooksDataTable->setMasterSource(BooksDs, QStringLiteral("BookId"));
    // The chapters first, so that the first book's load finds them following it.
    for (Table* t : { BooksDataTable, BooksTable }) {
        // Each table has its own try, so a failure to open one is logged and the other is still
        // attempted. The handlers cope with a closed table through textOf and their isOpen checks.
        try {
            t->open();
        } catch (const StoreError& e) {
            qWarning("%s", qPrintable(e.message()));
        }
    }
}

QStringList TBooksForm::bookListEntries()
{
    // The order is part of the data link: row 0 stands for BookId 1, row 1 for BookId 2 and so on.
    // JvgListBox1Click and AdvGlassButton7Click convert by adding or taking away one, so an entry
    // moved here would open a different book.
    return {
        QStringLiteral(" إتحَافُ فُضَلاَءِ الْبَشَرْ بالقِراءَاتِ الأربَعَةَ عَشَرْ"),
        QStringLiteral("النَّشْر فِي الْقِرَاءَاتِ الْعَشْر"),
        QStringLiteral("شرح طيبة النشر في القراءات العشر، لابن الجزري"),
        QStringLiteral("متن الطيبة"),
        QStringLiteral("متن الشاطبية"),
        QStringLiteral("متن الدرة"),
        QStringLiteral("إبراز المعاني من حرز الأماني"),
    };
}

QString TBooksForm::treeSearchQuestion()
{
    return QStringLiteral("لا يوجد مزيد من الموافقات .. هل ترغب في البحث من البداية ؟");
}

// The visibility of the result grid is the only record of the mode. isHidden() tells whether the
// grid itself was hidden, so the answer stays right while the whole window is not on screen, where
// isVisible() would be false in both modes.
bool TBooksForm::showingResults() const { return !DBGrid1->isHidden(); }

// ---------------------------------------------------------------- frame

void TBooksForm::FormActivate() { levelWithMainWindow(); }

// Hiding keeps the window object with its open tables, its place in the outline and its results
// for the next showing.
void TBooksForm::CloseButtonClick() { hide(); }

// The whole application goes to the task bar at once, through the main window.
void TBooksForm::MinimizeButtonClick() { minimizeThroughMainWindow(); }

void TBooksForm::Image1Click() { JvgListBox1->hide(); }

bool TBooksForm::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return FramelessWindow::event(event);
}

// Catches what the labels and text views do not signal themselves: clicks on the two labels, the
// right button over a text, and a text view taking the focus, which closes the book list.
// Returning true swallows a handled press; everything else goes on to the base class.
bool TBooksForm::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(event);
        if (watched == RxLabel1 && press->button() == Qt::LeftButton) {
            RxLabel1Click();
            return true;
        }
        if (watched == RxLabel2 && press->button() == Qt::LeftButton) {
            RxLabel2Click();
            return true;
        }
        if (press->button() == Qt::RightButton) {
            // The press is looked for on the viewport, so its position is already relative to the
            // view's visible area, as ShowPopUpMenu expects. Swallowing it also keeps the view
            // from acting on it, which leaves the reader's selection as it was.
            for (RichView* view : { RxRichEdit1, RxRichEdit3 }) {
                if (watched == view->viewport()) {
                    ShowPopUpMenu(view, press->position().toPoint());
                    return true;
                }
            }
        }
    } else if (type == QEvent::FocusIn && (watched == RxRichEdit1 || watched == RxRichEdit3)) {
        JvgListBox1->hide();
    }
    return FramelessWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------- outline and book list

void TBooksForm::BooksTableAfterScroll()
{
    // A book that cannot be read whole keeps what was loaded up to the fault, silently.
    try {
        RxLabel1->setText(textOf(BooksTable, "BookName"));
        RxLabel1->repaint();
        olnAboab->clearItems();
        Image1->update();
        olnAboab->loadFromText(textOf(BooksTable, "Tree"));
        olnAboab->repaint();
        // One code per outline item, in the same order. The tree and the codes must come from the
        // same book record, or olnAboabClick would look up another chapter's code.
        TreeCodeList = linesOf(textOf(BooksTable, "TreeCodes"));
    } catch (...) { }
}

// Moves the chapter cursor to the chosen item. The text itself is not set here: the scroll of
// BooksDataTable brings BooksDataTableAfterScroll, which fills the page label and the view.
void TBooksForm::olnAboabClick()
{
    JvgListBox1->hide();
    const int item = olnAboab->selectedItem();
    bool ok = false;
    // A code line that is missing or not a number stands for no chapter: the text stays.
    const int code = TreeCodeList.value(item - 1).toInt(&ok);
    if (ok && BooksDataTable->isOpen())
        BooksDataTable->locate(QStringLiteral("Code"), { code });
    // The view takes the focus only while its caret is set and scrolled into sight; the last line
    // gives the focus back to the outline, so the keyboard goes on working there.
    RxRichEdit1->setFocus();
    RxRichEdit1->setSelStart(1);
    RxRichEdit1->ensureCursorVisible();
    olnAboab->setFocus();
}

void TBooksForm::AdvGlassButton7Click()
{
    // An empty BookId converts to 0 and fails the range test, so the list opens without a new
    // selection. Otherwise BookId 4 selects row 3, the book now being read.
    const int id = textOf(BooksTable, "BookId").toInt();
    if (id >= 1 && id <= JvgListBox1->count())
        JvgListBox1->selectAtTop(id - 1);
    // AdvGlassButton2Click raises the result grid and the result text, which leaves them above the
    // list; it has to be brought to the front again.
    JvgListBox1->raise();
    JvgListBox1->setVisible(JvgListBox1->isHidden());
}

void TBooksForm::RxLabel1Click() { JvgListBox1->setVisible(JvgListBox1->isHidden()); }

void TBooksForm::RxLabel2Click() { JvgListBox1->hide(); }

void TBooksForm::JvgListBox1Click()
{
    JvgListBox1->hide();
    const int row = JvgListBox1->currentRow();
    // Row 0 stands for BookId 1. Moving the book cursor is all that is needed:
    // BooksTableAfterScroll loads the title and the outline, and the chapters follow through the
    // master link.
    if (row >= 0 && BooksTable->isOpen())
        BooksTable->locate(QStringLiteral("BookId"), { row + 1 });
}

// The same button serves both modes: it steps through the results while the grid is shown and
// through the outline otherwise. In results mode it returns even when no query is open, so the
// covered outline never moves unseen.
void TBooksForm::NxtBtnClick()
{
    if (showingResults()) {
        if (QryBooks->isOpen())
            QryBooks->next();
        return;
    }
    stepOutline(true);
}

void TBooksForm::PriorBtnClick()
{
    if (showingResults()) {
        if (QryBooks->isOpen())
            QryBooks->prior();
        return;
    }
    stepOutline(false);
}

// Moves the outline selection by one item in the numbering of the whole tree. The current branch
// is opened first in either direction, since its first child has the next number: from a closed
// branch at item 4, next opens it and selects item 5. At the last item a forward step changes
// nothing, and neither does a backward step at item 0.
void TBooksForm::stepOutline(bool forward)
{
    JvgListBox1->hide();
    const int item = olnAboab->selectedItem();
    // The selected item is always shown, so opening it is never refused: next on a branch
    // goes to its first child.
    if (olnAboab->hasChildren(item))
        olnAboab->openBranch(item);
    if (forward) {
        if (item < olnAboab->itemCount())
            olnAboab->setSelectedItem(item + 1);
    } else if (item > 0) {
        olnAboab->setSelectedItem(item - 1);
    }
}

// Searches the outline from TreeSearchPos onward and selects the first item that holds the typed
// text. A repeated press goes on from where the last one stopped, because the position is kept in
// the form between calls.
void TBooksForm::AdvGlowButton1Click()
{
    olnAboab->setEnabled(true);
    const QString typed = edtTreeSearch->text();
    if (typed.isEmpty())
        return;
    // With letter-form folding the cleaned item and the typed text are folded alike; a typed
    // text that folds to nothing (tatweel alone) finds nothing rather than every item.
    const bool fold = SearchOptionBoxes::foldingChosen();
    const QString wanted = fold ? LetterFolding::fold(typed) : typed;
    const auto holds = [&](int c) {
        const QString item = TextRoutines::CleanBookText(olnAboab->itemText(c));
        return fold ? !wanted.isEmpty() && LetterFolding::fold(item).contains(wanted) : item.contains(typed);
    };
    for (;;) {
        // Items are numbered from 1, and qMax guards a position below that. If the last match was
        // the final item, say 40 of 40, the position is 41, the loop body does not run and the
        // reader is asked straight away.
        for (int c = qMax(1, TreeSearchPos); c <= olnAboab->itemCount(); ++c) {
            if (!holds(c))
                continue;
            // A leaf is brought into view with every closed branch above it opened, so the
            // search never stops short of an item deep in a closed part of the book.
            if (!olnAboab->hasChildren(c))
                olnAboab->openAncestors(c);
            olnAboab->setSelectedItem(c);
            // Continue after this match: a hit at item 5 leaves 6, so the next press does not find
            // the same item again.
            TreeSearchPos = c + 1;
            return;
        }
        // Yes starts a new pass from item 1. When no item matches, that pass ends here as well and
        // the question comes back, so answering no is what ends a search without matches.
        if (!Dialogs::askYesNo(treeSearchQuestion(), this))
            return;
        TreeSearchPos = 1;
    }
}

// A changed text is a new search, so it begins again at the first item.
void TBooksForm::edtTreeSearchChange() { TreeSearchPos = 1; }

// ---------------------------------------------------------------- reading and results

void TBooksForm::BooksDataTableAfterScroll()
{
    const QString part = textOf(BooksDataTable, "Part");
    const QString page = textOf(BooksDataTable, "Page");
    // Part 2 and page 15 read "2 / 15". Without a current record both texts are empty and only the
    // slash remains.
    Label3->setText(part + QStringLiteral(" / ") + page);
    RxRichEdit1->clear();
    RxRichEdit1->setText(textOf(BooksDataTable, "MainText"));
}

// Switches to results mode. The outline and the chapter text are not hidden but covered by the
// grid and the result text, which have the same rectangles and are raised. Once DBGrid1 is shown,
// showingResults() is true, and the next and prior buttons and the find box work on the results.
void TBooksForm::AdvGlassButton2Click()
{
    JvgListBox1->hide();
    AdvGlassButton7->hide();
    AdvGlowButton1->hide();
    edtTreeSearch->hide();

    AdvGlowButton3->show();
    AdvGlowButton2->show();
    Edit3->show();
    DBGrid1->show();
    DBGrid1->raise();
    RxRichEdit3->show();
    RxRichEdit3->raise();
    Label2->show();
    Label3->hide();
    RxLabel2->show();
    RxLabel1->clear();

    // The results of the last search come back as they were left.
    if (QryBooks->isOpen() && !QryBooks->isEmpty())
        QryBooksAfterScroll();
    // Stays disabled while the results are shown; AdvGlowButton3Click enables it again.
    AdvGlassButton2->setEnabled(false);
}

// Runs the search in all books: clears the title and counter, rebuilds the query from nothing,
// opens it and shows the counter again. A failure is reported and then treated like an empty
// result, so the labels come back in either case.
void TBooksForm::AdvGlowButton2Click()
{
    Label2->clear();
    Label2->hide();
    RxLabel1->clear();
    RxLabel1->hide();
    // Lets the hidden labels be repainted before the search holds up the event loop. User input is
    // excluded, so a click or key cannot start a second search or change the mode in the middle of
    // this one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    // The query is kept between searches. It is closed before its statement changes, and its table
    // list is emptied so that NewBooks is not added once more with every search.
    QryBooks->close();
    QryBooks->clearTables();
    QryBooks->addTable(ContentRoot::dataFolder(), QStringLiteral("NewBooks.dat"));
    setSearchStatement(Edit3->text());
    try {
        QryBooks->open();
    } catch (const std::exception& e) {
        Dialogs::reportError(e, this);
    }
    DBGrid1->refresh();
    // Nothing found: the counter says so, and the text of an earlier result, marked for
    // another word, does not stay behind as if it were a result of this one.
    if (!QryBooks->isOpen() || QryBooks->isEmpty()) {
        Label2->setText(QStringLiteral("0 / 0"));
        RxRichEdit3->clear();
    }

    RxLabel1->show();
    Label2->show();
}

// Prepares a "contains" search on SearchText. Typing abc binds "%abc%"; an empty text binds "%%",
// which matches every record whose SearchText is not null. The folding option is read here and
// again in markOccurrences, which finds the words to colour in the same way.
void TBooksForm::setSearchStatement(const QString& typed)
{
    // The typed text is a bound value, never part of the statement; "%" and "_" in it are
    // the reader's own wildcards. With letter-form folding both sides are folded.
    const bool fold = SearchOptionBoxes::foldingChosen();
    // The statement built below calls this function by name, so it must be registered before the
    // query is opened.
    if (fold)
        LetterFolding::registerSqlFunction();
    const QString field = fold
        ? QStringLiteral("%1(SearchText)").arg(QLatin1String(LetterFolding::sqlFunction))
        : QStringLiteral("SearchText");
    QryBooks->setSql(QStringLiteral("SELECT * FROM NewBooks WHERE %1 LIKE :pattern").arg(field));
    QryBooks->setParam(QStringLiteral(":pattern"),
        QString(QStringLiteral("%") + (fold ? LetterFolding::fold(typed) : typed) + QStringLiteral("%")));
}

// Shows the current result: its book in the title label, its place in the counter, as "3 / 17",
// and its text with the searched words marked. It is also called directly from
// AdvGlassButton2Click to bring back the last result without running the query again.
void TBooksForm::QryBooksAfterScroll()
{
    // Showing a result never stops the reader: what fails is left as far as it got.
    try {
        RxLabel1->setText(textOf(QryBooks, "Kitab"));
        RxLabel1->repaint();
        const auto counter = [this] {
            Label2->setText(QString::number(QryBooks->recNo()) + QStringLiteral(" / ")
                + QString::number(QryBooks->recordCount()));
        };
        counter();
        RxRichEdit3->clear();
        RxRichEdit3->setText(textOf(QryBooks, "MainText"));
        Label2->repaint();

        // The marking only colours the shown copy of the text; no record is put in edit mode
        // and nothing is ever written back.
        resetFindPosition();
        Edit3->setFocus();
        RxRichEdit3->setSelStart(1);
        markOccurrences();
    } catch (...) { }
}

// Colours every occurrence of the text in Edit3 within the shown result and puts the caret at the
// first. It selects each match in turn and merges a format into it. Only formats change, never
// characters, so the positions taken from the plain text read at the start stay valid through the
// loop.
void TBooksForm::markOccurrences()
{
    const QString typed = Edit3->text();
    int first = -1;
    if (!typed.isEmpty()) {
        QTextCharFormat mark;
        // Weight, italic and strike-out are set explicitly so that marked words look alike
        // whatever format the text had there. Merging leaves properties not named here, such as
        // the font size, as they were.
        mark.setForeground(QColor(Qt::red));
        mark.setFontUnderline(true);
        mark.setFontWeight(QFont::Normal);
        mark.setFontItalic(false);
        mark.setFontStrikeOut(false);
        const QString shown = RxRichEdit3->plainText();
        const bool fold = SearchOptionBoxes::foldingChosen();
        if (fold) {
            for (const FoldedFind::Match& m : FoldedFind::findAll(shown, typed)) {
                if (first < 0)
                    first = m.position;
                int length = m.length;
                // The match is extended over the marks that follow its last letter, so a letter
                // and its mark get one colour. The size test comes first and stops the loop at the
                // end of the text.
                while (
                    m.position + length < shown.size() && Windows1256::isMark(shown.at(m.position + length)))
                    ++length;
                RxRichEdit3->setSelection(m.position, length);
                RxRichEdit3->mergeSelectionFormat(mark);
            }
        } else {
            for (int from = 0;;) {
                const int at = RxRichEdit3->find(typed, from);
                if (at < 0)
                    break;
                if (first < 0)
                    first = at;
                // The find passes over the marks the typed text lacks; the marking covers them,
                // and the marks after the last letter too: a colour change between a letter and
                // its mark would split them apart on screen.
                RxRichEdit3->setSelection(at, int(typed.size()));
                int length = int(typed.size());
                if (RxRichEdit3->selectedText() != typed) {
                    // The selection differs from the typed text when marks lie between its
                    // letters. The window is doubled to make room for them, and MatchLength
                    // measures how much of it the match really takes: three typed letters are
                    // measured in a window of six characters.
                    RxRichEdit3->setSelLength(2 * length);
                    length = TextRoutines::MatchLength(RxRichEdit3->selectedText(), typed);
                }
                while (at + length < shown.size() && Windows1256::isMark(shown.at(at + length)))
                    ++length;
                RxRichEdit3->setSelection(at, length);
                RxRichEdit3->mergeSelectionFormat(mark);
                // Going on one character after the start of the match, not after its end, moves
                // the loop forward and also lets overlapping matches be marked.
                from = at + 1;
            }
        }
    }
    RxRichEdit3->setFocus();
    // Without a match, first is still -1, and the caret goes to the start of the text.
    RxRichEdit3->setSelStart(qMax(0, first));
    RxRichEdit3->ensureCursorVisible();
    // The marking has moved the selection through the text; the find from Edit2 should not carry
    // on from an earlier position.
    resetFindPosition();
}

// Goes back to browsing by undoing AdvGlassButton2Click. Hiding the grid uncovers the outline and
// turns showingResults() false. The query stays open, which is what lets the last results come
// back later.
void TBooksForm::AdvGlowButton3Click()
{
    AdvGlassButton2->setEnabled(true);
    AdvGlassButton2->repaint();
    AdvGlassButton7->show();
    AdvGlowButton1->show();
    edtTreeSearch->show();
    AdvGlowButton2->hide();
    AdvGlowButton3->hide();
    Edit3->hide();
    DBGrid1->hide();
    RxRichEdit3->hide();
    Label2->hide();
    Label3->show();
    RxLabel2->hide();
    // In results mode this label showed the book of the current result; the book being read has to
    // be put back.
    RxLabel1->setText(textOf(BooksTable, "BookName"));
    RxLabel1->repaint();
}

// ---------------------------------------------------------------- find and copy

void TBooksForm::AdvGlowButton4Click()
{
    Edit2->setFocus();
    // Searches the text the reader can see: the result view covers the chapter view whenever the
    // grid is shown.
    FindInBookText(showingResults() ? RxRichEdit3 : RxRichEdit1, Edit2->text());
}

void TBooksForm::Edit2Change() { resetFindPosition(); }

// Turns a press inside a view into a screen position, moved five pixels to the right. With the
// window at (100, 50) and a press at (30, 20) in a view whose top is 334, the menu opens at (135,
// 404). The view must be a direct child of the window, since its y() is taken as an offset from
// the window's top.
QPoint TBooksForm::copyMenuPosition(RichView* view, const QPoint& pressInView) const
{
    const QPoint origin = geometry().topLeft();
    return { pressInView.x() + origin.x() + 5, pressInView.y() + origin.y() + view->y() };
}

void TBooksForm::ShowPopUpMenu(RichView* view, const QPoint& pressInView)
{
    view->setFocus();
    // Remembered for N1Click and N2Click, which run later and are not told which view they
    // concern.
    m_copyView = view;
    // The menu is given its view before it appears, because its copy actions work on that view.
    PopupMenu1->prepare(view);
    PopupMenu1->popup(copyMenuPosition(view, pressInView));
}

void TBooksForm::N1Click()
{
    // The pointer is set when the menu is first opened; before that the call does nothing.
    if (m_copyView)
        CopyMenu::copyAll(m_copyView);
}

void TBooksForm::N2Click()
{
    if (m_copyView)
        CopyMenu::copySelection(m_copyView);
}

// The lower half of the browser: the page control with the aya's knowledge, the three panels
// that cover it, the copy menu of their views, the find in the view shown, and the command
// bar with the buttons that open the other windows.
#include "browser/TFrmBrowser.h"

#include "browser/BrowserLook.h"
#include "platform/richtext/CopyMenu.h"
#include "platform/richtext/DBRichView.h"
#include "platform/widgets/CalmPanel.h"
#include "platform/widgets/CalmStyle.h"
#include "platform/widgets/DraggablePanel.h"
#include "platform/widgets/GlassButton.h"
#include "platform/widgets/GlowButton.h"
#include "platform/widgets/GradientListBox.h"
#include "platform/widgets/ImageButton.h"
#include "platform/widgets/MenuPlacement.h"
#include "platform/widgets/PageControl.h"
#include "search/FindInRichText.h"
#include "stories/TFrmKassas.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace BrowserLook;

namespace {

// Gives the page and panel views their common set-up; font and paper are left to the caller, so a
// page's view sits on pageColour() and a panel's on windowColour(). The field name ties the view
// to one column of its data. Size and place are not set here: a page's layout gives them, while a
// panel's view needs its own setGeometry.
void prepareView(DBRichView* view, const char* name, const char* field, const QFont& font,
    const QColor& paper)
{
    view->setObjectName(QString::fromLatin1(name));
    view->setDataField(QString::fromLatin1(field));
    view->setFont(font);
    view->setFrameShape(QFrame::NoFrame);
    // Room between the text and the edge of its page or panel.
    view->document()->setDocumentMargin(8);
    // The window offers its own copy menu on a right press.
    view->setContextMenuPolicy(Qt::NoContextMenu);
    // The palette is changed on a copy and set back as a whole. Base is the ground behind the
    // text, and the text is put to black together with it, so that a view does not take a text
    // colour from its parent that was chosen for another ground.
    QPalette pal = view->palette();
    pal.setColor(QPalette::Base, paper);
    pal.setColor(QPalette::Text, Qt::black);
    view->setPalette(pal);
}

// The framed ground under a panel's stacked views, in their own colour, so that the text
// reads as a sheet laid in the panel rather than a box cut out of it.
class ViewGround : public QWidget {
public:
    // The rectangle is that of the views in the panel's own coordinates, and the panel owns the
    // ground. It is read once: a view moved or resized afterwards leaves its ground behind, so the
    // ground has to be made after the last setGeometry of the view.
    ViewGround(QWidget* panel, const QRect& views)
        : QWidget(panel)
    {
        // Four pixels wider on each side than the views, which leaves the frame in sight around
        // them: 14, 70, 751 x 212 becomes 10, 66, 759 x 220.
        setGeometry(views.adjusted(-4, -4, 4, 4));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // A new child widget stands above its older siblings. The ground is made after the views
        // and would cover them, so it goes to the bottom of the stack.
        lower();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(CalmStyle::ornament().lighter(118), 1));
        p.setBrush(windowColour());
        // A pen one pixel wide is drawn half to each side of its path. Drawing the path half a
        // pixel inside the widget puts the line on whole pixels and keeps its outer half from
        // being cut off.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    }
};

// Makes an empty menu in the window's look. Entries are added separately, as addItem does for
// PopupMenu3; the click handlers of PopupMenu1 and PopupMenu2 test for an empty menu before
// opening it.
QMenu* makeMenu(QWidget* parent, const char* name)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QString::fromLatin1(name));
    menu->setLayoutDirection(Qt::RightToLeft);
    menu->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 15, true));
    calmMenu(menu);
    return menu;
}

QAction* addItem(QMenu* menu, const char* name, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

} // namespace

// Builds the tabs from one table: each row makes a sheet, a view inside it and a tab, and writes
// both pointers into the window's members. It has to run before buildPanels, which goes through
// dataViews() and so needs these eight views to exist.
void TFrmBrowser::buildPages()
{
    AdvPageControl1 = new PageControl(this);
    AdvPageControl1->setObjectName(QStringLiteral("AdvPageControl1"));
    AdvPageControl1->setGeometry(13, 252, 774, 295);
    AdvPageControl1->setCursor(Qt::PointingHandCursor);
    // With neither scroll buttons nor shortened captions, all tabs must fit into the 774 pixels by
    // themselves. The blanks inside the captions count towards that width, so a longer caption or
    // a larger font has to be checked against it.
    AdvPageControl1->setUsesScrollButtons(false);
    AdvPageControl1->setElideMode(Qt::ElideNone);
    AdvPageControl1->setFont(arabicFont(QStringLiteral("Monotype Koufi"), 15, true));

    struct Page {
        const char* sheet;
        QString caption;
        const char* view;
        const char* field;
        QWidget** sheetMember;
        DBRichView** viewMember;
    };
    // The order of the rows is the order of the tabs, and so fixes the page indexes: AdvTabSheet5
    // is 0, AdvTabSheet3 is 6, AdvTabSheet1 is 7. The start value of LastChosenPage and the page
    // activated below are both 6; when a row is moved or inserted, both numbers must follow.
    const Page pages[] = {
        { "AdvTabSheet5", QStringLiteral("              فوائد"), "RxDBRichEdit4", "Fawaed_", &AdvTabSheet5,
            &RxDBRichEdit4 },
        { "AdvTabSheet4", QStringLiteral("       إعجاز علمي"), "RxDBRichEdit3", "Sientific_", &AdvTabSheet4,
            &RxDBRichEdit3 },
        { "AdvTabSheet6", QStringLiteral("             إعراب"), "RxDBRichEdit5", "Erab_", &AdvTabSheet6,
            &RxDBRichEdit5 },
        { "AdvTabSheet8", QStringLiteral("    أسباب النزول"), "RxDBRichEdit6", "Causes_", &AdvTabSheet8,
            &RxDBRichEdit6 },
        { "AdvTabSheet7", QStringLiteral("   ناسخ ومنسوخ"), "RxDBRichEdit7", "Nasekh_", &AdvTabSheet7,
            &RxDBRichEdit7 },
        { "AdvTabSheet9", QStringLiteral("            أحكام"), "RxDBRichEdit8", "Ahkam_", &AdvTabSheet9,
            &RxDBRichEdit8 },
        { "AdvTabSheet3", QStringLiteral("           أحاديث"), "RxDBRichEdit2", "Had_", &AdvTabSheet3,
            &RxDBRichEdit2 },
        { "AdvTabSheet1", QStringLiteral(" تفصيل القراءات "), "RxDBRichEdit1", "Quraat_", &AdvTabSheet1,
            &RxDBRichEdit1 },
    };
    const QFont pageFont = arabicFont(QStringLiteral("Traditional Arabic"), 21, true);
    for (const Page& p : pages) {
        auto* sheet = new QWidget;
        sheet->setObjectName(QString::fromLatin1(p.sheet));
        auto* layout = new QVBoxLayout(sheet);
        layout->setContentsMargins(4, 4, 4, 6);
        // The sheet must stay the direct parent of its view: findView() finds the view of the
        // active page by comparing parentWidget() with the page. A container put between the two
        // would leave the find with nothing to search.
        auto* view = new DBRichView(sheet);
        prepareView(view, p.view, p.field, pageFont, pageColour());
        layout->addWidget(view);
        *p.sheetMember = sheet;
        *p.viewMember = view;
        AdvPageControl1->addTab(sheet, p.caption);
    }
    // Set before the signals are connected, so this first page does not reach
    // AdvPageControl1Change as if the reader had chosen it.
    AdvPageControl1->setActivePageIndex(6);
    connect(AdvPageControl1, &PageControl::mouseDown, this, &TFrmBrowser::AdvPageControl1MouseDown);
    connect(AdvPageControl1, &PageControl::activePageChanged, this, &TFrmBrowser::AdvPageControl1Change);
}

// Makes the common shell of the three covering panels: frame, title and X button. The X comes back
// through closeButton, and the caller connects it, since closing differs from panel to panel. The
// rectangle runs from x 10 to 789 and so reaches past both sides of the page control, which runs
// from 13 to 787.
CalmPanel* TFrmBrowser::makePanel(const char* name, const QString& title, const char* closeName,
    QAbstractButton*& closeButton)
{
    auto* panel = new CalmPanel(this);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setGeometry(10, 253, 779, 295);
    auto* caption = new QLabel(title, panel);
    caption->setGeometry(40, 8, 699, 28);
    caption->setAlignment(Qt::AlignCenter);
    caption->setFont(arabicFont(QStringLiteral("Monotype Koufi"), 17, true));
    setTextColour(caption, maroon());
    closeButton = makeButton<GlassButton>(panel, closeName, QStringLiteral("X"), QRect(743, 10, 26, 22));
    // An explicit hide keeps the panel closed when the window is shown; Qt would otherwise show it
    // together with its parent. It is also the state findView() reads with isHidden().
    panel->hide();
    return panel;
}

void TFrmBrowser::buildPanels()
{
    AdvGlassButton4 = makeButton<GlassButton>(this, "AdvGlassButton4", QStringLiteral("معلومات السورة"),
        QRect(432, 205, 116, 30));
    AdvGlassButton3 = makeButton<GlassButton>(this, "AdvGlassButton3", QStringLiteral("القراءات الشاذة"),
        QRect(310, 205, 116, 30));
    AdvGlassButton8 = makeButton<GlassButton>(this, "AdvGlassButton8", QStringLiteral("متون القراءات"),
        QRect(196, 205, 108, 30));

    const QFont panelFont = arabicFont(QStringLiteral("Traditional Arabic"), 27, true);
    // Views of one panel share this rectangle and lie on top of each other; choosing one means
    // raising it, not hiding the rest. The radio buttons above them end at y 62, clear of the
    // views' top at 70.
    auto panelView = [&](QWidget* panel, const char* name, const char* field) {
        auto* view = new DBRichView(panel);
        prepareView(view, name, field, panelFont, windowColour());
        view->setGeometry(14, 70, 751, 212);
        return view;
    };
    // Radio buttons with the same parent exclude one another, so each panel has its own group
    // without a button group. The slot hangs on clicked, which setChecked() does not emit: code
    // that checks a button must also raise its view itself.
    auto radio = [this](QWidget* panel, const char* name, const QString& caption, const QRect& g,
                     void (TFrmBrowser::*slot)()) {
        auto* r = new QRadioButton(caption, panel);
        r->setObjectName(QString::fromLatin1(name));
        r->setGeometry(g);
        r->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 15, true));
        r->setCursor(Qt::PointingHandCursor);
        setTextColour(r, ink());
        connect(r, &QRadioButton::clicked, this, slot);
        return r;
    };

    Panel4 = makePanel("Panel4", QStringLiteral("معلومات السورة"), "AdvGlassButton5", AdvGlassButton5);
    RxDBRichEdit10 = panelView(Panel4, "RxDBRichEdit10", "Information");
    RxDBRichEdit9 = panelView(Panel4, "RxDBRichEdit9", "Soura_aims");
    RadioButton5 = radio(Panel4, "RadioButton5", QStringLiteral("معلومات حول السورة"),
        QRect(560, 38, 190, 24), &TFrmBrowser::RadioButton5Click);
    RadioButton6 = radio(Panel4, "RadioButton6", QStringLiteral("أغراض السورة"), QRect(400, 38, 150, 24),
        &TFrmBrowser::RadioButton6Click);
    RadioButton5->setChecked(true);
    // The view made last would lie on top, here RxDBRichEdit9. Raising this one makes the front
    // view agree with the checked RadioButton5, which findView() relies on.
    RxDBRichEdit10->raise();
    new ViewGround(Panel4, RxDBRichEdit10->geometry());

    Panel1 = makePanel("Panel1", QStringLiteral("القراءات الشاذة"), "AdvGlassButton6", AdvGlassButton6);
    RxDBRichEdit11 = panelView(Panel1, "RxDBRichEdit11", "Shaz_");
    // This panel has no row of radio buttons, so its view starts 24 pixels higher and is 24
    // taller; the lower edge stays at 282 as in the other panels (46 + 236 and 70 + 212).
    RxDBRichEdit11->setGeometry(14, 46, 751, 236);
    new ViewGround(Panel1, RxDBRichEdit11->geometry());

    Panel2 = makePanel("Panel2", QStringLiteral("متون القراءات"), "AdvGlassButton9", AdvGlassButton9);
    RxDBRichEdit13 = panelView(Panel2, "RxDBRichEdit13", "Shatbia_");
    RxDBRichEdit12 = panelView(Panel2, "RxDBRichEdit12", "Tayppa_");
    RxDBRichEdit14 = panelView(Panel2, "RxDBRichEdit14", "Dorra_");
    RadioButton1 = radio(Panel2, "RadioButton1", QStringLiteral("الشاطبية"), QRect(640, 38, 110, 24),
        &TFrmBrowser::RadioButton1Click);
    RadioButton2 = radio(Panel2, "RadioButton2", QStringLiteral("الطيبة"), QRect(530, 38, 100, 24),
        &TFrmBrowser::RadioButton2Click);
    RadioButton3 = radio(Panel2, "RadioButton3", QStringLiteral("الدرة"), QRect(430, 38, 90, 24),
        &TFrmBrowser::RadioButton3Click);
    // The checked button, the raised view and PoemCode must name the same poem. This start agrees
    // with the "100" that PoemCode is initialised to.
    RadioButton1->setChecked(true);
    RxDBRichEdit13->raise();
    new ViewGround(Panel2, RxDBRichEdit13->geometry());
    btn1 = makeButton<GlassButton>(Panel2, "btn1", QStringLiteral("استماع"), QRect(112, 36, 80, 26));
    btn1->setToolTip(QStringLiteral("قراءة صوتية ( للبيت الأول أو اختيار للبيت بتعليمه بالماوس أولا )"));
    btn2 = makeButton<GlassButton>(Panel2, "btn2", QStringLiteral("إيقاف"), QRect(24, 36, 80, 26));
    btn2->setToolTip(QStringLiteral("وقف القراءة"));
    btn2->setEnabled(false);

    connect(AdvGlassButton4, &QAbstractButton::clicked, this, &TFrmBrowser::AdvGlassButton4Click);
    connect(AdvGlassButton5, &QAbstractButton::clicked, this, &TFrmBrowser::AdvGlassButton5Click);
    connect(AdvGlassButton3, &QAbstractButton::clicked, this, &TFrmBrowser::AdvGlassButton3Click);
    connect(AdvGlassButton6, &QAbstractButton::clicked, this, &TFrmBrowser::AdvGlassButton6Click);
    connect(AdvGlassButton8, &QAbstractButton::clicked, this, &TFrmBrowser::AdvGlassButton8Click);
    connect(AdvGlassButton9, &QAbstractButton::clicked, this, &TFrmBrowser::AdvGlassButton9Click);

    pm1 = new CopyMenu(QStringLiteral("MenuItem6"), QStringLiteral("MenuItem7"), this);
    pm1->setObjectName(QStringLiteral("pm1"));
    pm1->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 15, true));
    calmMenu(pm1);
    MenuItem6 = pm1->copyAllAction();
    MenuItem7 = pm1->copySelectionAction();
    // Mouse presses in a scrolling text view arrive at its viewport, not at the view, so the
    // window's eventFilter has to be installed there. The loop covers the views of pages and
    // panels alike and therefore comes after the last of them is made.
    for (DBRichView* view : dataViews())
        view->viewport()->installEventFilter(this);
}

void TFrmBrowser::buildCommandBar()
{
    AdvGlassButton1 = makeButton<GlassButton>(this, "AdvGlassButton1", QStringLiteral("القصص القرآني"),
        QRect(672, 205, 112, 30));
    AdvGlassButton1->setToolTip(QStringLiteral("القصص القرآني"));
    AdvGlassButton2 = makeButton<GlassButton>(this, "AdvGlassButton2", QStringLiteral("جامع التفاسـير"),
        QRect(554, 205, 112, 30));
    AdvGlassButton2->setToolTip(QStringLiteral("جامع التفاسـير"));
    connect(AdvGlassButton1, &QAbstractButton::clicked, this, &TFrmBrowser::AdvGlassButton1Click);
    connect(AdvGlassButton2, &QAbstractButton::clicked, this, &TFrmBrowser::AdvGlassButton2Click);

    // The bar under the page control, from the right: search, find, recitation, printing.
    AdvGlowButton1 = makeButton<GlowButton>(this, "AdvGlowButton1", QStringLiteral("البحث"),
        QRect(698, 558, 86, 28));
    AdvGlowButton1->setToolTip(QStringLiteral("البحث"));
    PopupMenu3 = makeMenu(this, "PopupMenu3");
    MenuItem4 = addItem(PopupMenu3, "MenuItem4", QStringLiteral("بحث عن مواضع بالآيات القرآنية"));
    MenuItem5 = addItem(PopupMenu3, "MenuItem5", QStringLiteral("بحث متقـــــــــدم / بحث نوعي"));
    connect(AdvGlowButton1, &QAbstractButton::clicked, this, &TFrmBrowser::AdvGlowButton1Click);
    connect(MenuItem4, &QAction::triggered, this, &TFrmBrowser::MenuItem4Click);

    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setGeometry(528, 558, 164, 28);
    Edit2->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 15, true));
    Edit2->setPlaceholderText(QStringLiteral("بحث بالنافذة المختارة"));
    Edit2->setToolTip(QStringLiteral("بحث بالنافذة المختارة"));
    connect(Edit2, &QLineEdit::textChanged, this, &TFrmBrowser::Edit2Change);
    // Enter in the box runs the same handler as the find button, so both ways of searching behave
    // alike.
    connect(Edit2, &QLineEdit::returnPressed, this, &TFrmBrowser::AdvGlowButton4Click);
    AdvGlowButton4 = makeButton<GlowButton>(this, "AdvGlowButton4", QStringLiteral("بحث"),
        QRect(470, 558, 52, 28));
    AdvGlowButton4->setToolTip(QStringLiteral("بحث بالنافذة المختارة"));
    connect(AdvGlowButton4, &QAbstractButton::clicked, this, &TFrmBrowser::AdvGlowButton4Click);

    AdvGlowButton2 = makeButton<GlowButton>(this, "AdvGlowButton2", QStringLiteral("قراءات صوتية"),
        QRect(348, 558, 114, 28));
    AdvGlowButton2->setToolTip(QStringLiteral("قراءات صوتية"));
    PopupMenu2 = makeMenu(this, "PopupMenu2");
    connect(AdvGlowButton2, &QAbstractButton::clicked, this, &TFrmBrowser::AdvGlowButton2Click);
    auto imageButton = [this](const char* name, const QString& caption, const QString& hint, const QRect& g) {
        auto* b = new ImageButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(caption);
        b->setToolTip(hint);
        b->setGeometry(g);
        b->setFont(arabicFont(QStringLiteral("DejaVu Sans"), 13, true));
        return b;
    };
    btn4 = imageButton("btn4", QStringLiteral("▶"), QStringLiteral("قراءة الآية الحالية"),
        QRect(312, 557, 30, 30));
    btn3 = imageButton("btn3", QStringLiteral("■"), QStringLiteral("وقف القراءة"), QRect(278, 557, 30, 30));
    btn3->setEnabled(false);

    AdvGlowButton3 = makeButton<GlowButton>(this, "AdvGlowButton3", QStringLiteral("طباعة"),
        QRect(16, 558, 86, 28));
    AdvGlowButton3->setToolTip(QStringLiteral("طباعة"));
    PopupMenu1 = makeMenu(this, "PopupMenu1");
    connect(AdvGlowButton3, &QAbstractButton::clicked, this, &TFrmBrowser::AdvGlowButton3Click);

    // The result bar: the counter above five small buttons, in this order from the left, both
    // inside the command bar (its frame runs at y 553 to 591).
    LblSearchCounter = new QLabel(QStringLiteral("1234/1234"), this);
    LblSearchCounter->setObjectName(QStringLiteral("LblSearchCounter"));
    // The counter ends at y 567, exactly where the buttons begin, and its 148 pixels span the row
    // of five below it: 112 to 260.
    LblSearchCounter->setGeometry(112, 554, 148, 13);
    LblSearchCounter->setAlignment(Qt::AlignCenter);
    LblSearchCounter->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 12, true));
    setTextColour(LblSearchCounter, Qt::red);
    LblSearchCounter->hide();
    const std::tuple<QAbstractButton**, const char*, QString> steps[] = {
        { &AdvGlassButton17, "AdvGlassButton17", QStringLiteral("<<") },
        { &AdvGlassButton11, "AdvGlassButton11", QStringLiteral("<") },
        { &AdvGlassButton10, "AdvGlassButton10", QStringLiteral(">") },
        { &AdvGlassButton16, "AdvGlassButton16", QStringLiteral(">>") },
        { &AdvGlassButton12, "AdvGlassButton12", QStringLiteral("X") },
    };
    // Steps of 30 for buttons 28 wide leave a gap of 2: they stand at 112, 142, 172, 202 and 232,
    // the last ending at 260.
    int x = 112;
    for (const auto& [member, name, caption] : steps) {
        *member = makeButton<GlassButton>(this, name, caption, QRect(x, 567, 28, 22));
        // Drawn as written: in a right-to-left run the arrows would turn round.
        (*member)->setLayoutDirection(Qt::LeftToRight);
        (*member)->hide();
        x += 30;
    }
    AdvGlassButton12->setToolTip(QStringLiteral("إغلاق نتائج البحث"));
}

// Reads the members at the time of the call, so it may be used only once buildPages and
// buildPanels have filled them. A new data-bound view must be added here to get the copy menu and,
// if it is on a page, the find.
QList<DBRichView*> TFrmBrowser::dataViews() const
{
    return { RxDBRichEdit1, RxDBRichEdit2, RxDBRichEdit3, RxDBRichEdit4, RxDBRichEdit5, RxDBRichEdit6,
        RxDBRichEdit7, RxDBRichEdit8, RxDBRichEdit9, RxDBRichEdit10, RxDBRichEdit11, RxDBRichEdit12,
        RxDBRichEdit13, RxDBRichEdit14 };
}

void TFrmBrowser::AdvPageControl1MouseDown()
{
    // With no page active the index is -1 and the old choice is kept, so that offerReadings has a
    // real page to return to.
    const int index = activePageIndex();
    if (index >= 0)
        LastChosenPage = index;
}

void TFrmBrowser::AdvPageControl1Change(int index)
{
    // Only the reader's change of page starts the find afresh; the handlers' returns to the
    // last chosen page on a move are not a new choice.
    if (m_pageFromCode)
        return;
    if (index >= 0 && AdvPageControl1->isTabEnabled(index))
        resetFindPosition();
}

// Opens the sura information and closes the other panels and the sura list. The three covering
// panels are kept exclusive by their opening handlers: findView() takes the first open one it
// meets, so a panel left open underneath could be searched in place of the one in sight.
void TFrmBrowser::AdvGlassButton4Click()
{
    resetFindPosition();
    Panel4->raise();
    for (QWidget* other :
        { static_cast<QWidget*>(Panel1), static_cast<QWidget*>(Panel2), static_cast<QWidget*>(Panel3) })
        other->hide();
    Panel4->show();
    JvgListBox1->hide();
}

void TFrmBrowser::AdvGlassButton5Click() { Panel4->hide(); }

void TFrmBrowser::RadioButton5Click()
{
    // A click on the button already chosen arrives here too; it changes no view but still starts
    // the find afresh.
    resetFindPosition();
    if (RadioButton5->isChecked())
        RxDBRichEdit10->raise();
}

void TFrmBrowser::RadioButton6Click()
{
    resetFindPosition();
    if (RadioButton6->isChecked())
        RxDBRichEdit9->raise();
}

void TFrmBrowser::AdvGlassButton3Click()
{
    resetFindPosition();
    for (QWidget* other : { static_cast<QWidget*>(Panel4), static_cast<QWidget*>(Panel2),
             static_cast<QWidget*>(Panel3), static_cast<QWidget*>(JvgListBox1) })
        other->hide();
    Panel1->raise();
    Panel1->show();
}

void TFrmBrowser::AdvGlassButton6Click() { Panel1->hide(); }

void TFrmBrowser::AdvGlassButton8Click()
{
    resetFindPosition();
    Panel2->raise();
    Panel2->show();
    for (QWidget* other : { static_cast<QWidget*>(Panel1), static_cast<QWidget*>(Panel4),
             static_cast<QWidget*>(Panel3), static_cast<QWidget*>(JvgListBox1) })
        other->hide();
}

void TFrmBrowser::AdvGlassButton9Click()
{
    // Closing the poem panel ends the verse being recited.
    btn2->setEnabled(false);
    btn2->update();
    Panel2->hide();
}

// Keeps the raised view and PoemCode in step. The numbers do not run parallel: RadioButton1 goes
// with RxDBRichEdit13 and RadioButton2 with RxDBRichEdit12. findView() repeats this pairing, so a
// change here has to be made there as well.
void TFrmBrowser::RadioButton1Click()
{
    resetFindPosition();
    if (RadioButton1->isChecked()) {
        RxDBRichEdit13->raise();
        PoemCode = QStringLiteral("100");
    }
}

void TFrmBrowser::RadioButton2Click()
{
    resetFindPosition();
    if (RadioButton2->isChecked()) {
        RxDBRichEdit12->raise();
        PoemCode = QStringLiteral("200");
    }
}

void TFrmBrowser::RadioButton3Click()
{
    resetFindPosition();
    if (RadioButton3->isChecked()) {
        RxDBRichEdit14->raise();
        PoemCode = QStringLiteral("300");
    }
}

// Adds up the window's corner, the page control's place in it, the press and a small offset. With
// the corner at (100, 50), the page control at (13, 252) and a press at (40, 30), the menu opens
// at (168, 352). Views in the panels use the same sum, as the panels lie within three pixels of
// the page control.
QPoint TFrmBrowser::copyMenuPosition(const QPoint& pressInView) const
{
    const QWidget* main = mainWindow();
    const QPoint origin = main ? main->geometry().topLeft() : geometry().topLeft();
    return { origin.x() + AdvPageControl1->x() + pressInView.x() + 15,
        origin.y() + AdvPageControl1->y() + pressInView.y() + 20 };
}

void TFrmBrowser::ShowPopUpMenu(DBRichView* view, const QPoint& pressInView)
{
    pm1->prepare(view);
    // popup() returns before the reader has chosen, so the view is remembered for MenuItem6Click
    // and MenuItem7Click, which run later.
    m_copyView = view;
    pm1->popup(copyMenuPosition(pressInView));
}

void TFrmBrowser::MenuItem6Click() { CopyMenu::copyAll(m_copyView); }

void TFrmBrowser::MenuItem7Click() { CopyMenu::copySelection(m_copyView); }

RichView* TFrmBrowser::findView() const
{
    // The panels cover the page control, so the one that is open is what the reader sees.
    if (!Panel1->isHidden())
        return RxDBRichEdit11;
    if (!Panel2->isHidden()) {
        if (RadioButton1->isChecked())
            return RxDBRichEdit13;
        if (RadioButton2->isChecked())
            return RxDBRichEdit12;
        if (RadioButton3->isChecked())
            return RxDBRichEdit14;
        return nullptr;
    }
    if (!Panel4->isHidden()) {
        if (RadioButton5->isChecked())
            return RxDBRichEdit10;
        if (RadioButton6->isChecked())
            return RxDBRichEdit9;
        return nullptr;
    }
    // A page can be active while its tab is disabled, since offerReadings brings the last chosen
    // page back even when its tab was withdrawn. Such a page is not searched.
    const int index = activePageIndex();
    if (index < 0 || !AdvPageControl1->isTabEnabled(index))
        return nullptr;
    const QWidget* page = AdvPageControl1->widget(index);
    for (DBRichView* view : dataViews()) {
        // Matching by parent keeps the search independent of the tab order; the panels' views have
        // a panel as parent and never match a page.
        if (view->parentWidget() == page)
            return view;
    }
    return nullptr;
}

void TFrmBrowser::AdvGlowButton4Click()
{
    // The focus goes back to the box first, even when there is nothing to find, so that after a
    // press on the button the reader can type on or press Enter again.
    Edit2->setFocus();
    if (Edit2->text().trimmed().isEmpty())
        return;
    // Trimming serves only the test for an empty box; the text is handed on as typed. Without a
    // view to search, the press does nothing more.
    if (RichView* view = findView())
        FindInRichText(view, Edit2->text());
}

void TFrmBrowser::Edit2Change() { resetFindPosition(); }

void TFrmBrowser::AdvGlowButton1Click()
{
    // Right-to-left menus flow leftwards from the button's right edge, inside the window.
    MenuPlacement::popupLeftwards(PopupMenu3,
        AdvGlowButton1->mapToGlobal(QPoint(AdvGlowButton1->width(), 0)));
}

void TFrmBrowser::AdvGlowButton2Click()
{
    // Unlike the other two menus, this one is anchored at the button's left corner: the window's
    // corner plus the button's position, without its width.
    if (!PopupMenu2->isEmpty())
        MenuPlacement::popupLeftwards(PopupMenu2, geometry().topLeft() + AdvGlowButton2->pos());
}

void TFrmBrowser::AdvGlowButton3Click()
{
    if (!PopupMenu1->isEmpty())
        MenuPlacement::popupLeftwards(PopupMenu1,
            AdvGlowButton3->mapToGlobal(QPoint(AdvGlowButton3->width(), 0)));
}

void TFrmBrowser::AdvGlassButton1Click()
{
    // Leaving for another window also ends the running find, so the next one starts afresh.
    // setReadingWindows must have been called before this handler can run.
    resetFindPosition();
    Q_ASSERT_X(m_stories, "TFrmBrowser", "the stories window is handed over at start-up");
    m_stories->openOnCurrentAya();
}

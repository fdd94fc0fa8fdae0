#include "app/TFrmHelp.h"

#include "app/TFrmMain.h"
#include "app/Version.h"
#include "platform/richtext/RichView.h"

#include "platform/table/Table.h"
#include "platform/widgets/BackgroundPicture.h"
#include "platform/widgets/GlassButton.h"
#include "platform/widgets/HintStyle.h"
#include "store/TAllData.h"
#include <QTextDocument>
#include <QTextFrame>

#include <QApplication>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFragment>

TFrmHelp* FrmHelp = nullptr;

namespace {

const QString helpTitle = QStringLiteral("النوافذ والوظائف");
const QString aboutTitle = QStringLiteral("حول هذا البرنامج");
const QString participationsTitle = QStringLiteral("مشــــــــــاركات");

// Whether the characters [start, start + length) of the document are exactly one embedded
// picture.
bool isOnePicture(const QTextDocument* document, int start, int length)
{
    if (length != 1)
        return false;
    QTextCursor cursor(const_cast<QTextDocument*>(document));
    cursor.setPosition(start);
    cursor.setPosition(start + 1, QTextCursor::KeepAnchor);
    if (cursor.selectedText() != QString(QChar::ObjectReplacementCharacter))
        return false;
    // The format of a character is that of the position just after it.
    QTextCursor after(const_cast<QTextDocument*>(document));
    after.setPosition(start + 1);
    return after.charFormat().isImageFormat();
}

} // namespace

namespace {
constexpr qreal sideMargin = 18;
}

TFrmHelp::TFrmHelp(QWidget* parent)
    : FramelessWindow(parent)
{
    setObjectName(QStringLiteral("FrmHelp"));
    setWindowTitle(QStringLiteral("توفانيل علوم القرآن"));
    resize(windowWidth, windowHeight);

    // The title, the two views and the version wait for the window's first page.
    setInside([this] { buildInsideControls(); });

    connect(closeButton(), &QAbstractButton::clicked, this, &TFrmHelp::CloseButtonClick);
    connect(minimizeButton(), &QAbstractButton::clicked, this, &TFrmHelp::MinimizeButtonClick);
}

void TFrmHelp::buildInsideControls()
{
    RxLabel1 = new QLabel(this);
    RxLabel1->setObjectName(QStringLiteral("RxLabel1"));
    RxLabel1->setGeometry(100, 18, 600, 40);
    RxLabel1->setAlignment(Qt::AlignCenter);
    QFont title(QStringLiteral("Monotype Koufi"));
    title.setPixelSize(19);
    title.setBold(true);
    RxLabel1->setFont(title);
    RxLabel1->setStyleSheet(QStringLiteral("color: #5a3b12; background: transparent;"));
    auto* shadow = new QGraphicsDropShadowEffect(RxLabel1);
    shadow->setOffset(-1.5, 1.5); // to the lower left
    shadow->setBlurRadius(2);
    shadow->setColor(QColor(0, 0, 0, 70));
    RxLabel1->setGraphicsEffect(shadow);

    edt1 = new RichView(this);
    edt1->setObjectName(QStringLiteral("edt1"));
    edt1->setGeometry(10, 65, 780, 136);
    edt2 = new RichView(this);
    edt2->setObjectName(QStringLiteral("edt2"));
    edt2->setGeometry(10, 204, 780, 346);
    QFont text(QStringLiteral("Traditional Arabic"));
    text.setPixelSize(20);
    edt1->setFont(text);
    edt2->setFont(text);
    // The views are for reading: a caret would only suggest that the text can be edited.
    edt1->setCursorWidth(0);
    edt2->setCursorWidth(0);
    // Text that runs to the frame's edge is hard to read: a margin at each side, set again
    // whenever a new text brings its own document format.
    for (RichView* view : { edt1, edt2 }) {
        connect(view, &QTextEdit::textChanged, view, [view] {
            QTextFrameFormat root = view->document()->rootFrame()->frameFormat();
            if (root.leftMargin() == sideMargin && root.rightMargin() == sideMargin)
                return;
            root.setLeftMargin(sideMargin);
            root.setRightMargin(sideMargin);
            view->document()->rootFrame()->setFrameFormat(root);
        });
    }
    edt2->installEventFilter(this);
    edt2->viewport()->installEventFilter(this);
    connect(edt2, &QTextEdit::textChanged, this, &TFrmHelp::edt2Change);
    connect(edt2, &QTextEdit::selectionChanged, this, &TFrmHelp::edt2SelectionChange);

    versionLabel = new QLabel(QStringLiteral("الإصدار ") + Version::number(), this);
    versionLabel->setObjectName(QStringLiteral("versionLabel"));
    versionLabel->setGeometry(10, 556, 780, 30);
    versionLabel->setAlignment(Qt::AlignCenter);
    versionLabel->setFont(title);
    versionLabel->setStyleSheet(QStringLiteral("color: #5a3b12; background: transparent;"));
    versionLabel->hide();
}

TFrmHelp::~TFrmHelp()
{
    if (FrmHelp == this)
        FrmHelp = nullptr;
}

void TFrmHelp::showCentredOnce()
{
    if (!m_shownOnce) {
        if (QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
        m_shownOnce = true;
    }
    show();
    raise();
    // Ask for the activation (and so the focus and the alignment with the main window's top)
    // outright: a window manager that prevents focus stealing would not give it otherwise.
    activateWindow();
}

// The main window's picture lies behind this one; it is drawn again before the long text is
// laid out, so that the screen is not left half painted meanwhile.
void TFrmHelp::repaintMainBackground()
{
    if (FrmMain && FrmMain->backgroundPicture())
        FrmMain->backgroundPicture()->repaint();
    QApplication::processEvents();
}

void TFrmHelp::fill(const QString& field, int record)
{
    const Table* about = AllData ? AllData->TblAbout : nullptr;
    edt1->setText(TAllData::fieldText(about, QStringLiteral("Shear")));
    if (record == 0) {
        edt2->setText(TAllData::fieldText(about, field));
    } else {
        // Read in place: the cursor stays on the record the other pages show.
        const bool there = about && about->isOpen() && about->recordCount() > record;
        edt2->setText(there ? about->valueAt(record, field).toString() : QString());
    }
    edt2->setFocus();
    edt2->setSelStart(0);
    edt2->ensureCursorVisible();
    repaintMainBackground();
    HintStyle::setActive(false);
}

void TFrmHelp::showHelpPage()
{
    buildInside();
    RxLabel1->setText(helpTitle);
    versionLabel->hide();
    edt1->setVisible(true);
    edt2->setVisible(true);
    // No old page may show while the help text is being laid out.
    if (!m_helpLoaded)
        edt2->clear();
    showCentredOnce();
    repaintMainBackground();
    if (m_helpLoaded)
        return; // the text and the reader's place in it stay as they were
    fill(QStringLiteral("Help"));
    m_helpLoaded = true;
}

void TFrmHelp::showAboutPage()
{
    buildInside();
    m_helpLoaded = false;
    RxLabel1->setText(aboutTitle);
    versionLabel->show();
    edt1->setVisible(true);
    edt2->setVisible(true);
    showCentredOnce();
    fill(QStringLiteral("About"));
}

void TFrmHelp::showShortcutsPage()
{
    buildInside();
    m_helpLoaded = false;
    RxLabel1->setText(QStringLiteral("اختصارات لوحة المفاتيح"));
    edt1->setVisible(true);
    edt2->setVisible(true);
    showCentredOnce();
    fill(QStringLiteral("Help"), 1);
}

void TFrmHelp::showParticipationsPage()
{
    buildInside();
    m_helpLoaded = false;
    RxLabel1->setText(participationsTitle);
    versionLabel->hide();
    edt1->setVisible(true);
    edt2->setVisible(true);
    showCentredOnce();
    fill(QStringLiteral("About2"));
}

void TFrmHelp::hideCaret() { edt2->setCursorWidth(0); }

void TFrmHelp::edt2Change() { hideCaret(); }

// A picture in the text cannot be selected (and so copied) as such: a selection of exactly
// one picture becomes a caret just before it, or at the start of a long text.
void TFrmHelp::edt2SelectionChange()
{
    const int start = edt2->selStart();
    const int length = edt2->selLength();
    if (isOnePicture(edt2->document(), start, length)) {
        int caret = start - 1;
        if (caret > pictureSelectionLimit)
            caret = 1;
        const QSignalBlocker quiet(edt2);
        edt2->setSelStart(std::max(caret, 0));
    }
    hideCaret();
}

bool TFrmHelp::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edt2 || watched == edt2->viewport()) {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            hideCaret();
            break;
        default:
            break;
        }
    }
    return FramelessWindow::eventFilter(watched, event);
}

void TFrmHelp::CloseButtonClick() { hide(); }

void TFrmHelp::MinimizeButtonClick()
{
    if (FrmMain)
        FrmMain->MinimizeButtonClick();
}

bool TFrmHelp::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && FrmMain)
        move(x(), FrmMain->y());
    return FramelessWindow::event(event);
}

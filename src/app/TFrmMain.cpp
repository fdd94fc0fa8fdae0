#include "app/TFrmMain.h"

#include "app/TFrmHelp.h"
#include "books/TBooksForm.h"
#include "browser/BrowserLook.h"
#include "browser/TFrmBrowser.h"
#include "intro/TFormMoqdemat.h"
#include "platform/table/PathResolver.h"
#include "platform/table/Table.h"
#include "platform/widgets/BackgroundPicture.h"
#include "platform/widgets/CalmStyle.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/FontStandIns.h"
#include "platform/widgets/GlassButton.h"
#include "platform/widgets/HintStyle.h"
#include "platform/widgets/ImageButton.h"
#include "reader/UserData.h"
#include "store/ContentRoot.h"
#include "store/StartDirectory.h"
#include "store/TAllData.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QSettings>

TFrmMain* FrmMain = nullptr;
const char* const TFrmMain::positionKey = "Position";

namespace {

QSize& screenOverride()
{
    static QSize size;
    return size;
}

const QString applicationTitle = QStringLiteral("توفانيل علوم القرآن");

} // namespace

TFrmMain::TFrmMain(QWidget* parent)
    : FramelessWindow(parent)
{
    setObjectName(QStringLiteral("FrmMain"));
    setMainWindow(this);
    setWindowTitle(applicationTitle);
    MinimizeButton = minimizeButton();
    CloseButton = closeButton();
    connect(MinimizeButton, &QAbstractButton::clicked, this, &TFrmMain::MinimizeButtonClick);
    connect(CloseButton, &QAbstractButton::clicked, this, &TFrmMain::CloseButtonClick);

    struct Picture {
        ImageButton** member;
        const char* name;
        QString caption;
        void (TFrmMain::*click)();
    };
    const Picture pictures[] = {
        { &BI_ImageButton4, "BI_ImageButton4", QStringLiteral("المقدمات"), &TFrmMain::BI_ImageButton4Click },
        { &BI_ImageButton1, "BI_ImageButton1", QStringLiteral("تصفح القرآن الكريم"),
            &TFrmMain::BI_ImageButton1Click },
        { &BI_ImageButton2, "BI_ImageButton2", QStringLiteral("مكتبة القراءات"),
            &TFrmMain::BI_ImageButton2Click },
        { &BI_ImageButton3, "BI_ImageButton3", QStringLiteral("تعليمات"), &TFrmMain::BI_ImageButton3Click },
    };
    int top = 170;
    for (const Picture& p : pictures) {
        auto* button = new ImageButton(this);
        button->setObjectName(QString::fromLatin1(p.name));
        button->setText(p.caption);
        button->setGeometry(250, top, 300, 74);
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QAbstractButton::clicked, this, p.click);
        *p.member = button;
        top += 86;
    }

    Label1 = new QLabel(QStringLiteral("نسخة غير كاملة التحرير قيد المراجعة والتطوير"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(200, 130, 400, 28);
    Label1->setAlignment(Qt::AlignCenter);
    QFont notice(QStringLiteral("Simplified Arabic"));
    notice.setPixelSize(16);
    notice.setBold(true);
    notice.setUnderline(true);
    Label1->setFont(notice);
    Label1->setStyleSheet(QStringLiteral("color: red; background: transparent;"));

    // A setting is the user's to change: one of megabytes would stall the start while the
    // label lays it out, so only what the footer can show is taken.
    QString contact = QSettings()
                          .value(QStringLiteral("ContactAddress"), QStringLiteral("tovanel@example.org"))
                          .toString();
    if (contact.size() > 120)
        contact = contact.left(119) + QChar(0x2026);
    Label2 = new QLabel(QStringLiteral("للمراسلة عبر البريد الإلكتروني :") + u' ' + contact
            + QStringLiteral("          ") + QStringLiteral("إصدار 1430 هـ   /   2009  م"),
        this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(30, 552, 740, 26);
    Label2->setAlignment(Qt::AlignCenter);
    QFont footer(QStringLiteral("Simplified Arabic"));
    footer.setPixelSize(14);
    footer.setBold(true);
    Label2->setFont(footer);
    Label2->setStyleSheet(QStringLiteral("color: #5a3b12; background: transparent;"));

    pm1 = new QMenu(this);
    pm1->setObjectName(QStringLiteral("pm1"));
    pm1->setLayoutDirection(Qt::RightToLeft);
    // The same paper, frame and type as the menus of the other windows.
    pm1->setFont(BrowserLook::arabicFont(QStringLiteral("Simplified Arabic"), 15, true));
    BrowserLook::calmMenu(pm1);
    N1 = pm1->addAction(QStringLiteral("النوافذ والوظائــف"), this, &TFrmMain::N1Click);
    N1->setObjectName(QStringLiteral("N1"));
    N2 = pm1->addAction(QStringLiteral("حول هذا البرنامج"), this, &TFrmMain::N2Click);
    N2->setObjectName(QStringLiteral("N2"));
    N3 = pm1->addAction(QStringLiteral("مشــــــاركـــــات"), this, &TFrmMain::N3Click);
    N3->setObjectName(QStringLiteral("N3"));

    backgroundPicture()->setPictureSource([this] { return backgroundWithTitle(); });

    // The environment the other windows assume.
    if (!screenLargeEnough(screenSize())) {
        Dialogs::showMessage(screenMessage(), this);
        m_screenRejected = true;
        QCoreApplication::exit(0);
        return;
    }
    setFixedSize(800, 600);
    // The start page stands in the middle of the screen; the other windows open level with it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    setStartDirectory(QDir::currentPath());
    copyBookmarkFile();
    registerFonts(startDirectory());
    HintStyle::setActive(true);
    HintStyle::setHintPause(50);
    HintStyle::setInitialPause(1);
    HintStyle::setHideTimeout(300000);
}

TFrmMain::~TFrmMain()
{
    if (FrmMain == this)
        FrmMain = nullptr;
    if (mainWindow() == this)
        setMainWindow(nullptr);
}

bool TFrmMain::screenLargeEnough(const QSize& screen)
{
    return screen.width() >= 800 && screen.height() >= 600;
}

QString TFrmMain::screenMessage()
{
    return QStringLiteral("عذرا .. يراعى ضبط دقة عرض الشاشة لتكون 800×600 قبل تشغيل البرنامج");
}

QSize TFrmMain::screenSize()
{
    if (screenOverride().isValid())
        return screenOverride();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return screen->size();
    return {};
}

void TFrmMain::setScreenSizeOverride(const QSize& size) { screenOverride() = size; }

QString TFrmMain::bookmarkCopyPath() { return UserData::filePath(ContentRoot::bookmarkFile()); }

// A read-only bookmark file beside the program gets a writable copy in the reader's data
// folder (the data root itself is never written). An existing copy is kept
// and only made writable. Failures are silent: nothing in the program needs the copy.
void TFrmMain::copyBookmarkFile()
{
    const QString source = PathResolver::find(ContentRoot::bookmarkFile());
    // The file's own read-only mark, not whether this user could write it anyway.
    if (source.isEmpty() || (QFile::permissions(source) & QFile::WriteOwner))
        return;
    const QString target = bookmarkCopyPath();
    // A link there points at a file that is not ours to copy over or to change the mode of.
    if (QFileInfo(target).isSymLink())
        return;
    if (!QFileInfo::exists(target)) {
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(source, target);
    }
    QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner | QFile::ReadOwner);
}

void TFrmMain::registerFonts(const QString& startDir)
{
    static const char* const files[] = { "Simpo.ttf", "Simpbdo.ttf", "koufibd.ttf", "Arabsq.ttf", "trado.ttf",
        "tradbdo.ttf", "AKHBR.TTF", "AKHBRBD.TTF" };
    const QString folder = PathResolver::find(ContentRoot::fontsFolder(startDir));
    if (folder.isEmpty())
        return;
    for (const char* name : files) {
        const QString path = PathResolver::find(folder, QString::fromLatin1(name));
        if (!path.isEmpty())
            QFontDatabase::addApplicationFont(path); // a failure leaves the stand-in in use
    }
}

// The fonts the screens are drawn in, mapped to free fonts of the same kind where the
// original ones are not installed.
void TFrmMain::FormActivate()
{
    if (!m_firstActivation)
        return;
    if (AllData && AllData->QrTable->isOpen()) {
        const int position = QSettings().value(QString::fromLatin1(positionKey), 0).toInt();
        AllData->QrTable->setRecNo(position);
    }
    m_firstActivation = false;
    if (screenSize().height() == 600)
        move(x(), -1);
}

void TFrmMain::CloseButtonClick()
{
    if (AllData && AllData->QrTable->isOpen()) {
        // Writing the settings flushes them to the disk: a position kept already is not
        // written again.
        QSettings settings;
        const QString key = QString::fromLatin1(positionKey);
        const int position = AllData->QrTable->recNo();
        if (settings.value(key).toString() != QString::number(position)) {
            settings.setValue(key, position);
            settings.sync();
        }
    }
    QCoreApplication::quit();
}

void TFrmMain::MinimizeButtonClick()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->isWindow() && !w->isMinimized() && qobject_cast<FramelessWindow*>(w))
            w->showMinimized();
    }
}

void TFrmMain::BI_ImageButton1Click()
{
    Q_ASSERT(FrmBrowser);
    FrmBrowser->show();
    FrmBrowser->raise();
    FrmBrowser->activateWindow();
    // The offscreen and some window managers activate late or never: bring the browser into
    // line now, as its activation would.
    FrmBrowser->FormActivate();
}

void TFrmMain::BI_ImageButton2Click()
{
    HintStyle::setActive(false);
    Q_ASSERT(BooksForm);
    BooksForm->show();
    BooksForm->raise();
}

void TFrmMain::BI_ImageButton3Click()
{
    pm1->popup(QPoint(x() + BI_ImageButton3->x() + 15, y() + BI_ImageButton3->y()));
}

void TFrmMain::BI_ImageButton4Click()
{
    HintStyle::setActive(false);
    Q_ASSERT(FormMoqdemat);
    FormMoqdemat->show();
    FormMoqdemat->raise();
}

void TFrmMain::N1Click()
{
    Q_ASSERT(FrmHelp);
    FrmHelp->showHelpPage();
}

void TFrmMain::N2Click()
{
    Q_ASSERT(FrmHelp);
    FrmHelp->showAboutPage();
}

void TFrmMain::N3Click()
{
    Q_ASSERT(FrmHelp);
    FrmHelp->showParticipationsPage();
}

bool TFrmMain::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    // Alt+F4 or the title bar of a window manager ends the program as the close button does,
    // the position kept for the next start.
    if (event->type() == QEvent::Close)
        CloseButtonClick();
    return FramelessWindow::event(event);
}

QPixmap TFrmMain::backgroundWithTitle() const
{
    QPixmap picture = CalmStyle::backgroundPicture(size());
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setLayoutDirection(Qt::RightToLeft);
    QFont title(QStringLiteral("Traditional Arabic"));
    title.setPixelSize(54);
    title.setBold(true);
    p.setFont(FontStandIns::forPainting(title));
    p.setPen(CalmStyle::ornamentDark());
    p.drawText(QRect(0, 36, 800, 80), Qt::AlignCenter, applicationTitle);
    CalmStyle::paintStar(p, QPointF(160, 76), 12, CalmStyle::ornament());
    CalmStyle::paintStar(p, QPointF(640, 76), 12, CalmStyle::ornament());
    p.setPen(QPen(CalmStyle::ornament(), 1));
    p.drawLine(180, 118, 620, 118);
    p.end();
    return picture;
}

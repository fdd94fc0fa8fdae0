#include "app/TFrmHelp.h"

#include "app/TFrmMain.h"
#include "platform/richtext/RichView.h"
#include "platform/table/Table.h"
#include "platform/widgets/GlassButton.h"
#include "platform/widgets/HintStyle.h"
#include "store/TAllData.h"

#include <QEvent>
#include <QLabel>

TFrmHelp* FrmHelp = nullptr;

TFrmHelp::TFrmHelp(QWidget* parent)
    : FramelessWindow(parent)
{
    setObjectName(QStringLiteral("FrmHelp"));
    setWindowTitle(QStringLiteral("توفانيل علوم القرآن"));
    RxLabel1 = new QLabel(this);
    RxLabel1->setObjectName(QStringLiteral("RxLabel1"));
    RxLabel1->setGeometry(100, 22, 600, 34);
    RxLabel1->setAlignment(Qt::AlignCenter);
    QFont title(QStringLiteral("Monotype Koufi"));
    title.setPixelSize(19);
    title.setBold(true);
    RxLabel1->setFont(title);
    RxLabel1->setStyleSheet(QStringLiteral("color: #5a3b12; background: transparent;"));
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
    connect(closeButton(), &QAbstractButton::clicked, this, &TFrmHelp::CloseButtonClick);
    connect(minimizeButton(), &QAbstractButton::clicked, this, &TFrmHelp::MinimizeButtonClick);
}

TFrmHelp::~TFrmHelp()
{
    if (FrmHelp == this)
        FrmHelp = nullptr;
}

void TFrmHelp::showPage(const QString& title, const QString& field)
{
    RxLabel1->setText(title);
    show();
    raise();
    edt1->setText(TAllData::fieldText(AllData ? AllData->TblAbout : nullptr, QStringLiteral("Shear")));
    edt2->setText(TAllData::fieldText(AllData ? AllData->TblAbout : nullptr, field));
    edt2->setFocus();
    edt2->setSelection(0, 0);
    HintStyle::setActive(false);
}

// Reopening the help page keeps its text and the reader's place in it.
void TFrmHelp::showHelpPage()
{
    if (m_helpLoaded) {
        RxLabel1->setText(QStringLiteral("النوافذ والوظائف"));
        show();
        raise();
        return;
    }
    showPage(QStringLiteral("النوافذ والوظائف"), QStringLiteral("Help"));
    m_helpLoaded = true;
}

void TFrmHelp::showAboutPage()
{
    m_helpLoaded = false;
    showPage(QStringLiteral("حول هذا البرنامج"), QStringLiteral("About"));
}

void TFrmHelp::showParticipationsPage()
{
    m_helpLoaded = false;
    showPage(QStringLiteral("مشــــــــــاركات"), QStringLiteral("About2"));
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

#include "stories/TFrmKassas.h"

#include "platform/widgets/GlassButton.h"
#include <QListWidget>

#include <QApplication>

TFrmKassas* FrmKassas = nullptr;

TFrmKassas::TFrmKassas(QWidget* parent)
    : FramelessWindow(parent)
{
    setObjectName(QStringLiteral("FrmKassas"));
    setWindowTitle(QStringLiteral("توفانيل علوم القرآن"));
    LstKassas = new QListWidget(this);
    LstKassas->setObjectName(QStringLiteral("LstKassas"));
    LstKassas->setGeometry(420, 70, 360, 500);
    LstKassas->setFrameShape(QFrame::NoFrame);
    connect(closeButton(), &QAbstractButton::clicked, this, &TFrmKassas::CloseButtonClick);
    connect(minimizeButton(), &QAbstractButton::clicked, this, &TFrmKassas::MinimizeButtonClick);
}

TFrmKassas::~TFrmKassas()
{
    if (FrmKassas == this)
        FrmKassas = nullptr;
}

void TFrmKassas::CloseButtonClick() { hide(); }

// The whole application goes to the task bar at once, through the main window.
void TFrmKassas::MinimizeButtonClick()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("FrmMain")) {
            QMetaObject::invokeMethod(w, "MinimizeButtonClick");
            return;
        }
    }
}

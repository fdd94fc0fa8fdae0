#include "tafseer/TFormTfsseer.h"

#include "platform/widgets/GlassButton.h"
#include <QLabel>

#include <QApplication>

TFormTfsseer* FormTfsseer = nullptr;

TFormTfsseer::TFormTfsseer(QWidget* parent)
    : FramelessWindow(parent)
{
    setObjectName(QStringLiteral("FormTfsseer"));
    setWindowTitle(QStringLiteral("توفانيل علوم القرآن"));
    Label48 = new QLabel(this);
    Label48->setObjectName(QStringLiteral("Label48"));
    Label48->setGeometry(150, 18, 500, 30);
    Label48->setAlignment(Qt::AlignCenter);
    connect(closeButton(), &QAbstractButton::clicked, this, &TFormTfsseer::CloseButtonClick);
    connect(minimizeButton(), &QAbstractButton::clicked, this, &TFormTfsseer::MinimizeButtonClick);
}

TFormTfsseer::~TFormTfsseer()
{
    if (FormTfsseer == this)
        FormTfsseer = nullptr;
}

void TFormTfsseer::CloseButtonClick() { hide(); }

// The whole application goes to the task bar at once, through the main window.
void TFormTfsseer::MinimizeButtonClick()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("FrmMain")) {
            QMetaObject::invokeMethod(w, "MinimizeButtonClick");
            return;
        }
    }
}

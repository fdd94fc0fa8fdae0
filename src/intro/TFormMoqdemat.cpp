#include "intro/TFormMoqdemat.h"

#include "platform/widgets/GlassButton.h"

#include <QApplication>

TFormMoqdemat* FormMoqdemat = nullptr;

TFormMoqdemat::TFormMoqdemat(QWidget* parent)
    : FramelessWindow(parent)
{
    setObjectName(QStringLiteral("FormMoqdemat"));
    setWindowTitle(QStringLiteral("توفانيل علوم القرآن"));

    connect(closeButton(), &QAbstractButton::clicked, this, &TFormMoqdemat::CloseButtonClick);
    connect(minimizeButton(), &QAbstractButton::clicked, this, &TFormMoqdemat::MinimizeButtonClick);
}

TFormMoqdemat::~TFormMoqdemat()
{
    if (FormMoqdemat == this)
        FormMoqdemat = nullptr;
}

void TFormMoqdemat::CloseButtonClick() { hide(); }

// The whole application goes to the task bar at once, through the main window.
void TFormMoqdemat::MinimizeButtonClick()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("FrmMain")) {
            QMetaObject::invokeMethod(w, "MinimizeButtonClick");
            return;
        }
    }
}

#include "print/TForm1.h"

#include "platform/widgets/GlassButton.h"

#include <QApplication>

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent)
    : FramelessWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("توفانيل علوم القرآن"));

    connect(closeButton(), &QAbstractButton::clicked, this, &TForm1::CloseButtonClick);
    connect(minimizeButton(), &QAbstractButton::clicked, this, &TForm1::MinimizeButtonClick);
}

TForm1::~TForm1()
{
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::CloseButtonClick() { hide(); }

// The whole application goes to the task bar at once, through the main window.
void TForm1::MinimizeButtonClick()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("FrmMain")) {
            QMetaObject::invokeMethod(w, "MinimizeButtonClick");
            return;
        }
    }
}

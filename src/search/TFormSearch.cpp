#include "search/TFormSearch.h"

#include "platform/widgets/GlassButton.h"
#include "platform/richtext/RichView.h"

#include <QApplication>

TFormSearch* FormSearch = nullptr;

TFormSearch::TFormSearch(QWidget* parent)
    : FramelessWindow(parent)
{
    setObjectName(QStringLiteral("FormSearch"));
    setWindowTitle(QStringLiteral("توفانيل علوم القرآن"));
    RxRichEdit4 = new RichView(this);
    RxRichEdit4->setObjectName(QStringLiteral("RxRichEdit4"));
    RxRichEdit4->setGeometry(20, 60, 760, 90);
    connect(closeButton(), &QAbstractButton::clicked, this, &TFormSearch::CloseButtonClick);
    connect(minimizeButton(), &QAbstractButton::clicked, this, &TFormSearch::MinimizeButtonClick);
}

TFormSearch::~TFormSearch()
{
    if (FormSearch == this)
        FormSearch = nullptr;
}

void TFormSearch::CloseButtonClick() { hide(); }

// The whole application goes to the task bar at once, through the main window.
void TFormSearch::MinimizeButtonClick()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("FrmMain")) {
            QMetaObject::invokeMethod(w, "MinimizeButtonClick");
            return;
        }
    }
}

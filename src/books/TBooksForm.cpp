#include "books/TBooksForm.h"

#include "platform/widgets/GlassButton.h"

#include <QApplication>

TBooksForm* BooksForm = nullptr;

TBooksForm::TBooksForm(QWidget* parent)
    : FramelessWindow(parent)
{
    setObjectName(QStringLiteral("BooksForm"));
    setWindowTitle(QStringLiteral("توفانيل علوم القرآن"));

    connect(closeButton(), &QAbstractButton::clicked, this, &TBooksForm::CloseButtonClick);
    connect(minimizeButton(), &QAbstractButton::clicked, this, &TBooksForm::MinimizeButtonClick);
}

TBooksForm::~TBooksForm()
{
    if (BooksForm == this)
        BooksForm = nullptr;
}

void TBooksForm::CloseButtonClick() { hide(); }

// The whole application goes to the task bar at once, through the main window.
void TBooksForm::MinimizeButtonClick()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("FrmMain")) {
            QMetaObject::invokeMethod(w, "MinimizeButtonClick");
            return;
        }
    }
}

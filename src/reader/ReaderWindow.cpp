#include "reader/ReaderWindow.h"

#include "browser/BrowserLook.h"
#include "browser/TFrmBrowser.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/GlassButton.h"
#include "reader/BrowserReader.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>

using namespace BrowserLook;

ReaderWindow::ReaderWindow(const QString& name, const QString& title, QWidget* parent)
    : FramelessWindow(parent)
{
    setObjectName(name);
    setWindowTitle(title);
    titleLabel = new QLabel(title, this);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setGeometry(100, 18, 600, 40);
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setFont(arabicFont(QStringLiteral("Monotype Koufi"), 19, true));
    setTextColour(titleLabel, maroon());
    connect(closeButton(), &QAbstractButton::clicked, this, &QWidget::hide);
    connect(minimizeButton(), &QAbstractButton::clicked, this, [] { minimizeThroughMainWindow(); });
}

void ReaderWindow::open()
{
    levelWithMainWindow();
    show();
    raise();
    activateWindow();
}

QTreeWidget* ReaderWindow::makeList(const char* name, const QStringList& headings, const QRect& geometry)
{
    auto* list = new QTreeWidget(this);
    list->setObjectName(QString::fromLatin1(name));
    list->setGeometry(geometry);
    list->setColumnCount(int(headings.size()));
    list->setHeaderLabels(headings);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAlternatingRowColors(true);
    list->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 16));
    list->header()->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 15, true));
    list->header()->setDefaultAlignment(Qt::AlignCenter);
    QPalette pal = list->palette();
    pal.setColor(QPalette::Base, pageColour());
    pal.setColor(QPalette::AlternateBase, windowColour());
    pal.setColor(QPalette::Text, Qt::black);
    pal.setColor(QPalette::Highlight, QColor(214, 170, 60));
    pal.setColor(QPalette::HighlightedText, Qt::black);
    list->setPalette(pal);
    calmScrollBars(list);
    return list;
}

void ReaderWindow::showInBrowser(int sura, int aya)
{
    if (BrowserReader* reader = BrowserReader::instance())
        reader->goTo({ sura, aya });
    if (FrmBrowser) {
        FrmBrowser->show();
        FrmBrowser->raise();
        FrmBrowser->activateWindow();
    }
}

void ReaderWindow::tell(const QString& text) { Dialogs::showMessage(text, this); }

/*
 * Builds the shared parts of a list window and carries an export or import from the button click
 * to the message that ends it. A click asks ReaderFiles for a path and hands it to the subclass's
 * exportJson() or importJson(), which can use writeExport() and readExport() for the file itself.
 * Those two tell the reader of a failure before they return, so a caller only passes the failure
 * on and shows no second message.
 */
#include "reader/ReaderWindow.h"

#include "browser/BrowserLook.h"
#include "browser/TFrmBrowser.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/GlassButton.h"
#include "reader/BrowserReader.h"
#include "reader/ReaderFiles.h"

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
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
    // Closing only hides the window, so its filter and chosen row are still there when open()
    // shows it again.
    connect(closeButton(), &QAbstractButton::clicked, this, &QWidget::hide);
    connect(minimizeButton(), &QAbstractButton::clicked, this, [] { minimizeThroughMainWindow(); });
}

// show() alone does nothing for a window that is already visible behind others; raise() brings it
// up and activateWindow() asks for the keyboard focus.
void ReaderWindow::open()
{
    levelWithMainWindow();
    show();
    raise();
    activateWindow();
}

QLineEdit* ReaderWindow::makeFilterField(const char* name, const QString& placeholder)
{
    auto* field = new QLineEdit(this);
    field->setObjectName(QString::fromLatin1(name));
    field->setGeometry(440, 70, 340, 30);
    field->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 16));
    field->setPlaceholderText(placeholder);
    field->setClearButtonEnabled(true);
    return field;
}

QComboBox* ReaderWindow::makeChoice(const char* name, const QRect& geometry)
{
    auto* choice = new QComboBox(this);
    choice->setObjectName(QString::fromLatin1(name));
    choice->setGeometry(geometry);
    choice->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 15, true));
    return choice;
}

// The headings fix the number of columns, so a subclass's column numbers must follow their order.
// The window owns the list as its parent.
QTreeWidget* ReaderWindow::makeList(const char* name, const QStringList& headings, const QRect& geometry)
{
    auto* list = new QTreeWidget(this);
    list->setObjectName(QString::fromLatin1(name));
    list->setGeometry(geometry);
    list->setColumnCount(int(headings.size()));
    list->setHeaderLabels(headings);
    list->setRootIsDecorated(false);
    // Lets Qt measure one row and use that height for the rest, so the rows must all be equally
    // high.
    list->setUniformRowHeights(true);
    list->setAlternatingRowColors(true);
    list->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 16));
    list->header()->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 15, true));
    list->header()->setDefaultAlignment(Qt::AlignCenter);
    // Starts from the list's own palette so that roles not set here keep their colours. Text is
    // set along with the backgrounds, to stay readable on them.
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
    // The move comes before the window is shown, so the browser comes forward already on the aya.
    // Reader and browser are tested separately, as either may be absent.
    if (BrowserReader* reader = BrowserReader::instance())
        reader->goTo({ sura, aya });
    if (FrmBrowser) {
        FrmBrowser->show();
        FrmBrowser->raise();
        FrmBrowser->activateWindow();
    }
}

void ReaderWindow::tell(const QString& text) { Dialogs::showMessage(text, this); }

void ReaderWindow::askForFile(QAbstractButton* button, bool save, const QString& name, const QString& filter,
    std::function<bool(const QString&)> use)
{
    // The arguments are captured by value because the click comes long after this call returns. A
    // cancelled dialog gives an empty path and ends here; the result of `use` is dropped.
    connect(button, &QAbstractButton::clicked, this, [this, save, name, filter, use = std::move(use)] {
        const QString path = ReaderFiles::choose(this, save, name, filter);
        if (!path.isEmpty())
            use(path);
    });
}

void ReaderWindow::offerJsonFiles(QAbstractButton* exportButton, QAbstractButton* importButton,
    const QString& fileName)
{
    const QString filter = QStringLiteral("JSON (*.json)");
    // The lambdas call the virtual methods at the click, not now, so a subclass may call this from
    // its constructor.
    askForFile(exportButton, true, fileName, filter,
        [this](const QString& path) { return exportJson(path); });
    askForFile(importButton, false, {}, filter, [this](const QString& path) { return importJson(path); });
}

bool ReaderWindow::writeExport(const QString& path, const QJsonObject& json)
{
    QString error;
    if (!ReaderFiles::writeText(path, QJsonDocument(json).toJson(QJsonDocument::Indented), &error)) {
        tell(error);
        return false;
    }
    return true;
}

std::optional<QJsonObject> ReaderWindow::readExport(const QString& path, const QString& what)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        tell(QStringLiteral("تعذر فتح الملف %1").arg(path));
        return std::nullopt;
    }
    QJsonParseError parse {};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parse);
    // Valid JSON is not enough: [1, 2] parses without error but is no object, and is refused like
    // a broken file.
    if (parse.error != QJsonParseError::NoError || !doc.isObject()) {
        tellNotAnExport(path, what);
        return std::nullopt;
    }
    return doc.object();
}

void ReaderWindow::tellNotAnExport(const QString& path, const QString& what)
{
    // Both texts go into one arg() call, so a path that itself contains "%2" is not filled in by
    // the second one.
    tell(QStringLiteral("الملف %1 ليس %2").arg(path, what));
}

// "أضيفت ٣، ودمجت ١، ولم يتغير ٢"
void ReaderWindow::tellCounts(int added, int merged, int unchanged)
{
    tell(QStringLiteral("أضيفت %1، ودمجت %2، ولم يتغير %3")
             .arg(arabicDigits(added), arabicDigits(merged), arabicDigits(unchanged)));
}

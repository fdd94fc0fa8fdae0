/*
 * Shows a translation of the current aya above its attribution and lets the reader choose the
 * language. A choice, a reload or the setting read at construction ends in languageChosen, which
 * reads the work, dresses the view for its script, shows or hides the pane and replays the current
 * aya. The loaded texts are the shared state: while they are empty the pane stays hidden and there
 * is nothing to copy. Layout is kept apart in placeParts, which runs again after each change of
 * size, visibility or text.
 */
#include "browser/TranslationPane.h"

#include "browser/BrowserLook.h"
#include "platform/table/StoreError.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QSettings>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QtMath>

using namespace BrowserLook;

TranslationPane::TranslationPane(const QString& root, QWidget* parent, QWidget* chooserParent)
    : QWidget(parent)
    , m_root(root)
    , m_works(availableTranslations(root))
{
    setObjectName(QStringLiteral("translationPane"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pageColour());
    setPalette(pal);

    m_text = new QTextEdit(this);
    m_text->setObjectName(QStringLiteral("translationText"));
    m_text->setReadOnly(true);
    m_text->setFrameShape(QFrame::NoFrame);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QPalette textPal = m_text->palette();
    textPal.setColor(QPalette::Base, pageColour());
    textPal.setColor(QPalette::Text, ink());
    m_text->setPalette(textPal);
    calmScrollBars(m_text);
    // The copy menu of the program's views: everything (the text with its attribution) or the
    // selection.
    m_text->setContextMenuPolicy(Qt::CustomContextMenu);
    m_copyMenu = new QMenu(this);
    m_copyMenu->setObjectName(QStringLiteral("translationCopyMenu"));
    m_copyMenu->setLayoutDirection(Qt::RightToLeft);
    m_copyMenu->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 15, true));
    calmMenu(m_copyMenu);
    QAction* copyAll = m_copyMenu->addAction(QStringLiteral("نسخ الكل"));
    copyAll->setObjectName(QStringLiteral("translationCopyAll"));
    QAction* copySelection = m_copyMenu->addAction(QStringLiteral("نسخ المحدد"));
    copySelection->setObjectName(QStringLiteral("translationCopySelection"));
    connect(copyAll, &QAction::triggered, this,
        [this] { QGuiApplication::clipboard()->setText(textForCopy()); });
    connect(copySelection, &QAction::triggered, m_text, &QTextEdit::copy);
    connect(m_text, &QWidget::customContextMenuRequested, this, [this, copySelection](const QPoint& at) {
        copySelection->setEnabled(!m_text->textCursor().selectedText().trimmed().isEmpty());
        m_copyMenu->popup(m_text->viewport()->mapToGlobal(at));
    });

    m_source = new QLabel(this);
    m_source->setObjectName(QStringLiteral("translationSource"));
    QFont small(QStringLiteral("Noto Sans"));
    small.setPixelSize(10);
    m_source->setFont(small);
    setTextColour(m_source, QColor(110, 96, 80));
    m_source->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // The chooser has another parent than the pane, so it stays in reach while the pane is hidden
    // for want of a choice.
    m_language = new QComboBox(chooserParent);
    m_language->setObjectName(QStringLiteral("translationLanguage"));
    m_language->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 13, true));
    m_language->setToolTip(QStringLiteral("ترجمة معاني الآية"));
    fillChoice();

    hide();
    m_language->setVisible(hasTranslations());
    const int remembered = m_language->findData(QSettings().value(QLatin1String(settingsKey)).toString());
    // findData gives -1 for a code that is no longer offered and 0 for the empty one; both end at
    // the first entry, no translation.
    m_language->setCurrentIndex(remembered > 0 ? remembered : 0);
    languageChosen(m_language->currentIndex());
    // activated comes only from the reader's own action, not from setCurrentIndex, so code that
    // sets the index must call languageChosen itself.
    connect(m_language, &QComboBox::activated, this, [this](int index) {
        QSettings().setValue(QLatin1String(settingsKey), m_language->itemData(index).toString());
        languageChosen(index);
    });
}

void TranslationPane::fillChoice()
{
    // Clearing drops the current choice, so a caller reads the code it wants to keep beforehand
    // and sets the index afterwards. Entry 0 carries the empty code; the work at position i in the
    // list becomes entry i + 1.
    m_language->clear();
    m_language->addItem(noneCaption(), QString());
    for (const TranslationWork& w : std::as_const(m_works)) {
        m_language->addItem(w.language->arabicName, w.code);
        m_language->setItemData(m_language->count() - 1, w.name, Qt::ToolTipRole);
    }
}

void TranslationPane::reload()
{
    const QString code = currentCode();
    m_works = availableTranslations(m_root);
    fillChoice();
    m_language->setVisible(hasTranslations());
    // A language that has gone falls back to entry 0. The setting is not rewritten here, so the
    // remembered code outlives the reload.
    const int index = code.isEmpty() ? 0 : qMax(0, m_language->findData(code));
    m_language->setCurrentIndex(index);
    languageChosen(index);
}

QString TranslationPane::currentCode() const { return m_language->currentData().toString(); }

void TranslationPane::choose(const QString& code)
{
    const int index = code.isEmpty() ? 0 : qMax(0, m_language->findData(code));
    m_language->setCurrentIndex(index);
    // The code is stored from the entry, not from the argument, so an unknown code is remembered
    // as none.
    QSettings().setValue(QLatin1String(settingsKey), m_language->itemData(index).toString());
    languageChosen(index);
}

void TranslationPane::languageChosen(int index)
{
    // isHidden tells the pane's own state; isVisible would also be false while the window around
    // it is not yet shown.
    const bool wasShown = !isHidden();
    const QString code = m_language->itemData(index).toString();
    // Emptied first, so that no choice and a failed read end alike: no texts, and a hidden pane.
    m_texts = TranslationTexts();
    for (const TranslationWork& w : m_works) {
        if (w.code != code)
            continue;
        try {
            m_texts = TranslationTexts::load(w, false);
        } catch (const StoreError&) {
            m_texts = TranslationTexts();
        }
    }
    const bool shown = !m_texts.isEmpty();
    if (shown) {
        const TranslationLanguage* l = m_texts.work().language;
        QFont face(l->fontFamily);
        // Nastaliq stands tall; Chinese reads best a little larger than Latin.
        face.setPixelSize(l->code == QLatin1String("ur") ? 17 : l->code == QLatin1String("zh") ? 16 : 15);
        m_text->setFont(face);
        // heightFor measures with the document's default font, so it must be set here and not on
        // the view alone.
        m_text->document()->setDefaultFont(face);
        m_text->setLayoutDirection(l->direction);
        QTextOption option = m_text->document()->defaultTextOption();
        option.setTextDirection(l->direction);
        // AlignAbsolute makes left and right mean the real sides; without it Qt mirrors them in a
        // right-to-left layout.
        option.setAlignment(
            Qt::AlignAbsolute | (l->direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft));
        m_text->document()->setDefaultTextOption(option);
        m_source->setLayoutDirection(Qt::LeftToRight);
        m_source->setAlignment(Qt::AlignAbsolute | Qt::AlignLeft);
        const TranslationWork& w = m_texts.work();
        m_source->setText(w.source.isEmpty() ? w.name : w.source);
    }
    placeParts();
    setVisible(shown);
    // After setVisible, because placeParts does nothing on a hidden pane. The stored id brings the
    // same aya back in the new language.
    showAya(m_id);
    if (shown != wasShown)
        emit shownChanged(shown);
    emit textsChanged();
}

void TranslationPane::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeParts();
}

void TranslationPane::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    placeParts(); // the text is laid out at its width only now
}

namespace {
constexpr int side = 10, top = 4, bottom = 3, gap = 2;
}

// Adds up the same margins that placeParts takes off. With an ascent and descent of 30 together,
// document margins of 8 and an attribution of 14, it needs 4 + 68 + 2 + 14 + 3 = 91: a usual
// height of 80 becomes 91, one of 120 stays.
int TranslationPane::heightFor(int usual) const
{
    if (m_texts.isEmpty())
        return usual;
    const QFontMetricsF face(m_text->document()->defaultFont());
    const qreal margins = 2 * m_text->document()->documentMargin();
    const int twoLines = qCeil(2 * (face.ascent() + face.descent()) + margins);
    return qMax(usual, top + twoLines + gap + m_source->sizeHint().height() + bottom);
}

void TranslationPane::placeParts()
{
    if (isHidden())
        return; // placed when it is shown
    // Placed from the bottom up: the attribution takes its height first and the text gets what
    // remains, never less than 0.
    const int sourceHeight = m_source->sizeHint().height();
    const int sourceTop = height() - bottom - sourceHeight;
    const int width = qMax(0, this->width() - 2 * side);
    m_source->setGeometry(side, sourceTop, width, sourceHeight);
    const int room = qMax(0, sourceTop - gap - top);
    m_text->setGeometry(side, top, width, room);
    // Each placing shows the text from its first line: laid out in a view not yet of its size
    // (the pane is shown before it is placed), the text had scrolled to keep its caret in sight,
    // and a view that grows does not scroll back.
    m_text->verticalScrollBar()->setValue(0);
    // The view ends under the last line that it holds whole (a Nastaliq line stands far taller
    // than its face's size), above the next line, which is then not drawn at all.
    QTextDocument* doc = m_text->document();
    const QTextBlock block = doc->begin();
    QTextLayout* layout = block.layout();
    // A single line, or a text that fits, keeps the whole room. Only the lines of the first block
    // are measured.
    if (!layout || layout->lineCount() < 2 || doc->size().height() <= room)
        return;
    const qreal blockTop = doc->documentLayout()->blockBoundingRect(block).top();
    int height = 0;
    for (int i = 0; i + 1 < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        const QTextLine next = layout->lineAt(i + 1);
        if (blockTop + line.y() + line.height() > room)
            break;
        height = qMin(room, qCeil(blockTop + next.y()) - 1);
    }
    // Zero means that not even the first line fits; the view then keeps the full room.
    if (height > 0)
        m_text->resize(width, height);
    m_text->verticalScrollBar()->setValue(0);
}

void TranslationPane::showAya(int id)
{
    // Kept even without texts, so that a language chosen later opens at this aya.
    m_id = id;
    if (m_texts.isEmpty())
        return;
    m_text->setPlainText(m_texts.text(id));
    placeParts();
}

QString TranslationPane::textForCopy() const
{
    // An id below 1 means that no aya has been shown yet.
    if (m_texts.isEmpty() || m_id < 1)
        return {};
    const TranslationWork& w = m_texts.work();
    return m_texts.text(m_id) + QLatin1Char('\n') + (w.source.isEmpty() ? w.name : w.source);
}

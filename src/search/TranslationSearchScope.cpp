/*
 * Puts a translation search into the search window: a checkbox swaps the Quran result grid for a
 * text browser and the marks option for a language box. The constructor borrows the parent and the
 * geometry of the window's own controls, so those must exist before it runs. After that,
 * scopeToggled and languageChosen keep the window in step with the two controls, and run takes the
 * query from the window, loads the texts on first need through ensureLoaded and writes the matches
 * as HTML. The list of translations and the loaded texts are shared state, which reload replaces
 * together.
 */
#include "search/TranslationSearchScope.h"

#include "platform/widgets/NightLook.h"

#include "browser/BrowserScreenshots.h"
#include "platform/table/StoreError.h"
#include "platform/table/Table.h"
#include "platform/widgets/CalmStyle.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/FlatCheckBox.h"
#include "search/SearchHistoryBox.h"
#include "search/TFormSearch.h"
#include "search/TranslationSearch.h"
#include "store/StartDirectory.h"
#include "store/TAllData.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextBrowser>
#include <QUrl>

namespace {

QFont arabic(int pixels, bool bold = true)
{
    QFont f(QStringLiteral("Simplified Arabic"));
    // The size is in pixels because the controls are placed with fixed pixel geometry; a point
    // size would change with the screen's resolution and could outgrow them.
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

QString escaped(const QString& text) { return text.toHtmlEscaped(); }

} // namespace

TranslationSearchScope::TranslationSearchScope(TFormSearch* window)
    : QObject(window)
    , m_window(window)
    , m_works(availableTranslations(startDirectory()))
{
    setObjectName(QStringLiteral("TranslationScope"));
    QWidget* options = window->CheckBox5->parentWidget();
    searchInTranslation = new FlatCheckBox(QStringLiteral("في الترجمة"), options);
    searchInTranslation->setObjectName(QStringLiteral("searchInTranslation"));
    searchInTranslation->setFont(arabic(15));
    searchInTranslation->setGeometry(164, 72, 88, 28);
    QPalette pal = searchInTranslation->palette();
    pal.setColor(QPalette::WindowText, CalmStyle::ink());
    searchInTranslation->setPalette(pal);

    // In the place of the marks option, which a translation has no use for.
    language = new QComboBox(options);
    language->setObjectName(QStringLiteral("searchTranslationLanguage"));
    language->setFont(arabic(13));
    language->setGeometry(window->CheckBox2->geometry());
    fillLanguages();
    language->hide();

    results = new QTextBrowser(window);
    results->setObjectName(QStringLiteral("translationResults"));
    results->setGeometry(window->DBGrid2->geometry());
    // With link opening off, the browser only reports a click and does not try to load "aya:9" as
    // a document, which would replace the results.
    results->setOpenLinks(false);
    results->setLayoutDirection(Qt::LeftToRight);
    results->hide();
    connect(results, &QTextBrowser::anchorClicked, this, [](const QUrl& url) {
        // The path of "aya:9" is "9". A path that is not a number gives 0, which the id > 0 test
        // rejects.
        const int id = url.path().toInt();
        if (AllData && AllData->QrTable->isOpen() && id > 0)
            AllData->QrTable->locate(QStringLiteral("id"), { id });
    });

    searchInTranslation->setVisible(!m_works.isEmpty());
    connect(searchInTranslation, &QAbstractButton::toggled, this, &TranslationSearchScope::scopeToggled);
    // The activated signal comes only from a choice by the user. Code that sets the index itself,
    // as reload and writeScreenshot do, has to call languageChosen afterwards.
    connect(language, &QComboBox::activated, this, &TranslationSearchScope::languageChosen);
}

void TranslationSearchScope::fillLanguages()
{
    language->clear();
    for (const TranslationWork& w : std::as_const(m_works))
        language->addItem(w.language->arabicName, w.code);
}

void TranslationSearchScope::reload()
{
    // Taken before fillLanguages, which clears the box and loses the current choice.
    const QString code = language->currentData().toString();
    m_works = availableTranslations(startDirectory());
    // A downloaded translation takes its language's place: the texts are read anew.
    m_texts = TranslationTexts();
    fillLanguages();
    // findData gives -1 for a language that is gone, and qMax turns that into 0, the first entry.
    language->setCurrentIndex(qMax(0, language->findData(code)));
    searchInTranslation->setVisible(!m_works.isEmpty());
    // Unchecking emits toggled, and scopeToggled ends in languageChosen, so the other branch calls
    // it only when no toggle does.
    if (m_works.isEmpty() && searchInTranslation->isChecked())
        searchInTranslation->setChecked(false);
    else
        languageChosen();
}

TranslationSearchScope* TranslationSearchScope::of(const QObject* window)
{
    return window ? window->findChild<TranslationSearchScope*>(QStringLiteral("TranslationScope"),
               Qt::FindDirectChildrenOnly)
                  : nullptr;
}

bool TranslationSearchScope::isChosen() const
{
    return searchInTranslation->isChecked() && !m_works.isEmpty();
}

void TranslationSearchScope::scopeToggled(bool on)
{
    on = on && !m_works.isEmpty();
    m_window->CheckBox2->setVisible(!on);
    language->setVisible(on);
    // Joining words and counting repeats belong to the Quran text search.
    for (QWidget* w :
        { static_cast<QWidget*>(m_window->RadioButton15), static_cast<QWidget*>(m_window->RadioButton16),
            static_cast<QWidget*>(m_window->CheckBox5), static_cast<QWidget*>(m_window->CheckBox3) })
        w->setEnabled(!on);
    results->setVisible(on);
    m_window->DBGrid2->setVisible(!on);
    if (on)
        results->raise();
    // Also needed when the scope goes off: isChosen is false by then, so the query box loses its
    // keepLatinKeys setting.
    languageChosen();
}

void TranslationSearchScope::languageChosen()
{
    // Stays null when the list is empty; the keys setting is then false and the results run left
    // to right.
    const TranslationWork* work = nullptr;
    for (const TranslationWork& w : m_works)
        if (w.code == language->currentData().toString())
            work = &w;
    // Latin, Cyrillic and the other scripts are typed as they are; Urdu keeps the Arabic keys.
    const bool latinKeys = isChosen() && work && work->language->direction == Qt::LeftToRight;
    if (QLineEdit* edit = m_window->SrchText->lineEdit())
        edit->setProperty("keepLatinKeys", latinKeys);
    if (work && work->language->direction == Qt::RightToLeft)
        results->setLayoutDirection(Qt::RightToLeft);
    else
        results->setLayoutDirection(Qt::LeftToRight);
}

bool TranslationSearchScope::ensureLoaded()
{
    const QString code = language->currentData().toString();
    // Texts already loaded for this language are reused, so repeated searches do not read them
    // again. An empty m_texts, as reload leaves it, forces a new read.
    if (!m_texts.isEmpty() && m_texts.work().code == code)
        return true;
    for (const TranslationWork& w : m_works) {
        if (w.code != code)
            continue;
        try {
            m_texts = TranslationTexts::load(w);
        } catch (const StoreError&) {
            // A failed load leaves the texts empty, so the function returns false and run stops
            // with 0; the next search tries again.
            m_texts = TranslationTexts();
        }
    }
    return !m_texts.isEmpty();
}

int TranslationSearchScope::run()
{
    // Cleared before the early return, so a search that cannot run leaves no ids or lines of the
    // previous one.
    m_found.clear();
    results->clear();
    if (!isChosen() || !ensureLoaded())
        return 0;
    const QString term = m_window->SrchText->text();
    const bool wholeWord = !m_window->RadioButton2->isChecked();
    const QList<TranslationMatch> matches = searchTranslation(m_texts, term, wholeWord);
    const TranslationLanguage* l = m_texts.work().language;
    QString html = QStringLiteral("<html><body style=\"font-family:'%1'; font-size:14px;\" dir=\"%2\">")
                       .arg(l->fontFamily,
                           l->direction == Qt::RightToLeft ? QStringLiteral("rtl") : QStringLiteral("ltr"));
    for (const TranslationMatch& m : matches) {
        QString line;
        int at = 0;
        // Each mark is a start and a length in the unescaped text, and the loop relies on them
        // being ascending and not overlapping. For "the mercy of" with the mark (4, 5), it adds
        // "the ", then "mercy" in red, sets at to 9, and the tail " of" follows after the loop.
        // The pieces are escaped one by one because escaping the whole line first would shift the
        // positions: "&" becomes "&amp;".
        for (const auto& mark : m.marks) {
            line += escaped(m.text.mid(at, mark.first - at));
            line += QStringLiteral("<span style=\"color:#c00000; font-weight:bold;\">")
                + escaped(m.text.mid(mark.first, mark.second)) + QStringLiteral("</span>");
            at = mark.first + mark.second;
        }
        line += escaped(m.text.mid(at));
        // The line goes in last, so a percent sign with a digit in the translation is not taken
        // for a placeholder. Id 9 in sura 2, aya 2 gives the link "aya:9" with the text "2:2".
        html += QStringLiteral("<p style=\"margin:2px 0 6px 0;\"><a href=\"aya:%1\" "
                               "style=\"color:#800000;\">%2:%3</a> %4</p>")
                    .arg(m.id)
                    .arg(m.sura)
                    .arg(m.aya)
                    .arg(line);
        m_found << m.id;
    }
    html += QStringLiteral("</body></html>");
    results->setHtml(html);
    NightLook::applyTo(results);
    m_window->RxLabel7->setText(QStringLiteral("الموافقات = %1").arg(matches.size()));
    // Moves the aya cursor to the first result, as a click on its reference would.
    if (!m_found.isEmpty() && AllData && AllData->QrTable->isOpen())
        AllData->QrTable->locate(QStringLiteral("id"), { m_found.first() });
    return int(matches.size());
}

bool TranslationSearchScope::writeScreenshot(TFormSearch* window, const QString& folder)
{
    TranslationSearchScope* scope = of(window);
    if (!scope || scope->m_works.isEmpty())
        return true;
    const QString before = window->SrchText->text();
    scope->searchInTranslation->setChecked(true);
    const int en = scope->language->findData(QStringLiteral("en"));
    // Without an English translation the language stays as it is, and the picture shows that one.
    if (en >= 0) {
        scope->language->setCurrentIndex(en);
        scope->languageChosen();
    }
    window->RadioButton3->setChecked(true);
    window->SrchText->setText(QStringLiteral("mercy"));
    window->AdvGlassButton3->click();
    const bool ok = saveScreenshot(window, folder, QStringLiteral("FormSearch-translation"));
    // Unchecking runs scopeToggled, which brings back the grid and the marks option and enables
    // the Quran search options again. It comes after the picture is saved, since it hides the
    // results.
    scope->searchInTranslation->setChecked(false);
    window->SrchText->setText(before);
    return ok;
}

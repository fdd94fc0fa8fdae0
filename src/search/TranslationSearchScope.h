#pragma once

#include "store/Translations.h"

#include <QObject>

class FlatCheckBox;
class QComboBox;
class QTextBrowser;
class TFormSearch;

// The search window's scope "في الترجمة" (searchInTranslation): the query is looked for in the
// chosen translation (searchTranslationLanguage) instead of the Quran text, blind to case and
// Latin diacritics, as a whole word (exact, and phrase) or part of a word. The results list
// each aya's reference and its translation line with the matches marked; a click on a
// reference moves the aya cursor there. Hidden when the root has no translations.
//
// It lives as a child of the search window (object name "TranslationScope").
class TranslationSearchScope : public QObject {
    Q_OBJECT
public:
    explicit TranslationSearchScope(TFormSearch* window);

    static TranslationSearchScope* of(const QObject* window);

    FlatCheckBox* searchInTranslation;
    QComboBox* language; // searchTranslationLanguage
    QTextBrowser* results; // translationResults, over the result grid while the scope is on

    bool isChosen() const;
    // Runs the window's query in the chosen translation; the count of ayas found.
    int run();
    // Reads the list of translations again (one was downloaded or removed): the chosen
    // language stays when it is still there, the scope goes off when none is left.
    void reload();
    // The ids of the last results, in order.
    const QList<int>& foundIds() const { return m_found; }

    // A picture of the window searching the English translation, the scope then put back;
    // true when there was nothing to show or the picture was written.
    static bool writeScreenshot(TFormSearch* window, const QString& folder);

private:
    void fillLanguages();
    void scopeToggled(bool on);
    void languageChosen();
    bool ensureLoaded();

    TFormSearch* m_window;
    QList<TranslationWork> m_works;
    TranslationTexts m_texts;
    QList<int> m_found;
};

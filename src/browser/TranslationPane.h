#pragma once

#include "store/Translations.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QMenu;
class QTextEdit;

// The translation of the current aya under the aya text: the text in its own direction and in a
// face that has its script, the work's name and its attribution small under it. The language
// choice (translationLanguage) starts with "بدون ترجمة", the default, and is remembered; with
// it chosen the pane itself is hidden. A root without translations shows neither.
class TranslationPane : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* settingsKey = "Translation/Language";
    static QString noneCaption() { return QStringLiteral("بدون ترجمة"); }

    // root: the data root the translations are read from. The choice is built into
    // `chooserParent` (the window's title strip), the pane into `parent`.
    TranslationPane(const QString& root, QWidget* parent, QWidget* chooserParent);

    QComboBox* language() const { return m_language; }
    QTextEdit* textView() const { return m_text; }
    QLabel* sourceLabel() const { return m_source; }
    QMenu* copyMenu() const { return m_copyMenu; }

    bool hasTranslations() const { return !m_works.isEmpty(); }
    // The chosen language's code; empty for none.
    QString currentCode() const;
    // Chooses a language by code (empty or unknown: none), as the reader would.
    void choose(const QString& code);
    // Reads the translations again (one was downloaded or removed), keeping the choice when
    // its language is still there.
    void reload();
    // Shows the translation of an aya by id (nothing when none is chosen).
    void showAya(int id);
    int shownAya() const { return m_id; }
    // The shown translation with its attribution, for copying and the aya report; empty when
    // none is chosen.
    QString textForCopy() const;
    // The chosen translation read whole; empty for none.
    const TranslationTexts& texts() const { return m_texts; }
    // The height the pane asks for: `usual`, or as much more as two whole lines of the chosen
    // language's face need over the attribution (a Nastaliq line stands twice a Latin one).
    int heightFor(int usual) const;

signals:
    void shownChanged(bool shown); // the pane was shown or hidden by a change of language
    void textsChanged(); // another language (or none) was chosen and read

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void languageChosen(int index);
    void fillChoice();
    // The text over the attribution, as many whole lines of it as the pane holds (the rest is
    // scrolled to); the attribution under it, never over it.
    void placeParts();

    QString m_root;
    QList<TranslationWork> m_works;
    TranslationTexts m_texts;
    QComboBox* m_language;
    QTextEdit* m_text;
    QLabel* m_source;
    QMenu* m_copyMenu;
    int m_id = 0;
};

#pragma once

#include "store/TranslationLanguages.h"

#include <QList>
#include <QString>
#include <QVector>

// A translation of the meaning present in a data root (Translation/<code>/).
struct TranslationWork {
    QString code;
    QString name; // the translator or work, shown under the text
    QString source; // the attribution (source and licence)
    QString folder; // absolute
    const TranslationLanguage* language = nullptr;
    bool downloaded = false; // from the reader's own content folder
};

// The translations a root holds, in the order of translationLanguages(); folders of unknown
// languages or without their tables are left out. One the reader downloaded (UserData's
// content/Translation/<code>) is read before the root's of the same language.
QList<TranslationWork> availableTranslations(const QString& root);

// One translation read whole: a few megabytes, read once when the reader chooses it.
class TranslationTexts {
public:
    // The search copies are read only when asked for: the pane shows the texts alone.
    static TranslationTexts load(const TranslationWork& work, bool withSearchText = true);

    bool isEmpty() const { return m_text.isEmpty(); }
    int size() const { return int(m_text.size()); }
    // By aya id (1-based); empty outside.
    QString text(int id) const { return id >= 1 && id <= size() ? m_text[id - 1] : QString(); }
    QString searchText(int id) const { return id >= 1 && id <= size() ? m_search[id - 1] : QString(); }
    int suraOf(int id) const { return id >= 1 && id <= size() ? m_sura[id - 1] : 0; }
    int ayaOf(int id) const { return id >= 1 && id <= size() ? m_aya[id - 1] : 0; }
    const TranslationWork& work() const { return m_work; }

private:
    TranslationWork m_work;
    QVector<QString> m_text, m_search;
    QVector<int> m_sura, m_aya;
};

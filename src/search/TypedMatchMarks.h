#pragma once

#include "search/TypedSearchOptions.h"

#include <QList>
#include <QObject>
#include <QPointer>

class DBRichView;
class Dataset;
class QString;
class RichView;
class SearchResultBar;
class TFormSearch;
class TFrmBrowser;
class Table;
struct MarkSpan;

// Colours the matches of the last typed search in the browser's view of the found record's
// kind (its page, or its panel) while the result bar walks the typed results: every match of
// the term as the search applied it (whole word or part of one, letter forms folded or not),
// in the colour of the Quran search's marks. Only the record of the current result is marked;
// the next move of the aya cursor shows the views as they always are.
class TypedMatchMarks : public QObject {
    Q_OBJECT
public:
    TypedMatchMarks(TFrmBrowser* browser, SearchResultBar* bar, TFormSearch* search, Table* ayaCursor,
        Dataset* typedResults);

    void markShownRecord();

    // Every match of the term in a shown text, in the order of the text. Blind to the vowel
    // marks and the tatweel as the views' find is; a whole-word term only where no letter
    // stands on either side; with folding, the folded letters match too.
    static QList<MarkSpan> spans(const QString& shown, const TypedSearchOptions& applied);

private:
    RichView* viewOf(const QString& itemName, bool& suraRow) const;

    QPointer<TFrmBrowser> m_browser;
    QPointer<SearchResultBar> m_bar;
    QPointer<TFormSearch> m_search;
    QPointer<Table> m_ayas;
    QPointer<Dataset> m_results;
    QPointer<DBRichView> m_marked; // the view last marked
};

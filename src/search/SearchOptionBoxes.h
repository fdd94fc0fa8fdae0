#pragma once

#include <QObject>
#include <QRect>

class FlatCheckBox;
class QWidget;
struct QuranSearchOptions;

// The two matching options of the Quran search beyond the ones it always had: letter-form
// folding (searchFold, "مطابقة مرنة للحروف") and attached particles (searchPrefixes,
// "مع السوابق"). Both are off at first and remembered between runs; the particles belong to
// the exact-word mode without marks and are disabled otherwise.
class SearchOptionBoxes : public QObject {
    Q_OBJECT
public:
    // Builds the two boxes side by side in `area` of `parent`.
    SearchOptionBoxes(QWidget* parent, const QRect& area);

    FlatCheckBox* searchFold = nullptr;
    FlatCheckBox* searchPrefixes = nullptr;

    // The particles box follows the mode and the marks option as they stand.
    void followMode(bool exactWord, bool withMarks);
    // Writes the two choices into the options of a search.
    void applyTo(QuranSearchOptions& options) const;

    // The remembered folding choice, which the other searches and the windows' finds follow.
    static bool foldingChosen();
};

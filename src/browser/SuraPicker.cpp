/*
 * Turns a lookup box of sura names into one that can be typed in, by name or by number. Typing
 * goes through attach's connections to FoldedFilter, which narrows the pop-up, and finishing the
 * edit or choosing a name leads to pick, which selects a row by match. The filter and match both
 * compare names through fold, so spelling differences count the same in the pop-up and in the
 * final choice.
 */
#include "browser/SuraPicker.h"

#include "platform/table/DataSource.h"
#include "platform/table/Dataset.h"
#include "platform/widgets/DBLookupCombo.h"

#include <QCompleter>
#include <QLineEdit>
#include <QSortFilterProxyModel>

namespace SuraPicker {

namespace {

// The names that hold the folded text, in the box's order.
class FoldedFilter : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void setTyped(const QString& typed)
    {
        m_key = fold(typed);
        // The key is not part of the source model, so the proxy has to be told to test its rows
        // again. An empty key lets each row through.
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        if (m_key.isEmpty())
            return true;
        return fold(sourceModel()->index(row, 0, parent).data().toString()).contains(m_key);
    }

private:
    QString m_key;
};

QList<int> suraNumbers(const DBLookupCombo* box)
{
    QList<int> numbers;
    const DataSource* source = box->listSource();
    Dataset* ds = source ? source->dataset() : nullptr;
    const int field = ds && ds->isOpen() ? ds->fieldIndex(u"SouraNum") : -1;
    // One number per row of the box, in the same order as the names, so that an index found in one
    // list fits the other. Where the SouraNum field cannot be read, the row's place serves: row 35
    // counts as sura 36.
    for (int i = 0; i < box->count(); ++i)
        numbers << (field >= 0 && i < ds->recordCount() ? ds->valueAt(i, field).toInt() : i + 1);
    return numbers;
}

} // namespace

// Reduces a name to a form for comparison, not for display. "سورة البقرة" loses its blank, its two
// final letters U+0629 become U+0647, and then "سوره" and "ال" are cut off, leaving "بقره", the
// same as for "بقرة".
QString fold(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x064B && u <= 0x0652) || u == 0x0670 || u == 0x0640 || u == u' ')
            continue; // marks, the dagger alef, tatweel and blanks
        if (u == 0x0622 || u == 0x0623 || u == 0x0625 || u == 0x0671)
            out += QChar(0x0627);
        else if (u == 0x0629)
            out += QChar(0x0647);
        else if (u == 0x0649)
            out += QChar(0x064A);
        else
            out += c;
    }
    // "سورة البقرة" and "البقرة" name the same sura; so do "بقرة" and "البقرة".
    if (out.startsWith(QStringLiteral("سوره")))
        out.remove(0, 4);
    if (out.startsWith(QStringLiteral("ال")))
        out.remove(0, 2);
    return out;
}

int match(const QStringList& names, const QList<int>& numbers, const QString& typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return -1;
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    // A number is looked up among the sura numbers and nowhere else; one that is not there gives
    // -1.
    if (isNumber)
        return int(numbers.indexOf(number));
    const QString key = fold(text);
    if (key.isEmpty())
        return -1;
    // The tests go from strict to loose, and the first with a single hit decides. A name that
    // folds to just "ق" is therefore found by typing "ق", although other names contain that
    // letter.
    for (auto test : { +[](const QString&n, const QString&k) { return n == k; },
             +[](const QString&n, const QString&k) { return n.startsWith(k); },
             +[](const QString&n, const QString&k) { return n.contains(k); } }) {
        int found = -1;
        for (int i = 0; i < names.size(); ++i) {
            if (!test(fold(names[i]), key))
                continue;
            if (found >= 0) {
                found = -2; // more than one
                break;
            }
            found = i;
        }
        if (found >= 0)
            return found;
        // Two hits end the search, since a looser test would match those same names again and
        // could not settle it.
        if (found == -2)
            return -1;
    }
    return -1;
}

void attach(DBLookupCombo* box)
{
    box->setEditable(true);
    // Without this, Enter would add the typed text to the box as a new item.
    box->setInsertPolicy(QComboBox::NoInsert);
    auto* filter = new FoldedFilter(box);
    filter->setSourceModel(box->model());
    auto* completer = new QCompleter(filter, box);
    // FoldedFilter has already chosen the rows. The completer's own matching compares the plain
    // spelling and would drop names that agree just in their folded form.
    completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    box->setCompleter(completer);
    // Fires for typing but not for the setEditText in pick, so a choice does not open the pop-up
    // again. The filter is set first, so that complete shows the narrowed list.
    QObject::connect(box->lineEdit(), &QLineEdit::textEdited, box, [filter, completer](const QString& text) {
        filter->setTyped(text);
        if (!text.trimmed().isEmpty())
            completer->complete();
    });
    QObject::connect(completer, qOverload<const QString&>(&QCompleter::activated), box,
        [box](const QString&) { pick(box); });
    QObject::connect(box->lineEdit(), &QLineEdit::editingFinished, box, [box] { pick(box); });
}

// Selects the row that the typed text names. When nothing matches, or more than one name does, it
// returns false and leaves both the selection and the text as they are.
bool pick(DBLookupCombo* box)
{
    QStringList names;
    for (int i = 0; i < box->count(); ++i)
        names << box->itemText(i);
    const int index = match(names, suraNumbers(box), box->currentText());
    if (index < 0)
        return false;
    box->setCurrentIndex(index);
    // Puts the full name from the list in place of a shortened or numeric entry.
    box->setEditText(box->itemText(index));
    return true;
}

} // namespace SuraPicker

#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One check box of the typed search panel: its name and its caption as shown.
struct TypedKindBox {
    QString checkBox; // "PCheck1"
    QString caption; // exactly as shown, tatweels and trailing blanks included
};

// One kind of linked content the typed search can look in: the boxes that tick it, the table
// and the field searched, the name its rows carry in the results and the field whose value
// becomes the row's id.
struct TypedKind {
    QList<TypedKindBox> boxes; // one, or two for the readings and meanings of marked words
    QString tableFile; // "Quraat.DAT"
    QString field; // the searched search copy
    QString itemName; // written into the results' itemname
    QString idField; // aya id, or the sura number for the two sura kinds
};

// The kinds in the order the search walks them; the tables come in the order Quraat.DAT,
// Links.DAT, SourInfo.DAT, InfoLink.DAT, and the kinds of one table in the order their records
// are tested.
class TypedKinds {
public:
    static const QList<TypedKind>& all();
    // The kind a check box ticks, or -1 when no box has this name (case-sensitive: these are
    // object names).
    static int indexOfCheckBox(const QString& checkBox);
    // Every check box name, in the order of all() (PCheck10 before PCheck11).
    static QStringList checkBoxes();
    // The boxes as they stand on the panel from top to bottom.
    static QStringList panelOrder();
    // The table files in walk order.
    static QStringList tableFiles();
};

#pragma once

#include <QString>
#include <QStringList>

// One index of a table: its name, its key fields in key order, and whether a key may repeat.
// The primary index has an empty name; it is never chosen as a current index by name.
struct IndexDef {
    QString name;
    QStringList fields;
    bool unique = false;
    bool primary = false;
};

#pragma once

#include <QString>

enum class FieldType {
    Float, // 8-byte floating point, stored as REAL
    Integer, // 32-bit integer, stored as INTEGER
    AutoInc, // integer assigned by the store, stored as INTEGER PRIMARY KEY
    String, // text of at most `size` characters, stored as TEXT
    Memo // text of any length, stored as TEXT
};

// One field of a table: its name as written, its type and, for strings, its size.
struct FieldDef {
    QString name;
    FieldType type = FieldType::Memo;
    int size = 0;

    bool isNumeric() const
    {
        return type == FieldType::Float || type == FieldType::Integer || type == FieldType::AutoInc;
    }
};

#pragma once

// Small schemas of the shapes the store must serve: a master keyed by (Sura, Aya) with a float
// id, a detail keyed by an integer id, and a detail keyed by (Sura, Aya) carrying a story id.
#include "platform/table/TableSchema.h"

inline TableSchema ayaSchema()
{
    return TableSchema(QStringLiteral("Aya.DAT"),
        { { "id", FieldType::Float }, { "Sura", FieldType::Integer }, { "Aya", FieldType::Integer },
            { "Name", FieldType::String, 10 }, { "Text", FieldType::Memo } },
        { { "S_A", { "Sura", "Aya" } }, { "Name", { "Name" } }, { "id", { "id" } } });
}

inline TableSchema noteSchema()
{
    return TableSchema(QStringLiteral("Notes.DAT"),
        { { "id", FieldType::Integer }, { "Kind", FieldType::Integer }, { "Note", FieldType::Memo } },
        { { "id", { "id" } } });
}

inline TableSchema pairSchema()
{
    return TableSchema(QStringLiteral("Pairs.DAT"),
        { { "Code", FieldType::AutoInc }, { "StoryId", FieldType::Integer }, { "Sura", FieldType::Integer },
            { "Aya", FieldType::Integer }, { "Title", FieldType::String, 30 } },
        { { "S_A", { "Sura", "Aya" } }, { "StoryId", { "StoryId" } } });
}

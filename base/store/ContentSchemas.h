#pragma once

#include "platform/table/TableSchema.h"

#include <QList>
#include <QStringView>

// Where a content table lives.
enum class ContentFolder {
    DataDir, // ".\data"
    TafseerFolder, // ".\Tfsseer\Data\<n>", one per tafseer work
    SoundFolder, // ".\sound\<reciter>"
    PoemFolder, // start directory + "\sound\100" / "200" / "300"
    TranslationFolder, // ".\Translation\<language>", one per translation; a root may have none
    Supplement, // ".\data", but a root may be built without them (the mushaf's pages, sajdas)
    Memory // the in-memory database
};

// Every content table declared once: fields in stored order with type and size, indexes with
// their names, key fields and unique flags. The importer creates files from these and every
// cursor checks its file against them.
const QList<TableSchema>& contentSchemas();

// The schema for a file name ("AlAyat.DAT", "qrread.dat", "ResultsTb"), matched without regard
// to case; a name not declared here is a StoreError.
const TableSchema& contentSchema(QStringView fileName);
bool isContentTable(QStringView fileName);

// The folder a declared table belongs in; a name not declared here is a StoreError.
ContentFolder contentFolder(QStringView fileName);

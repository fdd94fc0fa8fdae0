#pragma once
#include <QMetaType>
#include <QString>
#include <QStringList>

// What the after-move handlers decide about the aya the cursor now stands on. The data module
// sends these values; each window brings its own controls into line with them.

// The knowledge the aya has content for, by the content test on each display field of its
// InfoLink.DAT record (all false for an aya without a record).
struct AyaContent {
    bool dorra = false; // Dorra_
    bool tayppa = false; // Tayppa_
    bool shatbia = false; // Shatbia_
    bool shaz = false; // Shaz_
    bool hadith = false; // Had_
    bool ahkam = false; // Ahkam_
    bool scientific = false; // Sientific_
    bool nasekh = false; // Nasekh_
    bool fawaed = false; // Fawaed_
    bool causes = false; // Causes_
    bool erab = false; // Erab_
};

// The aya itself, once every follower has taken its records.
struct AyaContext {
    int sura = 0; // SouraNum; 0 when the aya cursor is closed or empty
    int aya = 0; // AyaNum
    QString suraName; // SouraName
    QString ayat; // the aya text, as stored
    // The stories step ran: both story cursors are open. When it did not, the stories button
    // keeps its state (the list is cleared either way).
    bool storiesRead = false;
    bool hasStories = false; // a link in either story cursor
    // One title for every link of the aya, in order: its own stories, then the related ones;
    // a story linked twice is listed twice.
    QStringList storyTitles;
};

Q_DECLARE_METATYPE(AyaContent)
Q_DECLARE_METATYPE(AyaContext)

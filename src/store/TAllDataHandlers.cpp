// The after-move handlers of the data module. They decide what the aya the cursor now stands on
// offers and announce it; the windows listen and update their own controls.
#include "store/TAllData.h"

#include "platform/table/Table.h"
#include "store/ContentTest.h"

void TAllData::InfoTableAfterScroll()
{
    if (InfoRefreshSuspended)
        return;
    auto content = [this](const char* field) {
        return hasContent(fieldText(InfoTable, QString::fromLatin1(field)));
    };
    AyaContent offered;
    offered.dorra = content("Dorra_");
    offered.tayppa = content("Tayppa_");
    offered.shatbia = content("Shatbia_");
    offered.shaz = content("Shaz_");
    offered.hadith = content("Had_");
    offered.ahkam = content("Ahkam_");
    offered.scientific = content("Sientific_");
    offered.nasekh = content("Nasekh_");
    offered.fawaed = content("Fawaed_");
    offered.causes = content("Causes_");
    offered.erab = content("Erab_");
    emit contentOffered(offered);
}

void TAllData::QuraatTableAfterScroll()
{
    // The search copy decides, not the display field.
    emit readingsOffered(hasContent(fieldText(QuraatTable, QStringLiteral("Quraat"))));
}

void TAllData::QrTableAfterScroll()
{
    AyaContext aya;

    // The stories of the aya: every link is listed, a story linked twice twice.
    if (TblKasas->isOpen() && TblKasasRelations->isOpen()) {
        aya.storiesRead = true;
        aya.hasStories = !(TblKasas->isEmpty() && TblKasasRelations->isEmpty());
        if (aya.hasStories && TblKasasTitles2->isOpen()) {
            for (Table* links : { TblKasas, TblKasasRelations }) {
                for (int row = 0; row < links->recordCount(); ++row) {
                    if (TblKasasTitles2->findKey({ links->valueAt(row, u"KasasId") }))
                        aya.storyTitles << fieldText(TblKasasTitles2, QStringLiteral("KasasName"));
                }
            }
        }
        // The rows were read in place: both cursors still stand on their first records.
    }

    aya.ayat = fieldText(QrTable, QStringLiteral("Ayat"));
    aya.suraName = fieldText(QrTable, QStringLiteral("SouraName"));

    // The published aya and sura, set before any window hears of the move.
    const bool onAya = QrTable->isOpen() && !QrTable->isEmpty();
    CurrentAyaNum = onAya ? fieldText(QrTable, QStringLiteral("AyaNum")).toInt() : 0;
    CurrentSouraNum = onAya ? fieldText(QrTable, QStringLiteral("SouraNum")).toInt() : 0;
    aya.aya = CurrentAyaNum;
    aya.sura = CurrentSouraNum;

    emit ayaMoved(aya);
    emit ayaSettled(aya);
}

void TAllData::TblKasas2AfterScroll() { emit storyAyaMoved(TblKasas2->recordCount(), TblKasas2->recNo()); }

void TAllData::TblKasasTitleAfterScroll() { emit storyTitleMoved(); }

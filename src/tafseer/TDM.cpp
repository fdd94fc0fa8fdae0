#include "tafseer/TDM.h"

#include "platform/table/DataSource.h"
#include "platform/table/Table.h"
#include "store/ContentSchemas.h"
#include "store/TAllData.h"

TDM* DM = nullptr;

TDM::TDM(QObject* parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("DM"));
    for (int n = 1; n <= workCount; ++n) {
        auto* table = new Table(this);
        table->setObjectName(QStringLiteral("T%1").arg(n));
        table->setFolder(QStringLiteral(".\\Tfsseer\\Data\\%1").arg(n));
        table->setTableName(QStringLiteral("TFSSEER.DAT"));
        table->setSchema(contentSchema(u"TFSSEER.DAT"));
        table->setIndexName(QStringLiteral("S_F"));
        auto* source = new DataSource(table, this);
        source->setObjectName(QStringLiteral("DS%1").arg(n));
        m_works << table;
        m_sources << source;
    }
    TCollect = new Table(this);
    TCollect->setObjectName(QStringLiteral("TCollect"));
    TCollect->setFolder(QStringLiteral(".\\data"));
    TCollect->setTableName(QStringLiteral("TfsseerCollect.DAT"));
    TCollect->setSchema(contentSchema(u"TfsseerCollect.DAT"));
    TCollect->setIndexName(QStringLiteral("id"));
    if (AllData)
        TCollect->setMasterSource(AllData->DataSource1, QStringLiteral("id"));
    DSCollect = new DataSource(TCollect, this);
    DSCollect->setObjectName(QStringLiteral("DSCollect"));
}

TDM::~TDM()
{
    if (DM == this)
        DM = nullptr;
}

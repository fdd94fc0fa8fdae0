#include "print/AyaReport.h"

#include "platform/report/ReportLayoutJob.h"
#include "platform/table/DataSource.h"
#include "platform/table/Table.h"
#include "store/ContentSchemas.h"

#include <QFont>
#include <QSettings>

namespace {

// The bands are designed for the 137.85 mm between the margins of an A5 page.
constexpr qreal kWidth = 137.85;
const QColor kGreen(0x00, 0x80, 0x00);
const QColor kShade(0xE4, 0xE4, 0xE4);

// The aya text is set in the program's face for the Quran, with its marks; everything else is
// plain text (the search copies), set in a plainer face that is also far quicker to lay out
// over a whole-Quran report. The program maps both names to free fonts at start; the command
// line has no such start, so the stand-ins are named here as well.
QFont reportFont(qreal points, bool bold, bool underline = false)
{
    QFont font;
    font.setFamilies({ QStringLiteral("Simplified Arabic"), QStringLiteral("Noto Naskh Arabic"),
        QStringLiteral("Amiri") });
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

QFont quranFont(qreal points)
{
    QFont font;
    font.setFamilies({ QStringLiteral("Traditional Arabic"), QStringLiteral("Amiri") });
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

QString numberText(const QVariant& value)
{
    bool ok = false;
    const double d = value.toDouble(&ok);
    return QString::number(ok ? qint64(d) : 0);
}

} // namespace

const QList<ReportContent>& AyaReport::contents()
{
    // For the readings and the knowledge table the plain search copies print, never the rich
    // display fields.
    static const QList<ReportContent> list {
        { "N37", "القراءات والمعاني", "Links.DAT", "Explains", "القراءات والمعاني" },
        { "N10", "تفصيل القراءات", "Quraat.DAT", "Quraat", "تفصيل القراءات" },
        { "N38", "الأحاديث ذات الصلة", "InfoLink.DAT", "Had", "الأحاديث ذات الصلة" },
        { "N25", "الأحكام", "InfoLink.DAT", "Ahkam", "الأحكام" },
        { "N39", "الناسخ والمنسوخ", "InfoLink.DAT", "Nasekh", "الناسخ والمنسوخ" },
        { "N40", "أسباب النزول", "InfoLink.DAT", "Causes", "أسباب النزول" },
        { "N41", "الإعراب", "InfoLink.DAT", "Erab", "الإعراب" },
        { "N42", "الإعجاز العلمي", "InfoLink.DAT", "Sientific", "الإعجاز العلمي" },
        { "N43", "فوائد", "InfoLink.DAT", "Fawaed", "فوائد" },
    };
    return list;
}

const ReportContent* AyaReport::content(const QString& item)
{
    for (const ReportContent& c : contents()) {
        if (c.item == item)
            return &c;
    }
    return nullptr;
}

const QStringList& AyaReport::choiceOrder()
{
    static const QStringList order { "N37", "N38", "N39", "N40", "N41", "N42", "N43", "N10", "N25" };
    return order;
}

AyaReport::AyaReport(const QString& dataFolder, QObject* parent)
    : QObject(parent)
    , m_folder(dataFolder)
    , m_content(contents().first())
{
    setObjectName(QStringLiteral("QuickRep1"));
    DBISAMTable1 = new Table(this);
    DBISAMTable1->setObjectName(QStringLiteral("DBISAMTable1"));
    DBISAMTable1->setFolder(m_folder);
    DBISAMTable1->setTableName(QStringLiteral("AlAyat.DAT"));
    DBISAMTable1->setSchema(contentSchema(u"AlAyat.DAT"));
    DBISAMTable1->setFilter(QStringLiteral("id = 5"));
    DBISAMTable1->setFiltered(true);
    DataSource1 = new DataSource(DBISAMTable1, this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));

    DBISAMTable2 = new Table(this);
    DBISAMTable2->setObjectName(QStringLiteral("DBISAMTable2"));
    DBISAMTable2->setFolder(m_folder);
    DBISAMTable2->setTableName(m_content.table);
    DBISAMTable2->setSchema(contentSchema(m_content.table));
    DBISAMTable2->setIndexName(QStringLiteral("id"));
    DBISAMTable2->setMasterSource(DataSource1, QStringLiteral("id"));
    DataSource2 = new DataSource(DBISAMTable2, this);
    DataSource2->setObjectName(QStringLiteral("DataSource2"));

    buildBands();
    m_report.setDocumentName(m_content.title);
    setPublisher(defaultPublisher());
}

AyaReport::~AyaReport() = default;

void AyaReport::buildBands()
{
    using Kind = ReportBand::Kind;
    m_report.setDataset(DBISAMTable1);

    ReportBand& header = m_report.addBand(Kind::PageHeader, QStringLiteral("qrbnd1"), 5.03);
    header.addStaticText(QStringLiteral("qrlbl1"), QRectF(0, 0, kWidth, 5.03), {})
        .setFont(reportFont(10, true))
        .setAlignment(Qt::AlignHCenter | Qt::AlignVCenter)
        .setWordWrap(false);

    ReportBand& title = m_report.addBand(Kind::Title, QStringLiteral("QRBand1"), 18.79);
    title
        .addSystemData(QStringLiteral("QRSysData1"), QRectF(0, 3, kWidth, 13),
            ReportElement::SystemField::ReportTitle)
        .setText(m_content.title)
        .setFont(reportFont(18, true, true))
        .setColor(kGreen)
        .setAlignment(Qt::AlignHCenter | Qt::AlignVCenter)
        .setWordWrap(false);

    // The sura name and aya number stand at the right; the aya text fills the rest.
    ReportBand& detail = m_report.addBand(Kind::Detail, QStringLiteral("DetailBand1"), 27.25);
    detail.setColor(kShade);
    detail.setKeepTogether(true);
    detail
        .addFieldText(QStringLiteral("QRDBText3"), QRectF(kWidth - 31, 3, 30, 8), QStringLiteral("SouraName"))
        .setFont(reportFont(12, true))
        .setColor(kGreen)
        .setAlignment(Qt::AlignHCenter | Qt::AlignVCenter)
        .setWordWrap(false);
    detail.addFieldText(QStringLiteral("QRDBText5"), QRectF(kWidth - 31, 12, 30, 8), QStringLiteral("AyaNum"))
        .setFont(reportFont(12, true))
        .setColor(kGreen)
        .setAlignment(Qt::AlignHCenter | Qt::AlignVCenter)
        .setWordWrap(false);
    detail.addFieldText(QStringLiteral("QRDBText2"), QRectF(1, 2, kWidth - 34, 23.25), QStringLiteral("Ayat"))
        .setFont(quranFont(16))
        .setTextDirection(Qt::RightToLeft)
        .setAlignment(Qt::AlignLeading | Qt::AlignTop)
        .setStretch(true)
        .setMarkedLineHeight(1.45);

    // The translation, when asked for, under the aya it translates and over its material.
    ReportBand& translation = m_report.addBand(Kind::Detail, QStringLiteral("TranslationBand"), 9);
    m_translationText = &translation
                             .addStaticText(QStringLiteral("translationText"), QRectF(2, 1, kWidth - 4, 7),
                                 {})
                             .setFont(reportFont(11, false))
                             .setWordWrap(true)
                             .setStretch(true);
    translation.setBeforePrint([this](ReportBand&, const ReportBand::PrintContext&) {
        if (m_translation.isEmpty() || !ayaHasContent())
            return false;
        m_translationText->setText(m_translation.text(DBISAMTable1->fieldByName(u"id").asInteger()));
        return true;
    });

    ReportBand& sub = m_report.addBand(Kind::SubDetail, QStringLiteral("QRSubDetailOrders"), 33.60);
    sub.setDataset(DBISAMTable2);
    sub.addFieldText(QStringLiteral("QRDBText9"), QRectF(1, 1.5, kWidth - 2, 30.6), m_content.field)
        .setFont(reportFont(14, true))
        .setTextDirection(Qt::RightToLeft)
        .setAlignment(Qt::AlignLeading | Qt::AlignTop)
        .setWordWrap(true)
        .setStretch(true)
        .setMarkedLineHeight(1.35);

    ReportBand& footer = m_report.addBand(Kind::PageFooter, QStringLiteral("PageHeaderBand1"), 5.03);
    footer
        .addSystemData(QStringLiteral("QRSysData2"), QRectF(0, 0, kWidth, 5.03),
            ReportElement::SystemField::PageNumber)
        .setFont(reportFont(10, false))
        .setAlignment(Qt::AlignHCenter | Qt::AlignVCenter)
        .setWordWrap(false);

    // An aya prints when any of its records holds something to print, and then only those
    // records; an aya whose first record happens to be blank keeps the rest of its material.
    detail.setBeforePrint([this](ReportBand&, const ReportBand::PrintContext&) { return ayaHasContent(); });
    sub.setBeforePrint([this](ReportBand&, const ReportBand::PrintContext&) {
        return DBISAMTable2->isOpen() && !DBISAMTable2->isEmpty() && contentAt(DBISAMTable2->recNo() - 1);
    });
    // The publisher line and the page number go on every page whatever record the content
    // cursor happens to stand on when the page begins or ends; build() leaves them off the
    // lone title page of a scope without content.
}

void AyaReport::setTranslation(const TranslationTexts& texts)
{
    m_translation = texts;
    if (!m_translationText || texts.isEmpty())
        return;
    const TranslationLanguage* l = texts.work().language;
    QFont face(l->fontFamily);
    face.setPointSizeF(11);
    m_translationText->setFont(face)
        .setTextDirection(l->direction)
        .setAlignment(Qt::AlignAbsolute | (l->direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft)
            | Qt::AlignTop);
}

bool AyaReport::contentAt(int row) const
{
    return !isBlank(DBISAMTable2->valueAt(row, m_content.field).toString());
}

bool AyaReport::ayaHasContent() const
{
    if (!DBISAMTable2->isOpen())
        return false;
    const int n = DBISAMTable2->recordCount();
    for (int row = 0; row < n; ++row) {
        if (contentAt(row))
            return true;
    }
    return false;
}

bool AyaReport::isBlank(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() > 32)
            return false;
    }
    return true;
}

void AyaReport::open()
{
    if (!DBISAMTable2->isOpen())
        DBISAMTable2->open();
    if (!DBISAMTable1->isOpen())
        DBISAMTable1->open();
}

void AyaReport::setContent(const ReportContent& content)
{
    m_report.stopLayout();
    DBISAMTable2->close();
    DBISAMTable2->setTableName(content.table);
    DBISAMTable2->setSchema(contentSchema(content.table));
    m_content = content;
    m_report.element(QStringLiteral("QRDBText9"))->setFieldName(content.field);
    m_report.element(QStringLiteral("QRSysData1"))->setText(content.title);
    m_report.setDocumentName(content.title);
    DBISAMTable2->open();
}

void AyaReport::setScope(Scope scope, const QVariant& ayaId, const QVariant& souraNum)
{
    m_report.stopLayout();
    switch (scope) {
    case Scope::Aya:
        DBISAMTable1->setFilter(QStringLiteral("id=") + numberText(ayaId));
        DBISAMTable1->setFiltered(true);
        break;
    case Scope::Sura:
        DBISAMTable1->setFiltered(false);
        DBISAMTable1->setFilter(QStringLiteral("SouraNUm=") + numberText(souraNum));
        DBISAMTable1->setFiltered(true);
        break;
    case Scope::All:
        DBISAMTable1->setFilter({});
        DBISAMTable1->setFiltered(false);
        break;
    }
}

QString AyaReport::publisherSettingKey() { return QStringLiteral("Report/Publisher"); }

QString AyaReport::defaultPublisher()
{
    // One line at the head of a page: a setting of megabytes would only stall the layout.
    const QString publisher
        = QSettings().value(publisherSettingKey(), QStringLiteral("توفانيل علوم القرآن")).toString();
    return publisher.size() > 200 ? publisher.left(199) + QChar(0x2026) : publisher;
}

QString AyaReport::publisher() const { return m_report.element(QStringLiteral("qrlbl1"))->text(); }

void AyaReport::setPublisher(const QString& text)
{
    m_report.element(QStringLiteral("qrlbl1"))->setText(text);
}

ReportDocument AyaReport::build()
{
    ReportDocument document = m_report.build();
    keepTitleAloneWithoutContent(document);
    return document;
}

ReportLayoutJob* AyaReport::startLayout(QObject* parent)
{
    ReportLayoutJob* job = m_report.startLayout(parent);
    job->setFinisher(&AyaReport::keepTitleAloneWithoutContent);
    return job;
}

// Nothing of the chosen kind in the scope: the title alone, without publisher line or page
// number. Such a report is one page, which is final only once the layout ends, so the
// preview never shows the page as it was before.
void AyaReport::keepTitleAloneWithoutContent(ReportDocument& document)
{
    for (const ReportDocument::Page& page : document.pages()) {
        for (const ReportDocument::PlacedBand& band : page.bands) {
            if (band.kind == ReportBand::Kind::Detail || band.kind == ReportBand::Kind::SubDetail)
                return;
        }
    }
    if (document.isEmpty())
        return;

    ReportDocument titleOnly(document.pageSize(), document.orientation());
    titleOnly.setTitle(document.title());
    ReportDocument::Page& page = titleOnly.addPage();
    for (const ReportDocument::PlacedBand& band : document.page(0).bands) {
        if (band.kind == ReportBand::Kind::Title)
            page.bands << band;
    }
    for (const ReportDocument::Item& item : document.page(0).items) {
        if (item.band == QLatin1String("QRBand1"))
            page.items << item;
    }
    document = std::move(titleOnly);
}

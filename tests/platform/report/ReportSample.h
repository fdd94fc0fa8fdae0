#pragma once

// A small banded report of the shape the program prints: a publisher line on every page, a
// title, one shaded detail band per record of a master table (a name and a text that grows),
// a sub-detail per note of the record (a detail table following the master by id), and the
// page number in the footer. Blank notes are left out; a record whose first note is blank
// is left out with its notes.
#include "platform/report/BandedReport.h"
#include "platform/table/DataSource.h"
#include "platform/table/Table.h"
#include "support/DataRoot.h"

#include <QFont>

inline TableSchema reportMasterSchema()
{
    return TableSchema(QStringLiteral("Aya.DAT"),
        { { "id", FieldType::Integer }, { "Name", FieldType::String, 20 }, { "Text", FieldType::Memo } },
        { { "id", { "id" } } });
}

inline TableSchema reportNoteSchema()
{
    return TableSchema(QStringLiteral("Notes.DAT"),
        { { "id", FieldType::Integer }, { "Note", FieldType::Memo } }, { { "id", { "id" } } });
}

inline QFont arabicFont(int points, bool bold = true)
{
    QFont font(QStringLiteral("Amiri"));
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

class ReportSample {
public:
    static constexpr qreal kHeader = 5.03;
    static constexpr qreal kTitle = 18.79;
    static constexpr qreal kDetail = 27.25;
    static constexpr qreal kSub = 33.60;
    static constexpr qreal kFooter = 5.03;

    // Ayas as {id, name, text}; notes as {id, note}.
    void write(const QList<QVariantList>& ayas, const QList<QVariantList>& notes)
    {
        root.table(QStringLiteral("data"), reportMasterSchema()).rows(ayas);
        root.table(QStringLiteral("data"), reportNoteSchema()).rows(notes);
        master.setFolder(root.dataDir());
        master.setTableName(QStringLiteral("Aya.DAT"));
        detail.setFolder(root.dataDir());
        detail.setTableName(QStringLiteral("Notes.DAT"));
        detail.setIndexName(QStringLiteral("id"));
        detail.setMasterSource(&source, QStringLiteral("id"));
        detail.open();
        master.open();
        design();
    }

    // n ayas, each with one short note.
    void writeSimple(int n)
    {
        QList<QVariantList> ayas, notes;
        for (int i = 1; i <= n; ++i) {
            ayas << QVariantList { i, QStringLiteral("البقرة"), QStringLiteral("ذلك الكتاب لا ريب فيه") };
            notes << QVariantList { i, QStringLiteral("هدى للمتقين") };
        }
        write(ayas, notes);
    }

    bool noteIsBlank() const
    {
        return detail.isEmpty() || detail.fieldByName(u"Note").asString().trimmed().isEmpty();
    }

    void design()
    {
        report.setMargins(margins);
        const qreal width = report.bandWidth();
        report.setTitle(QStringLiteral("الأحكام"));
        report.setDataset(&master);

        ReportBand& header = report.addBand(ReportBand::Kind::PageHeader, "header", kHeader);
        header.addStaticText("publisher", QRectF(0, 0, width, kHeader), QStringLiteral("الناشر"))
            .setFont(arabicFont(10))
            .setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

        ReportBand& title = report.addBand(ReportBand::Kind::Title, "title", kTitle);
        QFont titleFont = arabicFont(18);
        titleFont.setUnderline(true);
        title
            .addSystemData("reportTitle", QRectF(0, 0, width, kTitle),
                ReportElement::SystemField::ReportTitle)
            .setFont(titleFont)
            .setColor(Qt::darkGreen)
            .setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

        ReportBand& aya = report.addBand(ReportBand::Kind::Detail, "detail", kDetail);
        aya.setColor(QColor(230, 230, 230));
        aya.setKeepTogether(true);
        aya.addFieldText("name", QRectF(width - 30, 2, 30, 10), QStringLiteral("Name"))
            .setFont(arabicFont(12))
            .setColor(Qt::darkGreen)
            .setAlignment(Qt::AlignHCenter);
        aya.addFieldText("text", QRectF(0, 2, width - 32, 23), QStringLiteral("Text"))
            .setFont(arabicFont(16))
            .setStretch(true);
        aya.setBeforePrint([this](ReportBand&, const ReportBand::PrintContext&) { return !noteIsBlank(); });

        ReportBand& sub = report.addBand(ReportBand::Kind::SubDetail, "sub", kSub);
        sub.setDataset(&detail);
        sub.addFieldText("note", QRectF(0, 1, width, kSub - 2), QStringLiteral("Note"))
            .setFont(arabicFont(14))
            .setStretch(true);
        sub.setBeforePrint([this](ReportBand&, const ReportBand::PrintContext&) { return !noteIsBlank(); });

        ReportBand& footer = report.addBand(ReportBand::Kind::PageFooter, "footer", kFooter);
        footer
            .addSystemData("pageNumber", QRectF(0, 0, width, kFooter), ReportElement::SystemField::PageNumber)
            .setFont(arabicFont(10, false))
            .setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    }

    // "detail:1", "sub:1", ... for the body bands of a page, in page order.
    static QStringList bodyOf(const ReportDocument::Page& page)
    {
        QStringList names;
        for (const ReportDocument::PlacedBand& band : page.bands) {
            if (band.kind == ReportBand::Kind::Detail || band.kind == ReportBand::Kind::SubDetail)
                names << band.name + u':' + QString::number(band.recordNumber);
        }
        return names;
    }

    static QStringList bodyOf(const ReportDocument& document)
    {
        QStringList names;
        for (const ReportDocument::Page& page : document.pages())
            names << bodyOf(page);
        return names;
    }

    static const ReportDocument::Item* item(const ReportDocument::Page& page, const QString& element)
    {
        for (const ReportDocument::Item& item : page.items) {
            if (item.element == element)
                return &item;
        }
        return nullptr;
    }

    QMarginsF margins { 5, 5, 5, 5 }; // applied when the bands are designed
    DataRoot root;
    Table master, detail;
    DataSource source { &master };
    BandedReport report;
};

#pragma once

#include "platform/report/BandedReport.h"
#include "platform/report/ReportDocument.h"
#include "store/Translations.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

class DataSource;
class ReportLayoutJob;
class Table;

// One kind of linked material the aya report can print: the menu item that chooses it, its
// caption, the content table, the printed field and the report's title.
struct ReportContent {
    QString item; // "N37", "N10", ...
    QString caption;
    QString table;
    QString field;
    QString title;
};

// The aya report: its own two cursors over the content (the ayas of the scope and, under
// each aya, the records of the chosen content table), and the banded report that prints them
// on A5. The print window and tovanel-cli share it, so the window only presents its pages.
//
// The report never touches the program's aya cursor: the scope is given as the aya id and
// sura number it is taken from.
class AyaReport : public QObject {
    Q_OBJECT
public:
    enum class Scope { Aya, Sura, All };

    // dataFolder: where AlAyat.DAT and the content tables lie (".\data" in the program).
    explicit AyaReport(const QString& dataFolder, QObject* parent = nullptr);
    ~AyaReport() override;

    Table* DBISAMTable1; // the ayas of the scope, in the table's stored order
    Table* DBISAMTable2; // the content records of DBISAMTable1's aya
    DataSource* DataSource1; // over DBISAMTable1: master of DBISAMTable2
    DataSource* DataSource2; // over DBISAMTable2
    BandedReport& QuickRep1() { return m_report; }

    // The nine kinds in menu order; the first is the one chosen at start.
    static const QList<ReportContent>& contents();
    // The kind chosen by a menu item name ("N25"); nullptr for another name.
    static const ReportContent* content(const QString& item);
    // The order in which the menu's ticks are tested when a scope is chosen.
    static const QStringList& choiceOrder();

    // Opens both cursors where they are closed. Errors are the store's (StoreError).
    void open();

    // Switches the content cursor to the kind's table, prints its field under each aya and
    // titles the report. The cursor is left closed when its table cannot be opened (the
    // error reaches the caller).
    void setContent(const ReportContent& content);
    const ReportContent& currentContent() const { return m_content; }

    // Restricts the aya cursor to one aya (by id), to one sura or to none.
    void setScope(Scope scope, const QVariant& ayaId = {}, const QVariant& souraNum = {});

    // A translation printed under each aya that prints, in its own direction and face, when the
    // reader asks for it; an empty one (the default) prints none.
    void setTranslation(const TranslationTexts& texts);
    const TranslationTexts& translation() const { return m_translation; }

    // The publisher named at the top of every page; a setting of the report.
    QString publisher() const;
    void setPublisher(const QString& text);
    static QString defaultPublisher(); // the saved setting, or the program's own line
    static QString publisherSettingKey();

    // Lays the report out. A scope with no aya gives no page; a scope in which no aya has
    // content gives the title page alone.
    ReportDocument build();
    // The same document laid out on the event loop, for the preview to show its first page at
    // once (see ReportLayoutJob). Changing the content or the scope stops it.
    ReportLayoutJob* startLayout(QObject* parent = nullptr);

    // Whether a printed field counts as blank: nothing left once the characters up to the
    // blank are trimmed from both ends.
    static bool isBlank(const QString& text);

private:
    void buildBands();
    bool contentAt(int row) const; // a non-blank printed field in that content record
    bool ayaHasContent() const;
    static void keepTitleAloneWithoutContent(ReportDocument& document);

    QString m_folder;
    ReportContent m_content;
    TranslationTexts m_translation;
    ReportElement* m_translationText = nullptr;
    BandedReport m_report;
};

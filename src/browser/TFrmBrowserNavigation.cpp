// The browser's ways of moving the aya cursor: next and previous, the sura list and the go-to
// panel with its sura/aya and part/hizb/quarter look-ups.
#include "browser/TFrmBrowser.h"

#include "browser/BrowserLook.h"
#include "browser/SuraPicker.h"
#include "platform/table/Table.h"
#include "platform/widgets/DBLookupCombo.h"
#include "platform/widgets/DBText.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/DraggablePanel.h"
#include "platform/widgets/GlassButton.h"
#include "platform/widgets/GradientListBox.h"
#include "platform/widgets/NightLook.h"
#include "store/TAllData.h"

#include <QAction>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <cmath>
#include <limits>
#include <optional>

using namespace BrowserLook;

namespace {

QString inputErrorText() { return QStringLiteral("عذرا .. خطأ في المدخلات"); }

// A whole number typed by the reader; blanks around it are allowed, and so are the
// Arabic-Indic digits (both forms) that an Arabic keyboard or a pasted text may give.
std::optional<qlonglong> wholeNumber(const QString& text)
{
    QString digits = text.trimmed();
    for (QChar& c : digits) {
        const char16_t u = c.unicode();
        if (u >= 0x0660 && u <= 0x0669)
            c = QChar(u'0' + (u - 0x0660));
        else if (u >= 0x06F0 && u <= 0x06F9)
            c = QChar(u'0' + (u - 0x06F0));
    }
    bool ok = false;
    const qlonglong n = digits.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

QComboBox* makeCombo(QWidget* parent, const char* name, int count, const QRect& geometry)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    for (int i = 1; i <= count; ++i)
        combo->addItem(QString::number(i));
    combo->setGeometry(geometry);
    combo->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 15, true));
    combo->setLayoutDirection(Qt::LeftToRight);
    return combo;
}

QLabel* makeTitle(QWidget* parent, const char* name, const QString& text, const QRect& geometry,
    const QFont& font)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setFont(font);
    return label;
}

// The x, in the label's parent, of the middle of a word of a right-to-left heading whose
// words are spaced by the blanks of its text: the fields below stand under their words, in
// whatever face the heading is drawn.
int wordCentre(const QLabel* label, int word)
{
    const QString text = label->text();
    const QFontMetrics metrics(label->font());
    int start = 0, index = -1;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) != u' ' && (i == 0 || text.at(i - 1) == u' ') && ++index == word) {
            start = i;
            break;
        }
    }
    int end = start;
    while (end < text.size() && text.at(end) != u' ')
        ++end;
    const int before = metrics.horizontalAdvance(text.left(start));
    const int width = metrics.horizontalAdvance(text.mid(start, end - start));
    return label->geometry().right() + 1 - before - width / 2;
}

void placeUnder(QWidget* field, const QLabel* heading, int word, int width, int top)
{
    field->setGeometry(wordCentre(heading, word) - width / 2, top, width, 28);
}

// The sura list is as wide as the longest name needs and ends at the panel's inner edge; the
// aya box stands under its word, clear of the list.
void placeSuraFields(QWidget* suraList, QWidget* ayaBox, const QLabel* heading)
{
    const int suraLeft = qMin(wordCentre(heading, 0) - 62, 370 - 124);
    suraList->setGeometry(suraLeft, 62, 370 - suraLeft, 28);
    placeUnder(ayaBox, heading, 1, 50, 62);
    if (ayaBox->geometry().right() > suraLeft - 6)
        ayaBox->move(suraLeft - 6 - ayaBox->width(), ayaBox->y());
}

} // namespace

void TFrmBrowser::buildGoToPanel()
{
    Panel3 = new DraggablePanel(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setGeometry(210, 250, 380, 170);

    Label6 = makeTitle(Panel3, "Label6", QStringLiteral("بحث عن مواضع بالآيات القرآنية"),
        QRect(34, 8, 312, 26), arabicFont(QStringLiteral("Monotype Koufi"), 15, true));
    Label6->setAlignment(Qt::AlignCenter);
    setTextColour(Label6, maroon());
    Label6->setCursor(Qt::SizeAllCursor);
    Panel3->addDragHandle(Label6);
    AdvGlassButton13 = makeButton<GlassButton>(Panel3, "AdvGlassButton13", QStringLiteral("X"),
        QRect(346, 9, 24, 22));
    connect(AdvGlassButton13, &QAbstractButton::clicked, this, &TFrmBrowser::AdvGlassButton13Click);

    const QFont heading = arabicFont(QStringLiteral("Simplified Arabic"), 16, true);
    Label5 = makeTitle(Panel3, "Label5", QStringLiteral("              السورة                الآية"),
        QRect(20, 38, 350, 22), heading);
    setTextColour(Label5, ink());
    RxDBLookupCombo2 = new DBLookupCombo(Panel3);
    RxDBLookupCombo2->setObjectName(QStringLiteral("RxDBLookupCombo2"));
    RxDBLookupCombo2->setDropDownCount(8);
    RxDBLookupCombo2->setLayoutDirection(Qt::LeftToRight);
    RxDBLookupCombo2->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 15, true));
    SuraPicker::attach(RxDBLookupCombo2);
    Edit1 = new QLineEdit(Panel3);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setAlignment(Qt::AlignCenter);
    Edit1->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 15, true));
    markWrong(Edit1, false);
    placeSuraFields(RxDBLookupCombo2, Edit1, Label5);
    connect(Edit1, &QLineEdit::returnPressed, this, &TFrmBrowser::AdvGlassButton14Click);
    AdvGlassButton14 = makeButton<GlassButton>(Panel3, "AdvGlassButton14", QStringLiteral("بحث سورة / آية"),
        QRect(12, 62, 136, 28));
    connect(AdvGlassButton14, &QAbstractButton::clicked, this, &TFrmBrowser::AdvGlassButton14Click);

    Label8 = makeTitle(Panel3, "Label8", QStringLiteral("      الجزء         الحزب          الربع"),
        QRect(20, 100, 350, 22), heading);
    setTextColour(Label8, ink());
    ComboBox1 = makeCombo(Panel3, "ComboBox1", 30, {});
    ComboBox2 = makeCombo(Panel3, "ComboBox2", 60, {});
    ComboBox3 = makeCombo(Panel3, "ComboBox3", 4, {});
    placeUnder(ComboBox1, Label8, 0, 60, 124);
    placeUnder(ComboBox2, Label8, 1, 60, 124);
    placeUnder(ComboBox3, Label8, 2, 60, 124);
    // Only the reader's own edits keep the lists consistent; filling them from the header
    // when the panel opens must not rewrite the hizb.
    for (auto [combo, slot] : { std::pair { ComboBox1, &TFrmBrowser::ComboBox1Change },
             std::pair { ComboBox2, &TFrmBrowser::ComboBox2Change } }) {
        connect(combo, &QComboBox::textActivated, this, slot);
        connect(combo->lineEdit(), &QLineEdit::textEdited, this, slot);
    }
    AdvGlassButton15 = makeButton<GlassButton>(Panel3, "AdvGlassButton15",
        QStringLiteral("بحث جزء / حزب / ربع"), QRect(12, 124, 142, 28));
    connect(AdvGlassButton15, &QAbstractButton::clicked, this, &TFrmBrowser::AdvGlassButton15Click);

    Panel3->hide();
}

void TFrmBrowser::NxtBtnClick()
{
    Q_ASSERT(AllData);
    if (AllData->QrTable->isOpen())
        AllData->QrTable->next();
}

void TFrmBrowser::PriorBtnClick()
{
    Q_ASSERT(AllData);
    if (AllData->QrTable->isOpen())
        AllData->QrTable->prior();
}

void TFrmBrowser::AdvGlassButton7Click()
{
    int row = -1;
    Q_ASSERT(AllData);
    row = TAllData::fieldText(AllData->QrTable, QStringLiteral("SouraNum")).toInt() - 1;
    if (row >= 0)
        JvgListBox1->selectAtTop(row);
    JvgListBox1->raise();
    JvgListBox1->setVisible(JvgListBox1->isHidden());
    // A hidden list cannot scroll for certain; once shown, the row is put at the top again.
    if (row >= 0 && !JvgListBox1->isHidden())
        JvgListBox1->selectAtTop(row);
}

void TFrmBrowser::DBText5Click() { AdvGlassButton7Click(); }

void TFrmBrowser::JvgListBox1Click()
{
    const int row = JvgListBox1->currentRow();
    Q_ASSERT(AllData);
    if (row >= 0 && AllData->QrTable->isOpen())
        AllData->QrTable->locate(QStringLiteral("SouraNum"), { row + 1 });
    JvgListBox1->hide();
}

QColor TFrmBrowser::fieldColour(bool wrong) { return wrong ? QColor(Qt::red) : QColor(Qt::white); }

void TFrmBrowser::markWrong(QLineEdit* field, bool wrong)
{
    NightLook::setColour(field, QPalette::Base, fieldColour(wrong));
}

bool TFrmBrowser::isMarkedWrong(const QLineEdit* field) const
{
    return NightLook::dayColour(field, QPalette::Base) == fieldColour(true);
}

void TFrmBrowser::MenuItem4Click()
{
    JvgListBox1->hide();
    Panel3->raise();
    if (AllData) {
        const QString sura = TAllData::fieldText(AllData->QrTable, QStringLiteral("SouraNum"));
        if (AllData->SoutTable->isOpen() && !sura.isEmpty()
            && AllData->SoutTable->locate(QStringLiteral("SouraNum"), { sura }))
            RxDBLookupCombo2->setValue(TAllData::fieldText(AllData->SoutTable, QStringLiteral("SouraName")));
        Edit1->setText(TAllData::fieldText(AllData->QrTable, QStringLiteral("AyaNum")));
    }
    ComboBox1->setCurrentText(DBText1->text());
    ComboBox2->setCurrentText(DBText2->text());
    ComboBox3->setCurrentText(DBText3->text());
    Panel3->show();
}

void TFrmBrowser::AdvGlassButton13Click() { Panel3->hide(); }

void TFrmBrowser::AdvGlassButton14Click()
{
    Q_ASSERT(AllData);
    if (!AllData->QrTable->isOpen())
        return;
    Table* ayas = AllData->QrTable;
    // What the reader typed (a name in part, without marks, a number) stands for its sura.
    SuraPicker::pick(RxDBLookupCombo2);
    // The sura first: its first aya in the cursor's order.
    if (!ayas->locate(QStringLiteral("SouraName"), { RxDBLookupCombo2->text() })) {
        markWrong(Edit1, true);
        Dialogs::showMessage(inputErrorText(), this);
        return;
    }
    markWrong(Edit1, false);
    placeSuraFields(RxDBLookupCombo2, Edit1, Label5);

    const QString aya = Edit1->text().trimmed();
    if (aya.isEmpty())
        return;
    // The aya is looked up by sura and aya whatever order the cursor is in, then the order
    // is put back; a number the sura lacks leaves the cursor on the sura's first aya.
    const std::optional<qlonglong> number = wholeNumber(aya);
    if (!number) {
        markWrong(Edit1, true);
        return;
    }
    const QVariant sura = ayas->fieldByName(u"SouraNum").asVariant();
    if (!ayas->findKeyIn(QStringLiteral("S_A"), { sura, *number }))
        markWrong(Edit1, true);
}

void TFrmBrowser::AdvGlassButton15Click()
{
    const QString p = ComboBox1->currentText();
    const QString h = ComboBox2->currentText();
    const QString q = ComboBox3->currentText();
    if (p.trimmed().isEmpty() || h.trimmed().isEmpty() || q.trimmed().isEmpty()) {
        Dialogs::showMessage(inputErrorText(), this);
        return;
    }
    Q_ASSERT(AllData);
    if (!AllData->PartsTbl2->isOpen() || !AllData->QrTable->isOpen())
        return;
    // Anything typed that is not a whole number ends the look-up without a word.
    const std::optional<qlonglong> part = wholeNumber(p), hizb = wholeNumber(h), quarter = wholeNumber(q);
    if (!part || !hizb || !quarter)
        return;

    // The closest division that exists: a hizb outside the part, or a quarter the hizb
    // lacks, falls back to what the part does hold.
    Table* parts = AllData->PartsTbl2;
    const bool found = parts->locate(QStringLiteral("MainPart;SubPart;QuatrSubPart"),
                           { *part, *hizb, *quarter })
        || parts->locate(QStringLiteral("MainPart;SubPart"), { *part, *hizb })
        || parts->locate(QStringLiteral("MainPart;QuatrSubPart"), { *part, *quarter })
        || parts->locate(QStringLiteral("MainPart"), { *part });
    if (!found) {
        Dialogs::showMessage(inputErrorText(), this);
        return;
    }
    // The lists show what was really reached.
    ComboBox1->setCurrentText(TAllData::fieldText(parts, QStringLiteral("MainPart")));
    ComboBox2->setCurrentText(TAllData::fieldText(parts, QStringLiteral("SubPart")));
    ComboBox3->setCurrentText(TAllData::fieldText(parts, QStringLiteral("QuatrSubPart")));
    AllData->QrTable->locate(QStringLiteral("id"), { parts->fieldByName(u"id").asVariant() });
}

void TFrmBrowser::ComboBox1Change()
{
    const std::optional<qlonglong> part = wholeNumber(ComboBox1->currentText());
    // A number too large to double is no part either; it changes nothing.
    if (!part || *part > std::numeric_limits<qlonglong>::max() / 2
        || *part < std::numeric_limits<qlonglong>::min() / 2)
        return;
    ComboBox2->setCurrentText(QString::number(2 * *part - 1));
    if (ComboBox3->currentText().trimmed().isEmpty())
        ComboBox3->setCurrentText(QStringLiteral("1"));
}

void TFrmBrowser::ComboBox2Change()
{
    const std::optional<qlonglong> hizb = wholeNumber(ComboBox2->currentText());
    if (!hizb)
        return;
    ComboBox1->setCurrentText(QString::number(qlonglong(std::ceil(double(*hizb) / 2.0))));
    if (ComboBox3->currentText().trimmed().isEmpty())
        ComboBox3->setCurrentText(QStringLiteral("1"));
}

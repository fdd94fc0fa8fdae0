// The after-move handlers of the data module. They are the hub that brings the windows into
// line with the current aya, so this file (and only this one in the store) knows the windows.
#include "store/TAllData.h"

#include "audio/ReciterRules.h"
#include "browser/TFrmBrowser.h"
#include "platform/richtext/RichView.h"
#include "platform/table/Table.h"
#include "platform/widgets/DBText.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/PageControl.h"
#include "search/TFormSearch.h"
#include "stories/TFrmKassas.h"
#include "store/ContentTest.h"
#include "tafseer/TFormTfsseer.h"

#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

namespace {

void setTabOffered(TFrmBrowser* browser, QWidget* page, bool offered)
{
    // The page control's own enabling keeps the active page where it is.
    PageControl* pages = browser->AdvPageControl1;
    const int index = browser->pageIndexOf(page);
    if (offered) {
        pages->setTabEnabled(index, true);
        return;
    }
    if (browser->activePageIndex() == index)
        browser->setActivePageIndex(-1);
    pages->setTabEnabled(index, false);
    pages->update();
}

bool isShown(const QWidget* w) { return w && w->isVisible(); }

} // namespace

void TAllData::InfoTableAfterScroll()
{
    if (InfoRefreshSuspended)
        return;
    TFrmBrowser* browser = FrmBrowser;
    if (!browser)
        return;
    auto content = [this](const char* field) {
        return hasContent(fieldText(InfoTable, QString::fromLatin1(field)));
    };

    browser->RadioButton3->setEnabled(content("Dorra_"));
    browser->RadioButton2->setEnabled(content("Tayppa_"));
    browser->RadioButton1->setEnabled(content("Shatbia_"));
    const bool anyPoem = browser->RadioButton1->isEnabled() || browser->RadioButton2->isEnabled()
        || browser->RadioButton3->isEnabled();
    browser->btn1->setEnabled(anyPoem);
    browser->btn1->update();
    browser->AdvGlassButton8->setEnabled(anyPoem);
    browser->AdvGlassButton8->update();
    browser->AdvGlassButton3->setEnabled(content("Shaz_"));
    browser->AdvGlassButton3->update();

    const std::pair<QWidget*, const char*> pages[] = {
        { browser->AdvTabSheet3, "Had_" },
        { browser->AdvTabSheet9, "Ahkam_" },
        { browser->AdvTabSheet4, "Sientific_" },
        { browser->AdvTabSheet7, "Nasekh_" },
        { browser->AdvTabSheet5, "Fawaed_" },
        { browser->AdvTabSheet8, "Causes_" },
        { browser->AdvTabSheet6, "Erab_" },
    };
    for (const auto& [page, field] : pages)
        setTabOffered(browser, page, content(field));
}

void TAllData::QuraatTableAfterScroll()
{
    TFrmBrowser* browser = FrmBrowser;
    if (!browser)
        return;
    // The search copy decides, not the display field.
    if (hasContent(fieldText(QuraatTable, QStringLiteral("Quraat")))) {
        browser->AdvPageControl1->setTabEnabled(browser->pageIndexOf(browser->AdvTabSheet1), true);
        browser->setActivePageIndex(browser->LastChosenPage);
    } else {
        setTabOffered(browser, browser->AdvTabSheet1, false);
    }
}

void TAllData::QrTableAfterScroll()
{
    TFrmBrowser* browser = FrmBrowser;

    // 1. Focus on the sura list button, unless another reading window is in front.
    if (isShown(browser) && !isShown(FormSearch) && !isShown(FormTfsseer) && !isShown(FrmKassas))
        browser->AdvGlassButton7->setFocus();

    // 2. The stories list starts afresh.
    if (FrmKassas)
        FrmKassas->LstKassas->clear();
    if (browser)
        browser->DBText4->update();

    // 3. The stories of the aya: every link is listed, a story linked twice twice.
    if (TblKasas->isOpen() && TblKasasRelations->isOpen()) {
        if (TblKasas->isEmpty() && TblKasasRelations->isEmpty()) {
            if (browser) {
                browser->AdvGlassButton1->setEnabled(false);
                browser->AdvGlassButton1->update();
            }
        } else {
            QList<QVariant> ids;
            for (Table* links : { TblKasas, TblKasasRelations }) {
                for (int row = 0; row < links->recordCount(); ++row)
                    ids << links->valueAt(row, u"KasasId");
            }
            if (TblKasasTitles2->isOpen()) {
                for (const QVariant& id : ids) {
                    if (TblKasasTitles2->findKey({ id }) && FrmKassas)
                        FrmKassas->LstKassas->addItem(fieldText(TblKasasTitles2, QStringLiteral("KasasName")));
                }
            }
            if (browser) {
                browser->AdvGlassButton1->setEnabled(true);
                browser->AdvGlassButton1->update();
            }
            // The rows were read in place: both cursors still stand on their first records.
        }
    }

    const QString ayat = fieldText(QrTable, QStringLiteral("Ayat"));
    // 4. The search window's copy of the aya.
    if (FormSearch)
        FormSearch->RxRichEdit4->setText(ayat);

    // 5. The published aya and sura.
    const bool onAya = QrTable->isOpen() && !QrTable->isEmpty();
    CurrentAyaNum = onAya ? fieldText(QrTable, QStringLiteral("AyaNum")).toInt() : 0;
    CurrentSouraNum = onAya ? fieldText(QrTable, QStringLiteral("SouraNum")).toInt() : 0;

    // 6. The tafseer window's heading.
    if (FormTfsseer)
        FormTfsseer->Label48->setText(QStringLiteral("سورة ") + fieldText(QrTable, QStringLiteral("SouraName"))
            + QStringLiteral(" ... الآية ") + QString::number(CurrentAyaNum));

    // 7, 8. The aya view, sized to its lines, with its marked words coloured.
    if (browser) {
        browser->fillAyaView(ayat);
        browser->colourLinks(LinkTable);
    }

    // 9. The reciter rules.
    UpdateReciterLabel();
    ApplyReciterAvailability(CurrentSouraNum);
}

void TAllData::TblKasas2AfterScroll()
{
    // The counter of the story's aya list: the place of the chosen one, then how many, read
    // as every counter of the program reads ("1 / 45").
    if (FrmKassas)
        FrmKassas->Label55->setText(QString::number(TblKasas2->recNo()) + QStringLiteral(" / ")
            + QString::number(TblKasas2->recordCount()));
}

void TAllData::TblKasasTitleAfterScroll()
{
    if (FrmKassas) {
        TFrmKassas::redrawGrid(FrmKassas->DBGrid5);
        TFrmKassas::redrawGrid(FrmKassas->DBGrid6);
    }
}

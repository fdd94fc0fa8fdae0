// The browser's part of every move of the aya cursor: the data module tells what the new aya
// offers, the browser offers it on its tabs, buttons and poem choices, and shows the aya.
#include "browser/TFrmBrowser.h"

#include "audio/BrowserRecitation.h"
#include "platform/richtext/RichView.h"
#include "platform/table/Table.h"
#include "platform/widgets/DBText.h"
#include "platform/widgets/PageControl.h"
#include "search/TFormSearch.h"
#include "store/TAllData.h"
#include "stories/TFrmKassas.h"
#include "tafseer/TFormTfsseer.h"

#include <QAbstractButton>
#include <QRadioButton>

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

} // namespace

void TFrmBrowser::listenTo(TAllData* data)
{
    Q_ASSERT(data && !m_data);
    m_data = data;
    // Before the browser is first shown its controls do not exist: every move is kept, in
    // order (what a page offers depends on the page the move before left active), and heard
    // when they are made.
    connect(data, &TAllData::contentOffered, this,
        [this](const AyaContent& content) { whenBuilt({}, [this, content] { offerContent(content); }); });
    connect(data, &TAllData::readingsOffered, this,
        [this](bool readings) { whenBuilt({}, [this, readings] { offerReadings(readings); }); });
    connect(data, &TAllData::ayaMoved, this,
        [this](const AyaContext& aya) { whenBuilt({}, [this, aya] { showAya(aya); }); });
    connect(data, &TAllData::ayaSettled, this, [this](const AyaContext& aya) {
        whenBuilt({}, [this, aya] {
            BrowserRecitation* recitation = BrowserRecitation::of(this);
            Q_ASSERT(recitation);
            recitation->applyReciterRules(aya);
        });
    });
}

void TFrmBrowser::setReadingWindows(TFormSearch* search, TFormTfsseer* tafseer, TFrmKassas* stories)
{
    Q_ASSERT(search && tafseer && stories);
    m_search = search;
    m_tafseer = tafseer;
    m_stories = stories;
}

void TFrmBrowser::offerContent(const AyaContent& content)
{
    RadioButton3->setEnabled(content.dorra);
    RadioButton2->setEnabled(content.tayppa);
    RadioButton1->setEnabled(content.shatbia);
    const bool anyPoem = RadioButton1->isEnabled() || RadioButton2->isEnabled() || RadioButton3->isEnabled();
    btn1->setEnabled(anyPoem);
    btn1->update();
    AdvGlassButton8->setEnabled(anyPoem);
    AdvGlassButton8->update();
    AdvGlassButton3->setEnabled(content.shaz);
    AdvGlassButton3->update();

    // In this order: a withdrawn tab that was active leaves no page active.
    const std::pair<QWidget*, bool> pages[] = {
        { AdvTabSheet3, content.hadith },
        { AdvTabSheet9, content.ahkam },
        { AdvTabSheet4, content.scientific },
        { AdvTabSheet7, content.nasekh },
        { AdvTabSheet5, content.fawaed },
        { AdvTabSheet8, content.causes },
        { AdvTabSheet6, content.erab },
    };
    for (const auto& [page, offered] : pages)
        setTabOffered(this, page, offered);
}

void TFrmBrowser::offerReadings(bool hasReadings)
{
    // Heard after offerContent: the last chosen page comes back even if its tab was withdrawn.
    if (hasReadings) {
        AdvPageControl1->setTabEnabled(pageIndexOf(AdvTabSheet1), true);
        setActivePageIndex(LastChosenPage);
    } else {
        setTabOffered(this, AdvTabSheet1, false);
    }
}

void TFrmBrowser::showAya(const AyaContext& aya)
{
    // The sura list button takes the focus, unless another reading window is in front.
    bool otherShown = false;
    for (const QWidget* w : { static_cast<QWidget*>(m_search), static_cast<QWidget*>(m_tafseer),
             static_cast<QWidget*>(m_stories) })
        otherShown = otherShown || (w && w->isVisible());
    if (isVisible() && !otherShown)
        AdvGlassButton7->setFocus();

    DBText4->update();
    if (aya.storiesRead) {
        AdvGlassButton1->setEnabled(aya.hasStories);
        AdvGlassButton1->update();
    }

    // The aya view, sized to its lines, with its marked words coloured.
    fillAyaView(aya.ayat);
    colourLinks(m_data->LinkTable);
}

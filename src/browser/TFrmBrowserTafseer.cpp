// The collected-tafseer command: the tafseer window over the current aya, with every open
// work brought back to it.
#include "browser/TFrmBrowser.h"

#include "platform/richtext/RichView.h"
#include "platform/table/Table.h"
#include "platform/widgets/Dialogs.h"
#include "search/FindInRichText.h"
#include "store/TAllData.h"
#include "tafseer/TDM.h"
#include "tafseer/TFormTfsseer.h"

void TFrmBrowser::AdvGlassButton2Click()
{
    Q_ASSERT_X(DM && m_tafseer, "TFrmBrowser", "the tafseer window and its data are made at start-up");
    TFormTfsseer* tafseer = m_tafseer;
    try {
        // The first time it opens the window is still hidden, so its view is only cleared.
        if (!DM->TCollect->isOpen())
            DM->TCollect->open();
    } catch (const std::exception& error) {
        Dialogs::reportError(error, this);
        return;
    }
    DM->SyncOpenWorks();
    resetFindPosition();
    tafseer->show();
    tafseer->raise();
    tafseer->activateWindow();
    // The window's activation may come later or not at all (another window keeps the
    // focus); its size and folders must be right now.
    tafseer->FormActivate();
    tafseer->RxRichEdit1->setText(TAllData::fieldText(DM->TCollect, QStringLiteral("Tfsseer")));
}

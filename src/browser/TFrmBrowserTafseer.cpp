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
    if (!DM || !FormTfsseer)
        return;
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
    FormTfsseer->show();
    FormTfsseer->raise();
    FormTfsseer->activateWindow();
    // The window's activation may come later or not at all (another window keeps the
    // focus); its size and folders must be right now.
    FormTfsseer->FormActivate();
    FormTfsseer->RxRichEdit1->setText(TAllData::fieldText(DM->TCollect, QStringLiteral("Tfsseer")));
}

#include "audio/ReciterRules.h"

#include "audio/BrowserRecitation.h"
#include "browser/TFrmBrowser.h"
#include "store/TAllData.h"

namespace {

BrowserRecitation* recitation()
{
    BrowserRecitation* r = BrowserRecitation::of(FrmBrowser);
    // The browser is created before the data module; its segment table starts to follow the
    // aya cursor on the cursor's first move.
    if (r)
        r->followAyaCursor();
    return r;
}

} // namespace

void UpdateReciterLabel()
{
    if (BrowserRecitation* r = recitation())
        r->UpdateReciterLabel(AllData ? AllData->CurrentSouraNum : 0);
}

void ApplyReciterAvailability(int sura)
{
    if (BrowserRecitation* r = recitation())
        r->ApplyReciterAvailability(sura);
}

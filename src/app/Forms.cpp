#include "app/Forms.h"

#include "app/TFrmHelp.h"
#include "app/TFrmMain.h"
#include "books/TBooksForm.h"
#include "browser/TFrmBrowser.h"
#include "intro/TFormMoqdemat.h"
#include "print/TForm1.h"
#include "search/TFormSearch.h"
#include "stories/TFrmKassas.h"
#include "store/TAllData.h"
#include "tafseer/TDM.h"
#include "tafseer/TFormTfsseer.h"

void createForms()
{
    TFrmMain::registerFontStandIns();
    FrmMain = new TFrmMain;
    FrmBrowser = new TFrmBrowser;
    FrmKassas = new TFrmKassas;
    FormTfsseer = new TFormTfsseer;
    FormSearch = new TFormSearch;
    Form1 = new TForm1;
    // Opening the content cursors runs the after-move handling on the first aya, which
    // updates the windows created above.
    AllData = new TAllData;
    DM = new TDM;
    FormMoqdemat = new TFormMoqdemat;
    BooksForm = new TBooksForm;
    FrmHelp = new TFrmHelp;
}

void destroyForms()
{
    delete FrmHelp;
    delete BooksForm;
    delete FormMoqdemat;
    delete DM;
    delete AllData;
    delete Form1;
    delete FormSearch;
    delete FormTfsseer;
    delete FrmKassas;
    delete FrmBrowser;
    delete FrmMain;
}

QStringList startErrors() { return AllData ? AllData->openErrors() : QStringList(); }

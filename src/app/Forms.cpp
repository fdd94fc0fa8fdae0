#include "app/Forms.h"

#include "app/TFrmHelp.h"
#include "app/TFrmMain.h"
#include "books/TBooksForm.h"
#include "browser/BrowserKeys.h"
#include "browser/BrowserMushaf.h"
#include "browser/TFrmBrowser.h"
#include "intro/TFormMoqdemat.h"
#include "memorise/MemoriseMode.h"
#include "platform/table/MemoryTable.h"
#include "platform/table/Query.h"
#include "platform/table/Table.h"
#include "platform/widgets/FontStandIns.h"
#include "print/TForm1.h"
#include "reader/ReaderForms.h"
#include "reader/Shortcuts.h"
#include "search/BrowserMatchMarks.h"
#include "search/SearchResultBar.h"
#include "search/TFormSearch.h"
#include "search/TranslationSearchScope.h"
#include "search/TypedMatchMarks.h"
#include "store/TAllData.h"
#include "stories/TFrmKassas.h"
#include "tafseer/TDM.h"
#include "tafseer/TFormTfsseer.h"

#include <QAction>
#include <QMenu>

void createForms()
{
    FontStandIns::registerAll();
    FrmMain = new TFrmMain;
    FrmBrowser = new TFrmBrowser;
    FrmKassas = new TFrmKassas;
    FormTfsseer = new TFormTfsseer;
    FormSearch = new TFormSearch;
    Form1 = new TForm1;
    AllData = new TAllData;
    // The windows listen before the cursors open: the first move brings them into line. After
    // a move they hear the data module in this order (each updates only its own controls):
    // the browser, the stories, the search and the tafseer window; the recitation's reciter
    // rules come after all of them.
    FrmBrowser->listenTo(AllData);
    FrmBrowser->setReadingWindows(FormSearch, FormTfsseer, FrmKassas);
    FormSearch->setBrowser(FrmBrowser);
    FormTfsseer->setBrowser(FrmBrowser);
    FrmKassas->listenTo(AllData);
    FormSearch->listenTo(AllData);
    FormTfsseer->listenTo(AllData);
    AllData->openCursors();
    FormSearch->bindData();
    DM = new TDM;
    FormTfsseer->listenTo(DM);
    FormTfsseer->bindData(DM);
    DM->followAyaCursor(AllData->DataSource1);
    FormMoqdemat = new TFormMoqdemat;
    BooksForm = new TBooksForm;
    FrmHelp = new TFrmHelp;
    // What works the browser's controls is made with them, at the browser's first showing.
    FrmBrowser->whenBuilt({}, [] {
        // The browser's search menu opens the search window, and the browser's result bar walks
        // the lists that the search window hands over.
        QObject::connect(FrmBrowser->MenuItem5, &QAction::triggered, FormSearch, &TFormSearch::showSearch);
        auto* resultBar = new SearchResultBar(FrmBrowser, AllData->QrTable, AllData->DBISAMQuery1,
            AllData->MemoryTable);
        new BrowserMatchMarks(FrmBrowser, resultBar, FormSearch, AllData->QrTable, AllData->DBISAMQuery1);
        new TypedMatchMarks(FrmBrowser, resultBar, FormSearch, AllData->QrTable, AllData->MemoryTable);
        // The pages and translations follow the aya cursor, which exists only from here on.
        new BrowserMushaf(FrmBrowser, AllData->QrTable);
    });
    FormSearch->whenBuilt({}, [] { new TranslationSearchScope(FormSearch); });
    FrmBrowser->whenBuilt({}, [] {
        // Memorisation hides and reveals the browser's aya and keeps the reader's records.
        new MemoriseMode(FrmBrowser);
        // The browser's print button drops the report's menu; both exist only from here on.
        Form1->attachPrintMenu(FrmBrowser->PopupMenu1, FrmBrowser->AdvGlowButton3);
        // The translation chosen in the browser's pane prints under each aya when the reader asks.
        BrowserMushaf::of(FrmBrowser)
            ->addPrintItem(FrmBrowser->PopupMenu1, Form1->N36,
                [](const TranslationTexts& texts) { Form1->QuickRep1->setTranslation(texts); });
    });
    createReaderForms();
    // The page of keys, from the main window's help menu and from the browser.
    QAction* keys = FrmMain->pm1->addAction(QStringLiteral("اختصارات لوحة المفاتيح"), FrmHelp,
        &TFrmHelp::showShortcutsPage);
    keys->setObjectName(QStringLiteral("keysHelpItem"));
    Shortcuts::bind(keys, u"help");
    FrmMain->addAction(keys);
    FrmBrowser->whenBuilt({},
        [] { BrowserKeys::addCommand(FrmBrowser, u"help", [] { FrmHelp->showShortcutsPage(); }); });
    // The night look, from the same menu and by its key in every window.
    QAction* night = FrmMain->pm1->addAction(QStringLiteral("المظهر الليلي"));
    Shortcuts::bind(night, u"nightLook");
    installNightLook(night);
}

void destroyForms()
{
    destroyReaderForms();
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

QStringList startErrors()
{
    QStringList errors = AllData ? AllData->openErrors() : QStringList();
    if (FormMoqdemat && !FormMoqdemat->openError().isEmpty() && !errors.contains(FormMoqdemat->openError()))
        errors << FormMoqdemat->openError();
    return errors;
}

/*
 * Puts the browser into one memorisation state after another and saves a picture of each, then
 * fills the memorisation window with sample results and saves that too. The reader's records are
 * swapped out before the first picture and put back after the last, so the mode and its window
 * work on temporary records in between.
 */
#include "memorise/MemoriseScreenshots.h"

#include "browser/BrowserScreenshots.h"
#include "browser/TFrmBrowser.h"
#include "memorise/MemoriseMode.h"
#include "memorise/TFrmMemorise.h"
#include "platform/table/Table.h"
#include "store/TAllData.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QTemporaryDir>

bool writeMemoriseScreenshots(TFrmBrowser* b, const QString& folder)
{
    MemoriseMode* mode = MemoriseMode::of(b);
    // With no mode or no open table there is nothing to picture, which counts as success.
    if (!mode || !AllData || !AllData->QrTable->isOpen())
        return true;
    QTemporaryDir place;
    auto own = mode->replaceRecords(
        std::make_unique<MemoriseRecords>(place.filePath(MemoriseRecords::fileName())));
    bool ok = true;
    // A failed picture turns the result false but does not stop the later ones.
    const auto shot = [&](QWidget* w, const QString& name) { ok &= saveScreenshot(w, folder, name); };
    const auto goTo = [](int sura, int aya) {
        return AllData->QrTable->locate(QStringLiteral("SouraNum;AyaNum"), { sura, aya });
    };

    if (goTo(2, 255)) {
        mode->setOn(true);
        shot(b, QStringLiteral("FrmBrowser-memorise-hidden"));
        for (int i = 0; i < 9; ++i)
            mode->revealWord->click();
        mode->showPrevious->setChecked(true);
        shot(b, QStringLiteral("FrmBrowser-memorise-revealed"));
        mode->showPrevious->setChecked(false);
        mode->revealHint->click();
        shot(b, QStringLiteral("FrmBrowser-memorise-hint"));
    }
    if (goTo(112, 4)) {
        // One word missing, one wrong and one extra.
        mode->memoriseAnswer->setText(QStringLiteral("ولم يكن كفؤا احد ابدا"));
        mode->memoriseTest->click();
        shot(b, QStringLiteral("FrmBrowser-memorise-checked"));
    }

    // Sample records: the Fatiha known for a while, the start of al-Baqara learnt, a few ayas
    // missed, reviewed on sample days before today.
    MemoriseRecords& records = mode->records();
    const QDate today = QDate::currentDate();
    auto add = [&](int sura, int aya, int daysAgo, MemoriseEvent::Kind kind) {
        records.add(sura, aya, { today.addDays(-daysAgo), QTime(8, 0), kind, 0, 0 });
    };
    // Ayas 1 to 6 are known 10, 9 and 6 days ago, never too early, so they reach box 3 and are due
    // tomorrow. Aya 7's third result comes a day early: it stays in box 2, due 6 days ago.
    for (int aya = 1; aya <= 7; ++aya) {
        add(1, aya, 10, MemoriseEvent::Knew);
        add(1, aya, 9, MemoriseEvent::Knew);
        add(1, aya, aya == 7 ? 7 : 6, MemoriseEvent::Knew);
    }
    // Multiples of 3 fell due yesterday; 7 and 14, missed today, are due today; the others wait
    // until tomorrow.
    for (int aya = 1; aya <= 20; ++aya)
        add(2, aya, aya % 3 == 0 ? 2 : 0, aya % 7 == 0 ? MemoriseEvent::Missed : MemoriseEvent::Knew);
    for (int aya = 1; aya <= 5; ++aya)
        add(112 + aya % 3, aya, 1, MemoriseEvent::Knew);
    TFrmMemorise* window = mode->window();
    window->refresh(today);
    window->show();
    shot(window, QStringLiteral("FrmMemorise"));
    window->hide();

    mode->setOn(false);
    mode->replaceRecords(std::move(own));
    return ok;
}

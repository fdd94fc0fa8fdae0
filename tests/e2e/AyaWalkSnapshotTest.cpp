// Every window open on the default data root, the reader pressing "next" from the first aya to
// the last: after each move the visible state of every named control of every window is read
// and compared with a recorded walk. The record names the controls it holds and, for every sura,
// a digest of each window's states over its ayas; a control added since does not count until
// the walk is recorded anew. The state lines behind it can be written out to compare two builds
// line by line.
//
//   TOVANEL_AYA_WALK_DUMP=FILE    also writes every state line to FILE
//   TOVANEL_AYA_WALK_RECORD=1     writes the digests to the record in the source tree (after a
//                                 deliberate change of the content or of what a window shows)
#include "app/Forms.h"
#include "app/TFrmHelp.h"
#include "app/TFrmMain.h"
#include "books/TBooksForm.h"
#include "browser/TFrmBrowser.h"
#include "intro/TFormMoqdemat.h"
#include "platform/table/Table.h"
#include "platform/widgets/ScriptedDialogs.h"
#include "print/TForm1.h"
#include "search/TFormSearch.h"
#include "store/TAllData.h"
#include "stories/TFrmKassas.h"
#include "support/ScopedCurrentDir.h"
#include "support/WindowState.h"
#include "tafseer/TFormTfsseer.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSet>
#include <QTabWidget>
#include <QTextEdit>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <vector>

namespace {

QString rootDir() { return QStringLiteral(TOVANEL_BINARY_DIR "/root"); }
QString recordPath() { return QStringLiteral(TOVANEL_SOURCE_DIR "/tests/e2e/aya-walk.digests"); }

class AyaWalk : public ::testing::Test {
protected:
    ScriptedDialogs dialogs;
    std::unique_ptr<ScopedCurrentDir> cwd;

    void SetUp() override
    {
        ASSERT_TRUE(QFileInfo(rootDir() + "/data").isDir())
            << "no default data root; build it with scripts/build-root " TOVANEL_BINARY_DIR;
        cwd = std::make_unique<ScopedCurrentDir>(rootDir());
        createForms();
    }
    void TearDown() override
    {
        destroyForms();
        cwd.reset();
    }
};

TEST_F(AyaWalk, EveryWindowShowsWhatTheRecordedWalkShowed)
{
    FrmMain->show();
    FrmBrowser->show();
    FrmBrowser->FormActivate();
    for (QWidget* w : { static_cast<QWidget*>(FrmKassas), static_cast<QWidget*>(FormTfsseer),
             static_cast<QWidget*>(FormSearch) })
        w->show();
    const QList<const QWidget*> windows { FrmMain, FrmBrowser, FrmKassas, FormTfsseer, FormSearch, Form1,
        FormMoqdemat, BooksForm, FrmHelp };
    Table* ayas = AllData->QrTable;
    ayas->first();
    QApplication::processEvents();

    // The record: a line "controls WINDOW NAME…" for each window, then a line a sura.
    const bool recording = qEnvironmentVariableIsSet("TOVANEL_AYA_WALK_RECORD");
    QStringList recorded;
    QMap<QString, QSet<QString>> recordedControls;
    if (!recording) {
        QFile record(recordPath());
        ASSERT_TRUE(record.open(QIODevice::ReadOnly | QIODevice::Text)) << recordPath().toStdString();
        for (const QString& line : QString::fromUtf8(record.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
            if (!line.startsWith(QStringLiteral("controls "))) {
                recorded << line;
                continue;
            }
            const QStringList words = line.split(u' ');
            recordedControls[words.value(1)] = QSet<QString>(words.begin() + 2, words.end());
        }
    }
    auto onlyFor = [&](const QWidget* window) -> const QSet<QString>* {
        const auto it = recordedControls.constFind(window->objectName());
        return it == recordedControls.cend() ? nullptr : &it.value();
    };

    QFile dump(qEnvironmentVariable("TOVANEL_AYA_WALK_DUMP"));
    if (!dump.fileName().isEmpty()) {
        ASSERT_TRUE(dump.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
    }

    // Per sura, one digest of what each move told (focus and boxes) and one for each window.
    std::map<int, std::vector<std::unique_ptr<QCryptographicHash>>> suras;
    int moves = 0;
    int messages = 0;
    while (true) {
        const int sura = AllData->CurrentSouraNum;
        QStringList parts;
        const QWidget* focus = QApplication::focusWidget();
        // The boxes that the move asked for (the reciter rules may tell one).
        const QStringList texts = dialogs.texts();
        parts << QStringLiteral("%1:%2 focus=").arg(sura).arg(AllData->CurrentAyaNum)
                + (focus ? focus->objectName() : QString()) + QStringLiteral(" boxes=")
                + texts.mid(messages).join(u'|');
        messages = int(texts.size());
        for (const QWidget* window : windows)
            parts << windowState(window, onlyFor(window));
        auto& digests = suras[sura];
        for (int i = 0; i < parts.size(); ++i) {
            if (int(digests.size()) <= i)
                digests.push_back(std::make_unique<QCryptographicHash>(QCryptographicHash::Sha1));
            digests[i]->addData(parts[i].toUtf8());
        }
        if (dump.isOpen())
            dump.write(parts.join(u' ').toUtf8() + '\n');
        if (ayas->eof() || (AllData->CurrentSouraNum == 114 && AllData->CurrentAyaNum == 6))
            break;
        FrmBrowser->NxtBtn->click();
        ++moves;
    }
    EXPECT_EQ(moves, 6235);

    // A line a sura: "sura move=… FrmMain=… FrmBrowser=…".
    QStringList names { QStringLiteral("move") };
    for (const QWidget* window : windows)
        names << window->objectName();
    QStringList lines;
    for (const auto& [sura, digests] : suras) {
        QString line = QString::number(sura);
        for (std::size_t i = 0; i < digests.size(); ++i)
            line += u' ' + names[int(i)] + u'=' + QString::fromLatin1(digests[i]->result().toHex().left(12));
        lines << line;
    }
    if (recording) {
        QStringList controls;
        for (const QWidget* window : windows) {
            QStringList line { QStringLiteral("controls"), window->objectName() };
            for (const QWidget* w : namedControls(window))
                line << w->objectName();
            controls << line.join(u' ');
        }
        QFile record(recordPath());
        ASSERT_TRUE(record.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
        record.write((controls + lines).join(u'\n').toUtf8() + '\n');
        GTEST_SKIP() << "recorded " << recordPath().toStdString();
    }
    ASSERT_EQ(recorded.size(), lines.size());
    QMap<QString, QStringList> differing; // window -> the suras where it shows something else
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList now = lines[i].split(u' '), then = recorded[i].split(u' ');
        for (int k = 1; k < now.size(); ++k) {
            if (k >= then.size() || now[k] != then[k])
                differing[now[k].section(u'=', 0, 0)] << now[0];
        }
    }
    QStringList report;
    for (auto it = differing.cbegin(); it != differing.cend(); ++it)
        report << it.key() + QStringLiteral(" in suras ") + it.value().join(u',');
    EXPECT_TRUE(report.isEmpty())
        << report.join(u'\n').toStdString()
        << "\nWrite the state lines of this build and of the last good one with TOVANEL_AYA_WALK_DUMP and "
           "compare them; when the difference is meant (other content, a control changed on purpose), record "
           "anew "
           "with TOVANEL_AYA_WALK_RECORD=1.";
}

} // namespace

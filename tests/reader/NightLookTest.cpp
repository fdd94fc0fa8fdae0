// The night look: the contrast rule over every colour the program uses, and the switch through
// the program (every text, palette, picture and style sheet turned, every label readable on the
// picture drawn behind it, colours set while the program runs turned too, the day given back
// exactly, the look kept for the next start).
#include "reader/ReaderRoot.h"

#include "app/TFrmHelp.h"
#include "books/TBooksForm.h"
#include "browser/BrowserLook.h"
#include "browser/TFrmBrowser.h"
#include "intro/TFormMoqdemat.h"
#include "platform/richtext/RichView.h"
#include "platform/table/Table.h"
#include "platform/widgets/BackgroundPicture.h"
#include "platform/widgets/CalmStyle.h"
#include "platform/widgets/DBText.h"
#include "platform/widgets/HintWindow.h"
#include "platform/widgets/NightLook.h"
#include "reader/BookmarkStore.h"
#include "reader/Shortcuts.h"
#include "reader/TFrmBookmarks.h"
#include "reader/TFrmNotes.h"
#include "search/TFormSearch.h"
#include "store/TAllData.h"
#include "stories/TFrmKassas.h"
#include "tafseer/TFormTfsseer.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSettings>
#include <QStyle>
#include <QTextBlock>
#include <gtest/gtest.h>

#include <numeric>

namespace {

// The grounds the program draws on by day: the paper of the windows, pages, panels and lists,
// the hint's, the selection's and the aya number's pill.
const QColor dayGrounds[] = { QColor(254, 247, 228), QColor(255, 253, 246), QColor(255, 252, 242),
    QColor(238, 224, 190), QColor(249, 251, 244), QColor(214, 190, 120), QColor(246, 230, 178),
    QColor(128, 0, 0) };

// The inks it writes with: the texts, the three classes of marked words, the search and hint
// red, links and headings of the help and content texts, the five bookmark colours, the pill's
// yellow.
QList<QColor> dayInks()
{
    QList<QColor> inks { QColor(60, 44, 24), QColor(90, 59, 18), QColor(128, 0, 0), QColor(110, 0, 0),
        QColor(0, 0, 255), QColor(255, 0, 0), QColor(190, 73, 235), QColor(255, 255, 0), QColor(40, 110, 40),
        QColor(0, 0, 0), QColor(90, 0, 0), QColor(0, 128, 0) };
    for (int c = 0; c < BookmarkStore::colourCount; ++c)
        inks << BookmarkStore::colour(c);
    return inks;
}

TEST(NightContrast, EveryInkStandsOutOnEveryGroundAtNight)
{
    // The program's own colours, and then every colour at all (a 16-step cube), so that a colour
    // added later keeps the rule too.
    QList<QColor> inks = dayInks();
    for (int r = 0; r < 256; r += 17)
        for (int g = 0; g < 256; g += 17)
            for (int b = 0; b < 256; b += 17)
                inks << QColor(r, g, b);
    for (const QColor& day : dayGrounds) {
        const QColor ground = NightLook::ground(day);
        for (const QColor& ink : inks) {
            const QColor night = NightLook::ink(ink, ground);
            ASSERT_GE(NightLook::contrast(night, ground), NightLook::minimumContrast)
                << ink.name().toStdString() << " on " << ground.name().toStdString();
        }
    }
    // The paper is dark and the usual ink light: a night look, not a tinted day.
    EXPECT_LT(NightLook::luminance(NightLook::paper()), 0.05);
    EXPECT_GT(NightLook::luminance(NightLook::ink(QColor(60, 44, 24))), 0.5);
    // A colour that already stands out keeps its hue.
    EXPECT_NEAR(NightLook::ink(QColor(0, 0, 255)).hslHueF(), QColor(0, 0, 255).hslHueF(), 0.02);
    // Known values of the rule itself.
    EXPECT_NEAR(NightLook::contrast(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(NightLook::contrast(QColor(118, 118, 118), Qt::white), 4.54, 0.01);
}

TEST(NightContrast, StyleSheetsAndPalettesTurnAsPairs)
{
    const QString pill = QStringLiteral(
        "color: rgb(255,255,0); background: rgb(128,0,0); border-radius: 12px;");
    const QString night = NightLook::styleSheet(pill);
    const QRegularExpression hex(QStringLiteral("#[0-9a-f]{6}"));
    QStringList found;
    for (auto it = hex.globalMatch(night); it.hasNext();)
        found << it.next().captured();
    ASSERT_EQ(found.size(), 2) << night.toStdString();
    EXPECT_TRUE(night.contains(QStringLiteral("border-radius: 12px")));
    EXPECT_GE(NightLook::contrast(QColor::fromString(found[0]), QColor::fromString(found[1])),
        NightLook::minimumContrast);

    QPalette day;
    day.setColor(QPalette::Window, QColor(254, 247, 228));
    day.setColor(QPalette::WindowText, QColor(128, 0, 0));
    day.setColor(QPalette::Base, Qt::white);
    day.setColor(QPalette::Text, Qt::black);
    const QPalette p = NightLook::palette(day);
    EXPECT_GE(NightLook::contrast(p.color(QPalette::WindowText), p.color(QPalette::Window)),
        NightLook::minimumContrast);
    EXPECT_GE(NightLook::contrast(p.color(QPalette::Text), p.color(QPalette::Base)),
        NightLook::minimumContrast);
    EXPECT_LT(NightLook::luminance(p.color(QPalette::Base)), 0.05);
}

class NightInBrowser : public ::testing::Test {
protected:
    ReaderRoot r;
    void SetUp() override
    {
        QSettings().remove(QStringLiteral("Look"));
        // Marked words of the three classes on 2:2.
        const int id = ShellRoot::idOf(2, 2);
        for (const auto& [start, type] : { std::pair { 1, 1 }, std::pair { 6, 2 }, std::pair { 12, 3 } })
            r.shell.add(QStringLiteral("Links.DAT"),
                { { "id", id }, { "LStart", start }, { "LLength", 4 }, { "Type", type },
                    { "Explains", QStringLiteral("شرح") } });
        r.start();
        ShellRoot::go(2, 2);
    }
    void TearDown() override
    {
        NightLook::setOn(false);
        QSettings().remove(QStringLiteral("Look"));
    }

    // Every coloured character of every text of every window, against its view's ground.
    static void expectReadableTexts()
    {
        for (RichView* view : allViews()) {
            const QColor ground = view->palette().color(QPalette::Base);
            for (QTextBlock b = view->document()->begin(); b.isValid(); b = b.next()) {
                for (auto it = b.begin(); !it.atEnd(); ++it) {
                    const QTextCharFormat f = it.fragment().charFormat();
                    const QColor ink = f.hasProperty(QTextFormat::ForegroundBrush)
                        ? f.foreground().color()
                        : view->palette().color(QPalette::Text);
                    const QColor under = f.hasProperty(QTextFormat::BackgroundBrush) ? f.background().color()
                                                                                     : ground;
                    EXPECT_GE(NightLook::contrast(ink, under), NightLook::minimumContrast)
                        << view->objectName().toStdString() << ": " << it.fragment().text().toStdString();
                }
            }
        }
    }
    // Every label of every shown window against what the window draws behind it: the window is
    // drawn without the label at its place, and the label's ink must stand out on the lightest
    // and on the darkest part of that (a thin ornament line crossing the text aside: a fifth).
    static void expectReadableLabels(int atLeast)
    {
        int checked = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible())
                continue;
            for (QLabel* label : w->findChildren<QLabel*>()) {
                if (!label->isVisibleTo(w) || label->text().trimmed().isEmpty()
                    || qobject_cast<BackgroundPicture*>(label) || label->textFormat() == Qt::RichText)
                    continue;
                label->ensurePolished();
                const QColor ink = label->palette().color(label->foregroundRole());
                // Where the text itself stands in the label.
                const QRect text = label->style()->itemTextRect(label->fontMetrics(), label->contentsRect(),
                                       int(QStyle::visualAlignment(label->layoutDirection(),
                                           label->alignment())),
                                       true, label->text())
                    & label->rect();
                const QRect area(label->mapTo(w, text.topLeft()), text.size());
                if (area.isEmpty() || !w->rect().contains(area.center()))
                    continue;
                // A label with a ground of its own (a pill) is drawn with it; others are taken away.
                static const QRegularExpression background(QStringLiteral("background\\s*:\\s*(#|rgb)"));
                const bool ownGround = label->autoFillBackground()
                    || background.match(label->styleSheet()).hasMatch();
                QImage under;
                if (ownGround) {
                    // Its most common colour is its ground.
                    const QImage face = label->grab().toImage();
                    QHash<QRgb, int> counts;
                    for (int y = 0; y < face.height(); ++y)
                        for (int x = 0; x < face.width(); ++x)
                            ++counts[face.pixel(x, y)];
                    const auto most = std::max_element(counts.cbegin(), counts.cend());
                    under = QImage(4, 4, QImage::Format_RGB32);
                    under.fill(QColor::fromRgb(most.key()));
                } else {
                    label->hide();
                    under = w->grab(area & w->rect()).toImage();
                    label->show();
                }
                std::vector<double> levels;
                std::vector<QColor> colours;
                for (int y = 0; y < under.height(); y += 2)
                    for (int x = 0; x < under.width(); x += 2) {
                        colours.push_back(under.pixelColor(x, y));
                        levels.push_back(NightLook::luminance(colours.back()));
                    }
                std::vector<size_t> order(levels.size());
                std::iota(order.begin(), order.end(), size_t(0));
                std::sort(order.begin(), order.end(),
                    [&](size_t a, size_t b) { return levels[a] < levels[b]; });
                const QColor darkest = colours[order[order.size() * 20 / 100]];
                const QColor lightest = colours[order[order.size() * 80 / 100]];
                const double worst = std::min(NightLook::contrast(ink, darkest),
                    NightLook::contrast(ink, lightest));
                EXPECT_GE(worst, NightLook::minimumContrast)
                    << w->objectName().toStdString() << "/" << label->objectName().toStdString() << " "
                    << ink.name().toStdString() << " on " << lightest.name().toStdString() << ".."
                    << darkest.name().toStdString();
                ++checked;
            }
        }
        EXPECT_GE(checked, atLeast);
    }
    static QList<RichView*> allViews()
    {
        QList<RichView*> views;
        for (QWidget* w : QApplication::topLevelWidgets())
            views << w->findChildren<RichView*>();
        return views;
    }
    static QList<QColor> ayaColours()
    {
        QList<QColor> out;
        for (QTextBlock b = FrmBrowser->rtfAyatBrowser->document()->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                out << it.fragment().charFormat().foreground().color();
        return out;
    }
};

TEST_F(NightInBrowser, TheKeyTurnsEveryWindowAndTheDayComesBackExactly)
{
    const QList<QColor> dayAya = ayaColours();
    ASSERT_TRUE(dayAya.contains(QColor(0, 0, 255)));
    const QString dayPill = FrmBrowser->DBText4->styleSheet();

    // The windows with captions of their own open beside the browser.
    for (QWidget* w : std::initializer_list<QWidget*> { BooksForm, FormTfsseer, FrmKassas, FormMoqdemat,
             FormSearch, FrmHelp, FrmNotes, FrmBookmarks })
        w->show();
    ReaderRoot::showBrowser();
    ReaderRoot::press(FrmBrowser, Shortcuts::keysOf(u"nightLook").first());
    ASSERT_TRUE(NightLook::isOn());
    // The drawn background is dark paper now.
    const QImage picture = FrmBrowser->Image1->picture().toImage();
    EXPECT_LT(NightLook::luminance(picture.pixelColor(400, 400)), 0.05);
    EXPECT_LT(NightLook::luminance(FrmBrowser->palette().color(QPalette::Window)), 0.05);
    EXPECT_LT(NightLook::luminance(CalmStyle::parchment()), 0.05);
    EXPECT_NE(FrmBrowser->DBText4->styleSheet(), dayPill);
    // Every text readable, the marked words too; a move keeps the look for the new aya.
    expectReadableTexts();
    EXPECT_FALSE(ayaColours().contains(QColor(0, 0, 255)));
    FrmBrowser->NxtBtn->click();
    FrmBrowser->PriorBtn->click();
    expectReadableTexts();
    expectReadableLabels(15);

    // Kept for the next start.
    r.restart();
    EXPECT_TRUE(NightLook::isOn());
    ShellRoot::go(2, 2);
    expectReadableTexts();

    // The day again, exactly as it was built.
    ReaderRoot::press(FrmBrowser, Shortcuts::keysOf(u"nightLook").first());
    EXPECT_FALSE(NightLook::isOn());
    EXPECT_EQ(ayaColours(), dayAya);
    EXPECT_EQ(FrmBrowser->DBText4->styleSheet(), dayPill);
    EXPECT_EQ(FrmBrowser->palette().color(QPalette::Window), BrowserLook::windowColour());
    EXPECT_GT(NightLook::luminance(FrmBrowser->Image1->picture().toImage().pixelColor(400, 400)), 0.8);
}

TEST_F(NightInBrowser, ColoursSetWhileTheProgramRunsAreTurnedAndTheirDayIsKept)
{
    TFrmBrowser* b = FrmBrowser;
    ReaderRoot::press(b, Shortcuts::keysOf(u"nightLook").first());
    ASSERT_TRUE(NightLook::isOn());
    // A move at night: the marked words of the new aya, and the header's labels set anew.
    b->NxtBtn->click();
    b->PriorBtn->click();
    ASSERT_EQ(ReaderRoot::at(), QStringLiteral("2:2"));
    expectReadableTexts();
    expectReadableLabels(4);

    // A field marked wrong at night: a dark red ground, its text readable, still known as wrong.
    b->MenuItem4->trigger();
    b->Edit1->setText(QStringLiteral("س"));
    b->AdvGlassButton14->click();
    ASSERT_TRUE(b->isMarkedWrong(b->Edit1));
    const QColor ground = b->Edit1->palette().color(QPalette::Base);
    EXPECT_LT(NightLook::luminance(ground), 0.2);
    EXPECT_GT(ground.red(), ground.green());
    EXPECT_GE(NightLook::contrast(b->Edit1->palette().color(QPalette::Text), ground),
        NightLook::minimumContrast)
        << b->Edit1->palette().color(QPalette::Text).name().toStdString() << " on "
        << ground.name().toStdString();

    b->AdvGlassButton13->click(); // the go-to panel closed, the page under it seen again

    // A label given a colour at night (as a window made at night gives its labels theirs, with the
    // helpers' toned colours or day ones): shown turned for what is behind it, kept in day colours.
    BrowserLook::setTextColour(b->DBText5, BrowserLook::maroon());
    BrowserLook::setTextColour(b->DBText1, QColor(Qt::red));
    expectReadableLabels(4);

    // The day again: every colour as the day sets it.
    ReaderRoot::press(b, Shortcuts::keysOf(u"nightLook").first());
    EXPECT_EQ(b->Edit1->palette().color(QPalette::Base), QColor(Qt::red));
    EXPECT_TRUE(b->isMarkedWrong(b->Edit1));
    EXPECT_EQ(b->DBText5->palette().color(QPalette::WindowText), QColor(128, 0, 0));
    EXPECT_EQ(b->DBText1->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(b->DBText2->palette().color(QPalette::WindowText), QColor(128, 0, 0));
}

} // namespace

// Renders the calm look to /tmp/widgets-*.png so that a person can judge it, and checks the
// few colours the look must have.
#include "platform/widgets/BackgroundPicture.h"
#include "platform/widgets/CalmStyle.h"
#include "platform/widgets/FramelessWindow.h"
#include "platform/widgets/GlassButton.h"
#include "platform/widgets/GlowButton.h"
#include "platform/widgets/HintWindow.h"
#include "platform/widgets/ImageButton.h"
#include "platform/widgets/PageControl.h"

#include <QCoreApplication>
#include <QFont>
#include <QLabel>
#include <QMenu>
#include <gtest/gtest.h>

#include "WidgetEvents.h"

namespace {
// Qt turns to a substitute when the named family is not installed, so the pictures still get
// Arabic letters of a similar kind. Each test calls this before it creates its widgets.
void useStandInFonts()
{
    QFont::insertSubstitution(QStringLiteral("Traditional Arabic"), QStringLiteral("Amiri"));
    QFont::insertSubstitution(QStringLiteral("Monotype Koufi"), QStringLiteral("Noto Kufi Arabic"));
    QFont::insertSubstitution(QStringLiteral("Akhbar MT"), QStringLiteral("KacstBook"));
}
} // namespace

TEST(Render, WindowWithButtonsAndPageControl)
{
    useStandInFonts();
    FramelessWindow window;
    EXPECT_EQ(window.size(), QSize(800, 600));
    EXPECT_EQ(window.layoutDirection(), Qt::RightToLeft);
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(window.minimizeButton()->objectName(), QStringLiteral("MinimizeButton"));
    EXPECT_EQ(window.closeButton()->objectName(), QStringLiteral("CloseButton"));
    // Top right, "X" in the corner.
    EXPECT_GT(window.closeButton()->x(), window.minimizeButton()->x());
    // The window is 800 wide, so this puts the button within the last 100 pixels.
    EXPECT_GT(window.closeButton()->x(), 700);
    EXPECT_LT(window.closeButton()->y(), 40);

    auto* pictures = new ImageButton(&window);
    pictures->setText(QStringLiteral("تصفح القرآن"));
    pictures->setGeometry(540, 70, 220, 56);
    auto* pressed = new ImageButton(&window);
    pressed->setText(QStringLiteral("المقدمات"));
    pressed->setGeometry(540, 140, 220, 56);
    // Holds the button in its pressed look for the picture, with no mouse event and no click
    // raised.
    pressed->setDown(true);

    auto* glass = new GlassButton(QStringLiteral("معلومات السورة"), &window);
    glass->setGeometry(380, 80, 130, 28);
    auto* off = new GlassButton(QStringLiteral("القراءات الشاذة"), &window);
    off->setGeometry(240, 80, 130, 28);
    off->setEnabled(false);
    auto* toggled = new GlassButton(QStringLiteral("متون القراءات"), &window);
    toggled->setGeometry(100, 80, 130, 28);
    // Has to come before setChecked(), which Qt ignores on a button that isn't checkable.
    toggled->setCheckable(true);
    toggled->setChecked(true);
    auto* glow = new GlowButton(QStringLiteral("قراءات صوتية"), &window);
    glow->setGeometry(380, 130, 130, 28);
    auto* menu = new QMenu(glow);
    menu->addAction(QStringLiteral("قراءة حفص"));
    glow->setMenu(menu);

    auto* pages = new PageControl(&window);
    // Leaves equal margins at the sides: 13 + 774 = 787, and 800 - 787 = 13.
    pages->setGeometry(13, 252, 774, 295);
    const QStringList captions { QStringLiteral("              فوائد"), QStringLiteral("       إعجاز علمي"),
        QStringLiteral("             إعراب"), QStringLiteral("    أسباب النزول"),
        QStringLiteral("   ناسخ ومنسوخ"), QStringLiteral("            أحكام"),
        QStringLiteral("           أحاديث"), QStringLiteral(" تفصيل القراءات ") };
    for (const QString& c : captions) {
        auto* page = new QLabel(QStringLiteral("نص الصفحة: ") + c.trimmed());
        // AlignLeading follows the layout direction, so in this right-to-left window the text
        // starts at the right.
        page->setAlignment(Qt::AlignTop | Qt::AlignLeading);
        pages->addTab(page, c);
    }
    // A disabled tab and an active one elsewhere bring the disabled, active and ordinary looks
    // into one picture.
    pages->setTabEnabled(1, false);
    pages->setActivePageIndex(6);

    WidgetEvents::showAndWait(&window);
    const QImage img = window.grab().toImage();
    EXPECT_TRUE(img.save(QStringLiteral("/tmp/widgets-window.png")));
    // Parchment near the middle of the background, away from every control.
    const QColor paper = img.pixelColor(300, 200);
    EXPECT_NEAR(paper.red(), 254, 4);
    EXPECT_NEAR(paper.green(), 247, 6);
    EXPECT_NEAR(paper.blue(), 228, 12);

    // Saved for the eye alone: the control with its tabs and an empty page area.
    pages->setActivePageIndex(-1);
    EXPECT_TRUE(pages->grab().save(QStringLiteral("/tmp/widgets-nopage.png")));
}

TEST(Render, HintBox)
{
    useStandInFonts();
    HintWindow hint;
    hint.showText(QStringLiteral("قائمة أسماء السور"), QPoint(400, 300));
    const QImage img = hint.grab().toImage();
    EXPECT_TRUE(img.save(QStringLiteral("/tmp/widgets-hint.png")));
    // Red text somewhere inside.
    bool red = false;
    // Both loops stop at the first match, since one red pixel is enough.
    for (int y = 0; y < img.height() && !red; ++y)
        for (int x = 0; x < img.width() && !red; ++x) {
            const QColor c = img.pixelColor(x, y);
            // Accepts nearly pure red and leaves out the blended edges of letters. Red mixed half
            // and half with a background of (249, 251, 244) has a green of about 125, well over
            // the limit of 60.
            red = c.red() > 200 && c.green() < 60 && c.blue() < 60;
        }
    EXPECT_TRUE(red);
}

#include "platform/table/DataSource.h"
#include "platform/table/MemoryTable.h"
#include "platform/widgets/CalmPanel.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/FlatCheckBox.h"
#include "platform/widgets/GradientListBox.h"

TEST(Render, ListGridChecksAndNavigator)
{
    useStandInFonts();
    QWidget window;
    window.setLayoutDirection(Qt::RightToLeft);
    window.resize(800, 420);
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, QColor(254, 247, 228));
    window.setPalette(pal);
    window.setAutoFillBackground(true);

    auto* list = new GradientListBox(&window);
    list->setGeometry(600, 10, 190, 400);
    QFont listFont(QStringLiteral("Traditional Arabic"));
    listFont.setPixelSize(20);
    listFont.setBold(true);
    list->setFont(listFont);
    for (const char* name : { "الفَاتِحَةِ", "البَقَرَةِ", "آلِ عِمرَانَ", "النِّسَاءِ", "المَائِدَةِ", "الأَنْعَام", "الأَعَرافِ",
             "الأَنْفَالِ", "التَّوبَةِ", "يُونُسَ", "هُودٍ", "يُوسُفَ" })
        list->addItem(QString::fromUtf8(name));
    list->selectAtTop(1);

    MemoryTable results;
    results.createTable(TableSchema("ResultsTb",
        { { "itemname", FieldType::String, 40 }, { "id", FieldType::Integer },
            { "text", FieldType::String, 100 } }));
    results.open();
    results.append({ QStringLiteral("الأحاديث ذات الصلة"), 8, QStringLiteral("قال [رسول] الله") });
    results.append({ QStringLiteral("فوائد"), 9, QStringLiteral("في الآية [فائدة] عظيمة") });
    // The grid and the navigator below are given this same source, so both work on the one table.
    DataSource source(&results);
    auto* grid = new DataGrid(&window);
    grid->setGeometry(10, 10, 570, 200);
    // The columns take 150 + 394 = 544 of the grid's 570 pixels, which leaves 26 over.
    grid->setColumns({ { "itemname", QStringLiteral("النوع"), 150, Qt::AlignCenter },
        { "text", QStringLiteral("النص"), 394 } });
    grid->setRowHeight(51);
    grid->setDataSource(&source);

    auto* panel = new CalmPanel(&window);
    panel->setGeometry(10, 220, 570, 190);
    // The boxes are placed by hand, 28 pixels apart, at y = 12, 40 and 68.
    int y = 12;
    for (const char* caption :
        { "تفصيل القـــــــراءات", "الأحاديث ذات الصـــلة", "الإعــــــــــــــــــــــراب" }) {
        auto* c = new FlatCheckBox(QString::fromUtf8(caption), panel);
        // Lines the boxes up on the right: whatever the caption's width, the right edge comes to
        // 570 - 20 = 550 in the panel.
        c->move(570 - 20 - c->sizeHint().width(), y);
        c->resize(c->sizeHint());
        // True for the second box alone, so the picture has both checked and unchecked ones.
        c->setChecked(y == 40);
        y += 28;
    }
    auto* nav = new DBNavigator(panel);
    nav->setGeometry(20, 140, 200, 26);
    nav->setDataSource(&source);

    WidgetEvents::showAndWait(&window);
    EXPECT_TRUE(window.grab().save(QStringLiteral("/tmp/widgets-lists.png")));
    EXPECT_EQ(grid->selectedRow(), 1);
}

// Compares patches of the grabbed window with two reference backgrounds, one with corner stars and
// one without. A star partly under a control has to vanish whole, a free one has to stay, and a
// star has to return once the control over it is hidden.
TEST(Render, CornerStarsGiveWayToControlsOverThem)
{
    FramelessWindow window;
    // Over the whole bottom-left star, and over the inner half of the bottom-right one.
    auto* left = new GlassButton(QStringLiteral("بحث"), &window);
    left->setGeometry(15, 562, 80, 26);
    // Covers x from 548 to 779. The star's place is 18 pixels wide and ends 11 from the window's
    // edge, so it runs from 771 to 788: its first 9 columns are covered and the rest are in the
    // open.
    auto* right = new GlassButton(QStringLiteral("مجمع القصص"), &window);
    right->setGeometry(548, 562, 232, 26);
    WidgetEvents::showAndWait(&window);

    // Drawn at the window's own size, so that the same rectangle can be cut from the references
    // and from the grabbed window.
    const QImage starred = CalmStyle::backgroundPicture(window.size()).toImage();
    const QImage bare = CalmStyle::backgroundPicture(window.size(), false).toImage();
    // The outer half of the bottom-right star's place, left of no control.
    const QRect outerHalf(781, 571, 8, 18);
    const QRect topLeft(11, 11, 18, 18);
    auto patch = [](const QImage& img, const QRect& r) { return img.copy(r); };
    // If the references were alike here, the comparisons below would pass without showing anything
    // about the star.
    ASSERT_NE(patch(starred, outerHalf), patch(bare, outerHalf));

    // Converted to the references' format so that a difference in pixel layout can't make equal
    // pictures compare unequal.
    QImage shown = window.grab().toImage().convertToFormat(starred.format());
    EXPECT_EQ(patch(shown, outerHalf), patch(bare, outerHalf)) << "no half star beside a control";
    EXPECT_EQ(patch(shown, topLeft), patch(starred, topLeft)) << "free corners keep their star";
    // Of the four corners, the two at the bottom are taken by controls.
    EXPECT_EQ(window.backgroundPicture()->shownCornerStars().size(), 2);

    // The control leaves the corner: its star comes back.
    right->hide();
    // Gives updates queued by the hiding a chance to run before the window is grabbed again.
    QCoreApplication::processEvents();
    shown = window.grab().toImage().convertToFormat(starred.format());
    EXPECT_EQ(patch(shown, outerHalf), patch(starred, outerHalf));
    // The bottom-left star stays away, as its control is still shown.
    EXPECT_EQ(window.backgroundPicture()->shownCornerStars().size(), 3);
}

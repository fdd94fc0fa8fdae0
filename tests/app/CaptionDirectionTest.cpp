// Every button caption of every window reads in the direction it is written for. Signs such as
// "<" and ">>" turn round in a right-to-left run, and the tafseer band titles keep their
// parentheses in left-to-right order; each button is drawn as it is and again with its caption
// held in an explicit left-to-right or right-to-left embedding, and the pictures must agree.
#include "app/Forms.h"
#include "platform/widgets/Band.h"
#include "support/ShellRoot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QMap>
#include <gtest/gtest.h>

namespace {

const QChar kLeftToRightEmbedding(0x202A);
const QChar kRightToLeftEmbedding(0x202B);
const QChar kPopDirectional(0x202C);

QImage drawnWith(QAbstractButton* button, const QString& caption)
{
    const QString own = button->text();
    button->setText(caption);
    const QImage picture = button->grab().toImage();
    button->setText(own);
    return picture;
}

// A lone closing mark changes nothing in the order of the caption; it only gives the caption
// the same invisible characters as the two embeddings below, whose font metrics may move the
// line by a pixel.
QImage drawnAsItIs(QAbstractButton* button) { return drawnWith(button, button->text() + kPopDirectional); }

QImage drawnIn(QAbstractButton* button, Qt::LayoutDirection direction)
{
    const QChar open = direction == Qt::LeftToRight ? kLeftToRightEmbedding : kRightToLeftEmbedding;
    return drawnWith(button, open + button->text() + kPopDirectional);
}

bool hasRightToLeftLetter(const QString& text)
{
    for (QChar c : text)
        if (c.direction() == QChar::DirR || c.direction() == QChar::DirAL)
            return true;
    return false;
}

// The window and the control a caption belongs to: a band's caption button is named after its
// band.
QString placeOf(QAbstractButton* button)
{
    QString name = button->objectName();
    if (auto* band = qobject_cast<Band*>(button->parentWidget()); band && band->captionButton() == button)
        name = band->objectName();
    return button->window()->objectName() + QLatin1Char('/') + name;
}

} // namespace

TEST(CaptionDirection, EveryButtonReadsAsWritten)
{
    ShellRoot shell;
    shell.start();

    // Captions written for left-to-right display that come out wrong the other way round.
    const struct {
        const char* place;
        QString caption;
    } turning[] = {
        { "FrmBrowser/AdvGlassButton17", QStringLiteral("<<") },
        { "FrmBrowser/AdvGlassButton11", QStringLiteral("<") },
        { "FrmBrowser/AdvGlassButton10", QStringLiteral(">") },
        { "FrmBrowser/AdvGlassButton16", QStringLiteral(">>") },
        { "FormTfsseer/RAScrollMaxBand1", QStringLiteral("( تفسير القرآن العظيم ( ابن كثير ") },
        { "FormTfsseer/RAScrollMaxBand10", QStringLiteral(" ( تفسير النسفي ( النسفي") },
        { "FormTfsseer/RAScrollMaxBand22", QStringLiteral("( تفسير التحرير والتنوير ( ابن عاشور") },
    };

    QMap<QString, QAbstractButton*> seen;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            if (button->text().isEmpty())
                continue;
            const QString place = placeOf(button);
            seen.insert(place, button);
            // A caption without Arabic letters is read as written; so are the band titles of
            // the tafseer window. Everything else reads right to left.
            const bool bandTitle = place.startsWith(QLatin1String("FormTfsseer/RAScrollMaxBand"));
            const Qt::LayoutDirection reads = !hasRightToLeftLetter(button->text()) || bandTitle
                ? Qt::LeftToRight
                : Qt::RightToLeft;
            const QImage drawn = drawnAsItIs(button);
            ASSERT_NE(drawn, drawnWith(button, QString()))
                << qPrintable(place) << ": the caption is not drawn";
            EXPECT_EQ(drawn, drawnIn(button, reads))
                << qPrintable(place) << " \"" << qPrintable(button->text()) << "\" is drawn "
                << (reads == Qt::LeftToRight ? "right to left" : "left to right");
        }
    }

    for (const auto& c : turning) {
        QAbstractButton* button = seen.value(QString::fromUtf8(c.place));
        ASSERT_TRUE(button) << c.place;
        EXPECT_EQ(button->text(), c.caption) << c.place;
        EXPECT_NE(drawnIn(button, Qt::LeftToRight), drawnIn(button, Qt::RightToLeft))
            << c.place << " reads the same both ways";
    }
}

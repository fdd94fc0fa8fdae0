/*
 * Checks startMessage, which turns the root Location and a list of failures into the text told at
 * start-up. The text is empty when there is nothing to report; otherwise it ends with the
 * tovanel-cli check command to run, carrying the root that was tried.
 */
#include "app/StartMessage.h"

#include <gtest/gtest.h>

using ContentRoot::Location;
using ContentRoot::Source;

// The start-up message names the root that was tried, so the reader knows which folder to fix.
TEST(StartMessage, NamesTheRootTriedAndWhatFailed)
{
    Location sound { QStringLiteral("/srv/root"), Source::Environment, {}, { QStringLiteral("/srv/root") } };
    EXPECT_TRUE(startMessage(sound, {}).isEmpty());

    // Same sound Location, so the failure list alone makes the message appear.
    const QString broken = startMessage(sound, { QStringLiteral("AlAyat.DAT: file not found") });
    EXPECT_TRUE(broken.contains(QStringLiteral("/srv/root (from TOVANEL_ROOT)"))) << broken.toStdString();
    EXPECT_TRUE(broken.contains(QStringLiteral("AlAyat.DAT: file not found")));
    EXPECT_TRUE(broken.endsWith(QStringLiteral("tovanel-cli check /srv/root")));

    // Here the root itself is at fault, and its own problem text must survive beside the failure
    // list.
    Location missing { QStringLiteral("/gone"), Source::Option,
        QStringLiteral("the data root /gone given by --root does not exist"), { QStringLiteral("/gone") } };
    const QString refused = startMessage(missing, { QStringLiteral(".\\data: folder not found") });
    EXPECT_TRUE(refused.contains(missing.problem)) << refused.toStdString();
    EXPECT_TRUE(refused.endsWith(QStringLiteral("tovanel-cli check /gone")));

    // No path was tried, so the command ends in the placeholder --root DIR; the problem alone,
    // without failures, is enough for a message.
    Location nowhere { {}, Source::None, QStringLiteral("no data root found"), {} };
    EXPECT_TRUE(startMessage(nowhere, {}).endsWith(QStringLiteral("tovanel-cli check --root DIR")));
}

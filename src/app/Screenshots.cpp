#include "app/Screenshots.h"

#include "app/TFrmHelp.h"
#include "app/TFrmMain.h"
#include "browser/TFrmBrowser.h"
#include "platform/richtext/RichView.h"
#include "platform/table/Table.h"
#include "platform/widgets/ImageButton.h"
#include "store/TAllData.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTextStream>
#include <cstdio>

namespace {

bool save(QWidget* window, const QString& folder, const QString& name)
{
    QApplication::processEvents();
    const QString path = folder + u'/' + name + QStringLiteral(".png");
    const bool ok = window->grab().save(path);
    std::fprintf(ok ? stdout : stderr, "%s %s\n", ok ? "wrote" : "could not write",
        qPrintable(path));
    return ok;
}

} // namespace

int writeScreenshots(const QString& folder)
{
    QDir().mkpath(folder);
    bool ok = true;
    FrmMain->FormActivate();
    ok &= save(FrmMain, folder, QStringLiteral("FrmMain"));

    FrmMain->BI_ImageButton1->click();
    ok &= save(FrmBrowser, folder, QStringLiteral("FrmBrowser"));
    const int ayas[][2] = { { 1, 1 }, { 2, 5 }, { 2, 255 }, { 114, 1 } };
    for (const auto& aya : ayas) {
        if (!AllData->QrTable->isOpen())
            break;
        AllData->QrTable->locate(QStringLiteral("SouraNum;AyaNum"), { aya[0], aya[1] });
        ok &= save(FrmBrowser, folder, QStringLiteral("FrmBrowser-%1-%2").arg(aya[0]).arg(aya[1]));
    }

    FrmMain->N1Click();
    ok &= save(FrmHelp, folder, QStringLiteral("FrmHelp"));
    return ok ? 0 : 1;
}

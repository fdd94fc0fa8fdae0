/*
 * Builds the two check boxes for the extra search options and ties each to a stored setting, so
 * that a toggle is remembered at once. A search takes its options from the boxes themselves, while
 * code without access to them asks foldingChosen(), which reads the same stored value.
 */
#include "search/SearchOptionBoxes.h"

#include "platform/widgets/CalmStyle.h"
#include "platform/widgets/FlatCheckBox.h"
#include "search/AttachedParticles.h"
#include "search/QuranSearchOptions.h"

#include <QSettings>

namespace {

const char* const kFoldKey = "search/fold";
const char* const kPrefixesKey = "search/prefixes";

FlatCheckBox* makeBox(QWidget* parent, const char* name, const QString& caption, const QRect& geometry,
    const char* key)
{
    auto* box = new FlatCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(geometry);
    QFont font(QStringLiteral("Simplified Arabic"));
    font.setPixelSize(15);
    font.setBold(true);
    box->setFont(font);
    QPalette palette = box->palette();
    palette.setColor(QPalette::WindowText, CalmStyle::ink());
    palette.setColor(QPalette::Text, CalmStyle::ink());
    box->setPalette(palette);
    // Set before the toggled connection is made, so that restoring the stored value does not write
    // it back.
    box->setChecked(QSettings().value(QString::fromLatin1(key), false).toBool());
    QObject::connect(box, &QAbstractButton::toggled,
        [key](bool on) { QSettings().setValue(QString::fromLatin1(key), on); });
    return box;
}

} // namespace

SearchOptionBoxes::SearchOptionBoxes(QWidget* parent, const QRect& area)
    : QObject(parent)
{
    // The right box takes the odd pixel: a width of 201 gives 100 on the left and 101 on the
    // right.
    const int half = area.width() / 2;
    // Right to left: folding first, at the right.
    searchFold = makeBox(parent, "searchFold", QStringLiteral("مطابقة مرنة للحروف"),
        QRect(area.x() + half, area.y(), area.width() - half, area.height()), kFoldKey);
    searchFold->setToolTip(QStringLiteral("أشكال الحرف الواحد سواء: أ إ آ ٱ كالألف، ى كالياء، ة "
                                          "كالهاء، ؤ كالواو، ئ كالياء، ولا أثر للتطويل"));
    searchPrefixes = makeBox(parent, "searchPrefixes", QStringLiteral("مع السوابق"),
        QRect(area.x(), area.y(), half, area.height()), kPrefixesKey);
    searchPrefixes->setToolTip(AttachedParticles::hint());
}

bool SearchOptionBoxes::foldingChosen()
{
    return QSettings().value(QString::fromLatin1(kFoldKey), false).toBool();
}

void SearchOptionBoxes::followMode(bool exactWord, bool withMarks)
{
    // Disabling leaves the tick in place, so the choice comes back when the mode allows it again.
    searchPrefixes->setEnabled(exactWord && !withMarks);
}

void SearchOptionBoxes::applyTo(QuranSearchOptions& options) const
{
    options.fold = searchFold->isChecked();
    // A ticked but disabled box must not count, hence the second test.
    options.prefixes = searchPrefixes->isChecked() && searchPrefixes->isEnabled();
}

#pragma once

#include <QString>
#include <Qt>

// One column of a data grid: the field it shows, its title, its width in pixels and how its
// cells align (leading edge by default, which is the right edge in a right-to-left grid).
struct GridColumn {
    QString field;
    QString title;
    int width = 100;
    Qt::Alignment alignment = Qt::AlignLeading | Qt::AlignVCenter;
};

#pragma once

#include <QStyledItemDelegate>

// Paints list rows on a soft vertical gradient, the selected row in warm gold with a frame,
// the text right-aligned for right-to-left lists.
class GradientItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GradientItemDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

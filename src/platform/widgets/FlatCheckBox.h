#pragma once

#include <QCheckBox>

// An owner-drawn check box in the calm style: a small rounded box at the reading start
// (the right in a right-to-left window) with a drawn tick, then the caption.
class FlatCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit FlatCheckBox(QWidget* parent = nullptr);
    explicit FlatCheckBox(const QString& caption, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override; // the whole control, caption included
};

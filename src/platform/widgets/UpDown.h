#pragma once

#include <QAbstractSpinBox>

// A pair of up/down arrows over a counter, without a text field. Each press asks first
// (changingEx) with the direction the counter would take: Up when it would grow, Down when it
// would shrink, None when it would leave the range. The counter then changes, kept within the
// range (there is no wrap), so a press at a limit reports None and leaves the counter there.
class UpDown : public QAbstractSpinBox {
    Q_OBJECT
public:
    enum class Direction { None, Up, Down };

    explicit UpDown(QWidget* parent = nullptr);

    int minimum() const { return m_min; }
    int maximum() const { return m_max; }
    void setRange(int minimum, int maximum);
    int position() const { return m_position; }
    void setPosition(int position); // clamped; no changingEx
    int increment() const { return m_increment; }
    void setIncrement(int step) { m_increment = qMax(1, step); }

    void pressUp() { stepBy(1); } // the same as a click on the up arrow
    void pressDown() { stepBy(-1); }

    void stepBy(int steps) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void changingEx(UpDown::Direction direction);
    void changed(int position);

protected:
    StepEnabled stepEnabled() const override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QRectF arrowRect(bool up) const;

    int m_min = 0;
    int m_max = 100;
    int m_position = 0;
    int m_increment = 1;
    int m_pressed = 0; // +1 up, -1 down while the mouse holds an arrow
};

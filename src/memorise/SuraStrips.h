#pragma once

#include "memorise/ReviewSchedule.h"

#include <QVector>
#include <QWidget>

// A row per sura: its name, a strip of its ayas each coloured by its state, and the counts.
class SuraStrips : public QWidget {
    Q_OBJECT
public:
    explicit SuraStrips(QWidget* parent = nullptr);

    // states[s][a - 1]: the state of aya a of sura s (1..114).
    void setStates(QVector<QVector<ReviewSchedule::State>> states);
    const QVector<QVector<ReviewSchedule::State>>& states() const { return m_states; }

    static QColor colourOf(ReviewSchedule::State state);
    static constexpr int rowHeight = 24;

    QSize sizeHint() const override;

signals:
    // A press on a sura's strip: the aya under the press.
    void ayaPressed(int sura, int aya);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QRect stripRect(int row) const;

    QVector<QVector<ReviewSchedule::State>> m_states;
};

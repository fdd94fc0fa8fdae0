#pragma once

#include <QFrame>

// A framed area in the calm style: the content panels and the go-to panel.
class CalmPanel : public QFrame {
    Q_OBJECT
public:
    explicit CalmPanel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

#pragma once

#include <QList>
#include <QObject>
#include <functional>

class QWidget;
class RichView;

// The size of a window's texts, 50 % to 300 %: Ctrl++ / Ctrl+- / Ctrl+0 and Ctrl+wheel over a
// text. Each window keeps its own size in the settings ("Zoom/<window>"), restored when the
// program starts again.
class TextZoom : public QObject {
    Q_OBJECT
public:
    static constexpr double minimum = 0.5;
    static constexpr double maximum = 3.0;

    // `views` gives the texts the size applies to (asked again at every change, so that views
    // made later count); `relayout` places what depends on the size (may be empty).
    TextZoom(QWidget* window, std::function<QList<RichView*>()> views, std::function<void()> relayout = {});

    // The zoom of a window, nullptr when it has none.
    static TextZoom* of(const QWidget* window);

    double factor() const { return m_factor; }
    void setFactor(double factor);
    void zoomIn();
    void zoomOut();
    void reset();

    // The steps a key or a wheel notch goes through.
    static const QList<double>& steps();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchViews();
    QString settingsKey() const;

    QWidget* m_window;
    std::function<QList<RichView*>()> m_views;
    std::function<void()> m_relayout;
    double m_factor = 1.0;
    QList<QObject*> m_watched;
};

#pragma once

#include <QWidget>

class BackgroundPicture;
class GlassButton;

// The frame every window of the program shares: 800 x 600, without border or caption, laid
// out right to left over a full-size background picture, with its own "-" and "X" buttons at
// the top right. What the two buttons do is the window's own business: it connects to their
// clicked() signals.
class FramelessWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int windowWidth = 800;
    static constexpr int windowHeight = 600;

    // The object names are the window's names for its controls.
    explicit FramelessWindow(QWidget* parent = nullptr,
        const QString& minimizeName = QStringLiteral("MinimizeButton"),
        const QString& closeName = QStringLiteral("CloseButton"),
        const QString& backgroundName = QStringLiteral("Image1"));

    GlassButton* minimizeButton() const { return m_minimize; }
    GlassButton* closeButton() const { return m_close; }
    BackgroundPicture* backgroundPicture() const { return m_background; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeFrameControls();

    BackgroundPicture* m_background;
    GlassButton* m_minimize;
    GlassButton* m_close;
};

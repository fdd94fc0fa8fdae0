#pragma once

#include "platform/widgets/WindowInside.h"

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

    // The program's main window, which the others keep level with and minimise through; the
    // main window names itself at its creation. None while it does not exist.
    static FramelessWindow* mainWindow();
    static void setMainWindow(FramelessWindow* main);

    // The window's inside (see WindowInside): built before the window is first shown, or here.
    bool insideBuilt() const { return m_inside.built(); }
    void buildInside() { m_inside.build(); }
    // Runs `apply` once the inside is built; before, keeps only the latest call per key.
    void whenBuilt(const QString& key, std::function<void()> apply)
    {
        m_inside.whenBuilt(key, std::move(apply));
    }
    void setVisible(bool visible) override;

protected:
    // What a window builds inside its frame, given once in its constructor.
    void setInside(std::function<void()> build);

    void resizeEvent(QResizeEvent* event) override;

    // Moves the window to the main window's top edge, keeping its own left edge.
    void levelWithMainWindow();
    // The whole program goes to the task bar at once, through the main window's own button.
    static void minimizeThroughMainWindow();

private:
    void placeFrameControls();

    BackgroundPicture* m_background;
    GlassButton* m_minimize;
    GlassButton* m_close;
    WindowInside m_inside;
    bool m_buildingToShow = false;
};

#include "platform/widgets/FramelessWindow.h"

#include "platform/widgets/BackgroundPicture.h"
#include "platform/widgets/CalmStyle.h"
#include "platform/widgets/GlassButton.h"
#include "platform/widgets/NightLook.h"

#include <QApplication>
#include <QPointer>

FramelessWindow::FramelessWindow(QWidget* parent, const QString& minimizeName, const QString& closeName,
    const QString& backgroundName)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_background(new BackgroundPicture(this))
    , m_minimize(new GlassButton(QStringLiteral("-"), this))
    , m_close(new GlassButton(QStringLiteral("X"), this))
{
    setLayoutDirection(Qt::RightToLeft);
    setFixedSize(windowWidth, windowHeight);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, CalmStyle::parchment());
    setPalette(pal);
    setAutoFillBackground(true);

    m_background->setObjectName(backgroundName);
    m_minimize->setObjectName(minimizeName);
    m_close->setObjectName(closeName);
    for (GlassButton* b : { m_minimize, m_close }) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedSize(26, 22);
    }
    m_background->lower();
    placeFrameControls();
}

void FramelessWindow::setInside(std::function<void()> build)
{
    m_inside.set(std::move(build), [this] {
        // The frame's buttons stay above the controls made now: placed already (a picture of
        // the window was taken), they are placed again; else the first showing places them.
        if (!testAttribute(Qt::WA_PendingResizeEvent))
            placeFrameControls();
        // Controls made at night take the look as the switch would have given them.
        // Built to be shown, at the showing, when they stand where they are shown.
        if (NightLook::isOn()) {
            if (m_buildingToShow)
                NightLook::applyWhenNextShown(this);
            else
                NightLook::applyTo(this);
        }
    });
}

void FramelessWindow::setVisible(bool visible)
{
    // Built while still hidden, so that the new controls are shown with the window.
    if (visible && !insideBuilt()) {
        m_buildingToShow = true;
        buildInside();
        m_buildingToShow = false;
    }
    QWidget::setVisible(visible);
}

void FramelessWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeFrameControls();
}

void FramelessWindow::placeFrameControls()
{
    m_background->setGeometry(rect());
    // Absolute right, whatever the layout direction: "X" in the corner, "-" beside it.
    // Clear of the ornament star in the corner of the frame.
    const int top = 14, right = width() - 38;
    m_close->move(right - m_close->width(), top);
    m_minimize->move(right - m_close->width() - 4 - m_minimize->width(), top);
    m_close->raise();
    m_minimize->raise();
}

namespace {
QPointer<FramelessWindow> theMainWindow;
}

FramelessWindow* FramelessWindow::mainWindow() { return theMainWindow; }

void FramelessWindow::setMainWindow(FramelessWindow* main) { theMainWindow = main; }

void FramelessWindow::levelWithMainWindow()
{
    if (const QWidget* main = mainWindow())
        move(x(), main->y());
}

void FramelessWindow::minimizeThroughMainWindow()
{
    // Its own button does what the reader's press of it does.
    if (FramelessWindow* main = mainWindow())
        main->minimizeButton()->click();
}

#pragma once

#include <QPainterPath>
#include <QWidget>

class Compositor;

// The floating panel's window: frameless, above other windows, translucent
// and kept when closed. It is a popup, so that it takes the keyboard by a
// grab while the application it opened over stays active. The pointer is
// not held: a click outside goes to the window it was meant for, and whoever
// shows the panel watches for such clicks to close it. Its menus are closed
// with it.
//
// Where a compositor blends translucent windows, the window reaches a
// margin beyond the panel's frame, in which it draws the panel's soft
// shadow; the compositor is asked to blur what lies behind the rounded
// surface, and clicks into the margin fall through to the windows below.
// Without a compositor the window is the frame, cut to the rounded outline.
class ClipPanel : public QWidget {
    Q_OBJECT

public:
    explicit ClipPanel(const Compositor& compositor, QWidget* parent = nullptr);

    // The radius of the content's rounded outline.
    void setCornerRadius(qreal radius);
    // Places the panel's surface at `frame` (screen coordinates); the
    // window grows by the shadow's margin where a compositor runs, on each
    // side only as far as `screen` reaches: Wayland compositors place a
    // window wider than its output cut off, or on another output.
    void setFrame(const QRect& frame, const QRect& screen);
    // The panel's surface within the window.
    QRect surface() const { return contentsRect(); }

    // The room around the surface for the shadow, and how the shadow is
    // blurred and moved down.
    static constexpr int shadowMargin = 24;
    static constexpr int shadowBlur = 10;
    static constexpr int shadowOffset = 4;
    static constexpr qreal shadowOpacity = 0.35;

signals:
    // Sent each time the window is hidden, by whoever hid it.
    void hidden();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The surface's rounded outline, and the pixels inside it.
    QPainterPath outline() const;
    QRegion outlineRegion() const;
    // Cuts the window to the outline, or asks for blur and sets where the
    // pointer is taken, as the compositor allows.
    void updateShape();
    // Gives up the pointer grab Qt takes for a popup, now and once the
    // event loop has run (Qt grabs again after a menu of the panel).
    void releasePointer();

    const Compositor& m_compositor;
    qreal m_cornerRadius = 0;
};
